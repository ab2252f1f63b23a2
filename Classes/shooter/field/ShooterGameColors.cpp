// The colours in play, the recolour bonus, and the groups of one colour that the hints point at.
#include "app/GameController.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

// A ghost is shut out by its type even when it has a colour, so it neither starts a group nor
// links two parts of one.
bool joinsCombinations(const BallItem* ball) {
    return ball->hasColor() && isColoredKind(ball->getType()) && ball->getType() != BALL_GHOST;
}

}  // namespace

// fieldColors gets one entry for each coloured bubble of the main layer, repeats included, because
// countColors and getRepaintColor take their numbers from it; activeColors gets distinct colours.
// Both are snapshots, so they must be rebuilt after a recolouring.
void ShooterGame::rebuildColorLists() {
    fieldColors.clear();
    activeColors.clear();
    for (const auto& [cell, ball] : layers[BallItem::kMainLayer]) {
        if (ball->hasColor()) fieldColors.push_back(ball->getBallColor());
        addDistinctColor(activeColors, ball->getBallColor());
    }
}

ShooterGame::ColorCounts ShooterGame::countColors() const {
    ColorCounts counts{};
    for (COLOR_BALLS color : fieldColors) ++counts[color];
    return counts;
}

ColorList ShooterGame::getLastingColors(const BallItem* except) const {
    ColorList colors;
    for (const BallItem* ball : getBalls()) {
        if (ball != except && !ball->lost) addDistinctColor(colors, ball->getBallColor());
    }
    return colors;
}

COLOR_BALLS ShooterGame::getActiveColorRandom(COLOR_BALLS other, bool fromLevelColors) const {
    const ColorList& colors = fromLevelColors ? levelColors : activeColors;
    const int size = static_cast<int>(colors.size());
    if (size <= 1) return other;
    // The step runs from 1 to size - 1, so it can't come back round to a colour that is in the
    // list. With four colours and other at index 2, steps 1 to 3 give indices 3, 0 and 1.
    const auto own = std::ranges::find(colors, other) - colors.begin();
    return colors[(own + random::range(1, size - 1)) % size];
}

// Fills counts and returns the commonest colour apart from excluded. The loaded shot counts as one
// more bubble if it is ordinary and not of the excluded colour. A tie leaves the earlier leader in
// place: a red shot with one blue bubble stays red, and a second blue one turns the result to
// blue.
COLOR_BALLS ShooterGame::getActiveBallColorCounts(ColorCounts& counts, COLOR_BALLS excluded) const {
    counts = {};
    COLOR_BALLS suggestion = COLOR_NONE;
    if (const BulletData shot = queue.active(); shot.isOrdinary() && shot.color != excluded) {
        suggestion = shot.color;
        ++counts[suggestion];
    }
    for (COLOR_BALLS color : fieldColors) {
        ++counts[color];
        if (color != excluded && (suggestion == COLOR_NONE || counts[color] > counts[suggestion])) suggestion = color;
    }
    // The excluded colour counts here too. With fewer than two colours there is nothing to choose
    // between, and the caller gets COLOR_NONE.
    return std::ranges::count_if(counts, [](int count) { return count > 0; }) < 2 ? COLOR_NONE : suggestion;
}

// Starts from the last field colour that differs from the bubble's own and changes it just for a
// strictly rarer one. If green comes last with 3 bubbles and blue has 3 as well, green stays. A
// field of one colour gives back that same colour.
COLOR_BALLS ShooterGame::getRepaintColor(const BallItem* ball) const {
    const COLOR_BALLS own = ball->getBallColor();
    const auto last =
        std::find_if(fieldColors.rbegin(), fieldColors.rend(), [own](auto color) { return color != own; });
    if (last == fieldColors.rend()) return own;
    const ColorCounts counts = countColors();
    COLOR_BALLS rarest = *last;
    for (int color = 0; color < kColorCount; ++color) {
        if (color != own && counts[color] > 0 && counts[color] < counts[rarest]) rarest = clampColor(color);
    }
    return rarest;
}

void ShooterGame::repaintCurrentBalls(BallItem* ball, COLOR_BALLS color) {
    // Both colours are fixed before the loop, which may recolour the very bubble they were read
    // from.
    const COLOR_BALLS oldColor = ball->getBallColor();
    const COLOR_BALLS newColor = isColor(color) ? color : getRepaintColor(ball);
    for (BallItem* other : getBalls()) {
        if (other->getBallColor() == oldColor && other->canBeRepainted()) other->setBallColor(newColor);
    }
    // The colour lists and the groups still describe the old colours at this point, so they are
    // rebuilt before the hints and the stack are brought up to date.
    rebuildColorLists();
    analysisCombinations();
    activateTipsShot();
    checkStack();
}

void ShooterGame::analysisCombinations() {
    if (level.number > ShotHints::kLastLevel || !GameController::getInstance()->mapPrefix.empty()) return;
    clearCombinations();
    for (BallItem* ball : getBalls()) {
        if (!joinsCombinations(ball) || ball->getIdCombinations() != BallItem::kNoCombination) continue;
        // The new group's id is its index at this moment. Later removals shift the vector, so an
        // id must not be used as an index.
        ColorCombination group(static_cast<int>(combinations.size()), ball->getBallColor());
        group.addBall(ball);
        findBallsCombinations(ball, group);
        combinations.push_back(std::move(group));
    }
}

// Depth first on a stack of its own; a bubble's group id is the visited mark.
void ShooterGame::findBallsCombinations(const BallItem* first, ColorCombination& group) {
    std::vector<std::pair<const BallItem*, int>> pending{{first, 0}};
    while (!pending.empty()) {
        auto& [ball, side] = pending.back();
        if (side == hex::kSides) {
            pending.pop_back();
            continue;
        }
        // The side is advanced through the reference before emplace_back can move the vector's
        // storage; the next turn takes a fresh reference from back().
        BallItem* next = getBallFromField(hex::neighbours(ball->getGridPos())[side++]);
        if (!next || !joinsCombinations(next) || next->getBallColor() != group.getColor()) continue;
        if (next->getIdCombinations() != BallItem::kNoCombination) continue;
        group.addBall(next);
        pending.emplace_back(next, 0);
    }
}

// The pointers lead into combinations itself and go stale as soon as a group is added or erased
// there.
std::vector<ColorCombination*> ShooterGame::getCombinations(COLOR_BALLS color) {
    std::vector<ColorCombination*> groups;
    for (ColorCombination& group : combinations) {
        if (group.getColor() == color) groups.push_back(&group);
    }
    return groups;
}

void ShooterGame::removeBallToCombination(BallItem* ball) {
    if (ball->getIdCombinations() == BallItem::kNoCombination) return;
    ball->setIdCombination(BallItem::kNoCombination);
    // The search does the removal as well: it stops at the first group whose removeBall reports
    // success, and that group is erased if it is now empty.
    const auto group = std::ranges::find_if(combinations, [ball](auto& each) { return each.removeBall(ball); });
    if (group != combinations.end() && group->getBalls().empty()) combinations.erase(group);
}

// analysisCombinations skips bubbles that still carry a group id, so it relies on this having run
// first.
void ShooterGame::clearCombinations() {
    clearRayTrace();
    for (ColorCombination& group : combinations) group.clear();
    combinations.clear();
}
