#pragma once

#include <functional>

#include "engine/Engine.h"
#include "game/base/ResourceTypes.h"

/// How a reward leaves a popup for its counter on the top bar: it grows in, rests, then shrinks on its way there,
/// fades and removes itself. Coins and pearls go to their counters, everything else to the middle of the bar.
namespace RewardFlight {

/// Where the counter of `type` stands, in the space of `space`. Without a top bar, the middle of the screen's bottom.
engine::Vec2 counterPosition(GameResourceType type, const engine::Node* space);
/// The whole flight to `target`; `arrived` runs once it has faded, before the node removes itself.
engine::Action* toCounter(engine::Vec2 target, std::function<void()> arrived = {});

}  // namespace RewardFlight
