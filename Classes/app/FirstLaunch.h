#pragma once

#include <functional>

#include "engine/Engine.h"

/// Notes the time of installation and plays the story's first chapter over `scene`. `onEnd` also runs when the story
/// has no such chapter.
void playOpeningComic(engine::Node* scene, std::function<void()> onEnd);
/// Readies the opening chapter's first frame while the game starts.
void prepareOpeningComic();
