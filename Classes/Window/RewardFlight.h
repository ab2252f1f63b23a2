#pragma once

#include <functional>

#include "engine/Engine.h"
#include "game/base/ResourceTypes.h"

/// How a reward leaves a popup for its counter on the top bar: it grows in, rests, then shrinks on its way there,
/// fades and removes itself. Coins and pearls go to their counters, everything else to the middle of the bar.
namespace RewardFlight {

/// How fast a flight goes, in seconds for each of its stages, and how large it grows.
struct Pace {
    float grownScale = 2;
    float grow = 1;
    float fadeIn = 0.7f;
    float rest = 0.5f;
    float flight = 1;
    float fadeOut = 0.2f;
};

/// The daily gift's unhurried flight, which the collections and the daily quest share.
inline constexpr Pace kCalm{};
/// A chest's prizes, several at once.
inline constexpr Pace kBrisk{.grow = 0.5f, .fadeIn = 0.35f, .rest = 0.3f, .flight = 0.5f, .fadeOut = 0.1f};

/// Where the counter of `type` stands, in the space of `space`. Without a top bar (over a level, where only the map
/// is meant to have one), the middle of the screen's top edge.
engine::Vec2 counterPosition(GameResourceType type, const engine::Node* space);
/// The whole flight to `target`; `arrived` runs once it has faded, before the node removes itself.
engine::Action* toCounter(engine::Vec2 target, std::function<void()> arrived = {}, const Pace& pace = kCalm);
/// Whether the scene shows counters for rewards: the level's own bar counts nothing that a reward gives.
bool sceneHasCounters();
/// Where there is no counter: the same growth and rest, then a swell and fade where it stands, in the flight's time.
engine::Action* takenInPlace(const Pace& pace = kCalm);

}  // namespace RewardFlight
