#pragma once

#include "engine/Engine.h"
#include "game/base/ResourceTypes.h"

/// Where a reward of that type flies to, in the space of `node`: coins and pearls to their counters on the scene's
/// top bar, anything else to the middle of the bar's bottom edge, and to the bottom of the screen without a bar.
engine::Vec2 rewardCounterPosition(const engine::Node& node, GameResourceType type);
