/*
 * Finds a place for a card by trying spots on a grid. clearSpot keeps a card that already stands
 * well; otherwise it scores each clear spot by its distance from the target and from the card's
 * old place, and falls back on the spot that hides least. pathHides rates a hand's path by the
 * same overlap measure. Nothing is stored between calls.
 */
#include "tutorial/CardPlacement.h"

#include <limits>

using namespace engine;

namespace card_placement {

namespace {

// Fine enough that a card finds a gap one line of words high, coarse enough to try every spot of a tall screen.
constexpr float kStep = 8;
// Moving the card away from its layout's spot counts for a quarter of moving it away from the target.
constexpr float kShiftWeight = 0.25f;

// Boxes that only touch give 0. Spans of x 0 to 10 and 8 to 20 with the same 10 units of height
// give 2 * 10 = 20.
float overlap(const Rect& a, const Rect& b) {
    const float width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return width > 0 && height > 0 ? width * height : 0;
}

// The gap between the nearest edges, 0 when the boxes meet. Gaps of 30 across and 40 up give 50.
float distance(const Rect& box, const Rect& target) {
    const float dx = std::max({target.minX() - box.maxX(), box.minX() - target.maxX(), 0.0f});
    const float dy = std::max({target.minY() - box.maxY(), box.minY() - target.maxY(), 0.0f});
    return std::hypot(dx, dy);
}

}  // namespace

Rect grown(const Rect& box, float by) {
    return {box.minX() - by, box.minY() - by, box.size.width + 2 * by, box.size.height + 2 * by};
}

bool onScreen(const Rect& box, const Rect& screen) {
    // The half unit absorbs rounding: on a screen that starts at 0, a box at 7.5 still passes.
    return box.minX() >= screen.minX() + kEdge - 0.5f && box.maxX() <= screen.maxX() - kEdge + 0.5f &&
           box.minY() >= screen.minY() + kEdge - 0.5f && box.maxY() <= screen.maxY() - kEdge + 0.5f;
}

float hiddenArea(const Rect& box, const std::vector<Rect>& others) {
    float hidden = 0;
    // Where two of the others overlap each other, the shared part counts twice.
    for (const Rect& other : others) hidden += overlap(box, other);
    return hidden;
}

bool meetsAny(const Rect& box, const std::vector<Rect>& others) {
    const Rect room = grown(box, kGap);
    return std::ranges::any_of(others, [&room](const Rect& other) { return overlap(room, other) > 0; });
}

std::optional<float> pathHides(const std::vector<Rect>& path, const std::vector<Rect>& readable, const Rect& screen) {
    // An empty path passes this test and hides 0, which differs from no value.
    if (!std::ranges::all_of(path, [&screen](const Rect& box) { return onScreen(box, screen); })) return std::nullopt;
    float hidden = 0;
    for (const Rect& box : path) hidden += hiddenArea(grown(box, kGap), readable);
    return hidden;
}

Rect clearSpot(const Rect& card, const Rect& target, const std::vector<Rect>& keepOut, const Rect& screen) {
    if (onScreen(card, screen) && !meetsAny(card, keepOut)) return card;
    const Size size = card.size;
    const float left = screen.minX() + kEdge;
    const float bottom = screen.minY() + kEdge;
    // The largest x at which the card still fits. For a card too wide this is less than left, no
    // spot is tried and the card comes back unmoved.
    const float right = screen.maxX() - kEdge - size.width;
    const float top = screen.maxY() - kEdge - size.height;

    Rect best = card;
    float bestScore = std::numeric_limits<float>::max();
    Rect leastHiding = card;
    float leastHidden = std::numeric_limits<float>::max();
    for (float y = bottom; y <= top; y += kStep) {
        for (float x = left; x <= right; x += kStep) {
            const Rect spot({x, y}, size);
            // A spot 40 from the target and moved by 80 scores 60, and beats one 50 away and moved
            // by 60, which scores 65.
            const float score = distance(spot, target) + kShiftWeight * spot.center().distance(card.center());
            if (!meetsAny(spot, keepOut)) {
                // On a tie the earlier spot stays, the lower one and then the one further left.
                if (score < bestScore) {
                    bestScore = score;
                    best = spot;
                }
                continue;
            }
            // Once a clear spot is known the fallback cannot be returned, so measuring it is
            // skipped.
            if (bestScore < std::numeric_limits<float>::max()) continue;
            const float hidden = hiddenArea(grown(spot, kGap), keepOut);
            if (hidden < leastHidden) {
                leastHidden = hidden;
                leastHiding = spot;
            }
        }
    }
    return bestScore < std::numeric_limits<float>::max() ? best : leastHiding;
}

}  // namespace card_placement
