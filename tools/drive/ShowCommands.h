// Commands that bring any part of the game on screen without playing up to it.
#pragma once

#include "tools/drive/Commands.h"

/// Adds `catalogue`, `popup`, `dismiss`, `comic` and `scroll`.
void addShowCommands(Commands& commands);
/// User data such as the game would hand to that popup. `lesson` picks the layout of an intro or a reward.
engine::Payload sampleUserData(const std::string& id, const std::string& lesson = "");
