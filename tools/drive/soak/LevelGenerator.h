#pragma once

#include "tools/drive/Chance.h"

/// The text of a level file: a short classic, rescue or boss level that is crowded with special bubbles in ways that no
/// designer would choose, but keeps every rule of docs/content.md.
std::string generateLevel(Chance& chance);
