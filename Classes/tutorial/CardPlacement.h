#pragma once

#include <optional>
#include <vector>

#include "engine/Engine.h"

/// Where a tutorial screen's card of words goes: where its layout puts it when that spot is on screen and clear of
/// everything it must not hide (holes, nodes lifted above the darkness, the hand); otherwise the clear spot nearest
/// to what the screen points at, which lies on the side of the target with room, and among equally near ones the
/// least moved. All boxes are in the world.
namespace card_placement {

/// Room left between a card and what it keeps clear of, and between a card and the screen's edge.
constexpr float kGap = 10;
constexpr float kEdge = 8;
/// The turns, in degrees, that a hand tries from the way its layout points it, the least first.
constexpr float kHandTurns[] = {0, 45, -45, 90, -90, 135, -135, 180};

/// A box grown by the same amount on every side.
engine::Rect grown(const engine::Rect& box, float by);
/// Whether a box lies on the screen, kept `kEdge` from its border.
bool onScreen(const engine::Rect& box, const engine::Rect& screen);
/// How much of the others a box covers, added up.
float hiddenArea(const engine::Rect& box, const std::vector<engine::Rect>& others);
/// Whether a box comes within `kGap` of any of the others.
bool meetsAny(const engine::Rect& box, const std::vector<engine::Rect>& others);
/// How much a hand hides of `readable` along its path, each of its boxes grown by `kGap`; none when a box of the
/// path leaves the screen.
std::optional<float> pathHides(const std::vector<engine::Rect>& path, const std::vector<engine::Rect>& readable,
                               const engine::Rect& screen);
/// The card's new box: `card` moved, never resized. When no spot is clear, the one that hides least.
engine::Rect clearSpot(const engine::Rect& card, const engine::Rect& target, const std::vector<engine::Rect>& keepOut,
                       const engine::Rect& screen);

}  // namespace card_placement
