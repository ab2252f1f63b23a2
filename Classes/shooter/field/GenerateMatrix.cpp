/*
 * Recolours a level's bubbles while keeping which of them match. The caller adds the bubbles, has
 * them recoloured from a random palette, and reads them back by cell. A mapping from old to new
 * colours is built once and applied to the whole field, so bubbles of one colour stay together.
 */
#include "shooter/field/GenerateMatrix.h"

using namespace engine;

namespace {

using ColorMapping = std::array<COLOR_BALLS, kColorCount>;

/// Blue and pink are the closest pair, so only a level of five colours has both.
ColorList drawPalette(size_t size) {
    ColorList palette{COLOR_RED, COLOR_BLUE, COLOR_YELLOW, COLOR_GREEN, COLOR_PINK};
    random::shuffle48(palette);
    if (size >= palette.size()) return palette;
    // The later of the two goes, so chance decides which one stays. For size 3, pink red blue
    // green yellow loses blue and is cut to pink red green.
    palette.erase(std::max(std::ranges::find(palette, COLOR_BLUE), std::ranges::find(palette, COLOR_PINK)));
    palette.resize(size);
    return palette;
}

ColorMapping mapInOrder(const ColorList& levelColors, const ColorList& palette) {
    ColorMapping mapping{};
    for (size_t i = 0; i < levelColors.size(); ++i) mapping[levelColors[i]] = palette[i];
    return mapping;
}

/// A colour stays itself only when nothing else is left.
ColorMapping mapToOthers(const ColorList& levelColors, ColorList pool) {
    ColorMapping mapping{};
    for (COLOR_BALLS color : levelColors) {
        ColorList others = pool;
        const bool pooled = std::erase(others, color) > 0;
        // A colour that is not in the pool can take any, so it gets the last one.
        mapping[color] = pooled && !others.empty() ? BallDataStack::getRandom(others) : pool.back();
        // A colour given away leaves the pool, so two level colours cannot merge into one.
        std::erase(pool, mapping[color]);
    }
    return mapping;
}

}  // namespace

void GenerateMatrix::addBall(COLOR_BALLS color, BALL_TYPE type, Cell cell) {
    if (cell.col >= 0 && cell.col < width && cell.row >= 0 && cell.row < height) balls[cell] = {color, type, cell};
}

const GenerateBall* GenerateMatrix::getBall(Cell cell) const {
    const auto found = balls.find(cell);
    return found != balls.end() ? &found->second : nullptr;
}

ColorList GenerateMatrix::generateRandomBallsToField(const ColorList& levelColors) {
    const ColorList palette = drawPalette(levelColors.size());
    const bool avoidOwnColors = random::range(0, 100) >= 50;
    const ColorMapping mapping = avoidOwnColors ? mapToOthers(levelColors, palette) : mapInOrder(levelColors, palette);
    for (auto& [cell, ball] : balls) {
        // The colour is an index into the mapping, so anything that is not a real colour must be
        // kept out.
        if (isColoredKind(ball.type) && isColor(ball.color)) ball.color = mapping[ball.color];
    }
    return palette;
}
