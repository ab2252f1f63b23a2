/*
 * Checks the queue of coming shots and the random recolouring of a level's bubbles. The helpers
 * turn a list of colours, top first, into a queue and back, so that whole orders can be compared
 * at once. Random results are tested over many draws or seeds.
 */
#include <gmock/gmock.h>

#include "shooter/field/BallDataStack.h"
#include "shooter/field/GenerateMatrix.h"

using namespace engine;
using testing::ElementsAre;

namespace {

BallDataStack stackOf(const ColorList& topFirst) {
    BallDataStack stack(0);
    for (COLOR_BALLS color : topFirst) stack.pushFront(color, BALL_PLAIN);
    return stack;
}

ColorList colorsOf(const BallDataStack& stack) {
    ColorList colors;
    for (int i = 0; i < stack.size(); ++i) colors.push_back(stack.getIndex(i).color);
    return colors;
}

}  // namespace

TEST(BallDataStack, SwapsAndInsertsCountFromTheTop) {
    BallDataStack stack = stackOf({COLOR_RED, COLOR_BLUE, COLOR_YELLOW});
    // Turns the first three entries round by one: red, blue, yellow becomes blue, yellow, red.
    stack.swap(3);
    EXPECT_THAT(colorsOf(stack), ElementsAre(COLOR_BLUE, COLOR_YELLOW, COLOR_RED));
    // Four is more than the queue holds, so nothing changes. Pink then goes in at index 1, and
    // move() drops the blue at the top.
    stack.swap(4);
    stack.pushTo(1, COLOR_PINK, BALL_PLAIN);
    stack.move();
    EXPECT_THAT(colorsOf(stack), ElementsAre(COLOR_PINK, COLOR_YELLOW, COLOR_RED));
    EXPECT_FALSE(stack.getIndex(3).exists());
    // Yellow is in the queue, but as a plain ball: kind and colour must both match.
    EXPECT_FALSE(stack.find(BALL_BONUS, COLOR_YELLOW).exists());
}

TEST(BallDataStack, VanishedColoursAreRepaintedButBonusShotsKeepTheirKind) {
    BallDataStack stack = stackOf({COLOR_RED, COLOR_BLUE, COLOR_GREEN});
    stack.replace(0, BulletData::bonus(BONUS_FIREBALL));
    stack.unpdateColors({COLOR_GREEN});
    EXPECT_EQ(stack.active().bonusKind(), BONUS_FIREBALL);
    // Blue is no longer among the allowed colours, so it becomes the one that is left.
    EXPECT_EQ(stack.next().color, COLOR_GREEN);
}

TEST(BallDataStack, FillsEvenlyWithinTheRunLimitAndWithWhateverColoursThereAre) {
    random::seed(1);
    BallDataStack stack(2);
    // Fifty reds against one blue: repeats in the list carry no weight, so about half of the 600
    // are still blue.
    ColorList lopsided(50, COLOR_RED);
    lopsided.push_back(COLOR_BLUE);
    stack.pushRandomReduced(600, lopsided, true);
    const ColorList drawn = colorsOf(stack);
    EXPECT_NEAR(std::ranges::count(drawn, COLOR_BLUE), 300, 40);
    // The queue was made with a run limit of 2, so three alike in a row must not occur.
    for (COLOR_BALLS color : {COLOR_RED, COLOR_BLUE}) EXPECT_TRUE(std::ranges::search_n(drawn, 3, color).empty());

    stack.clear();
    stack.pushRandomReduced(4, {COLOR_PINK}, true);
    // With a single colour to choose from, the run limit gives way.
    EXPECT_EQ(colorsOf(stack), ColorList(4, COLOR_PINK));

    // An empty list falls back to a default set. The four pinks are still queued and are part of
    // the five colours counted.
    stack.pushRandomReduced(100, {}, true);
    const ColorList withoutChoice = colorsOf(stack);
    EXPECT_EQ(std::set(withoutChoice.begin(), withoutChoice.end()).size(), 5u);
}

TEST(GenerateMatrix, KeepsColoursApartAndNeverPairsBlueWithPink) {
    const ColorList levelColors{COLOR_RED, COLOR_BLUE, COLOR_PINK};
    std::set<ColorList> results;
    for (uint32_t seed = 0; seed < 100; ++seed) {
        random::seed(seed);
        GenerateMatrix matrix(4, 1);
        // Column 3 repeats the colour of column 0, so the two must match after painting as well:
        // recolouring goes by colour, not by cell.
        for (int col = 0; col < 4; ++col) matrix.addBall(levelColors[col % 3], BALL_PLAIN, {col, 0});
        const ColorList palette = matrix.generateRandomBallsToField(levelColors);

        ColorList painted;
        for (int col = 0; col < 3; ++col) painted.push_back(matrix.getBall({col, 0})->color);
        EXPECT_THAT(painted, testing::UnorderedElementsAreArray(palette));
        EXPECT_EQ(matrix.getBall({3, 0})->color, painted[0]);
        EXPECT_LE(std::ranges::count(palette, COLOR_BLUE) + std::ranges::count(palette, COLOR_PINK), 1);
        results.insert(painted);
    }
    EXPECT_GT(results.size(), 20u);
}
