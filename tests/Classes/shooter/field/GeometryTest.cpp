/*
 * Checks the field's arithmetic without opening a level: points against hexagon cells, a traced
 * shot against a wall and an obstacle, and the speed of the spin. Each test builds its own inputs,
 * and only the spin carries state from one call to the next.
 */
#include <gmock/gmock.h>

#include "shooter/field/FieldSpin.h"
#include "shooter/field/Flight.h"
#include "shooter/field/HexGrid.h"

using namespace engine;
using testing::ElementsAre;

TEST(HexGrid, EveryCentreLiesInItsOwnCell) {
    for (int row = -6; row < 40; ++row) {
        for (int col = -3; col < 14; ++col) EXPECT_EQ(hex::cellAt(hex::centerOf({col, row})), (Cell{col, row}));
    }
}

// In row 0 a cell owns its right border: x 64.35 is still column 0, while x 0 belongs to column
// -1. Row 1 lies half a cell further right and owns the left border, so 32.175 is column 0.
TEST(HexGrid, BorderPointsGoLeftOnEvenRowsAndRightOnOddRows) {
    const struct {
        Vec2 point;
        Cell cell;
    } cases[] = {
        {{64.35f, 0}, {0, 0}},      {{64.4f, 0}, {1, 0}},       {{0, 0}, {-1, 0}},      {{32.175f, -55.7f}, {0, 1}},
        {{32.1f, -55.7f}, {-1, 1}}, {{128.6f, -55.7f}, {1, 1}}, {{40, 27.86f}, {0, 0}}, {{40, 27.87f}, {0, -1}},
        {{40, -27.86f}, {0, 0}},    {{40, -27.87f}, {0, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(hex::cellAt(c.point), c.cell) << c.point;
}

TEST(HexGrid, NeighboursRunClockwiseFromTheRight) {
    EXPECT_THAT(hex::neighbours({0, 0}),
                ElementsAre(Cell{1, 0}, Cell{0, 1}, Cell{-1, 1}, Cell{-1, 0}, Cell{-1, -1}, Cell{0, -1}));
    EXPECT_THAT(hex::neighbours({0, 1}),
                ElementsAre(Cell{1, 1}, Cell{1, 2}, Cell{0, 2}, Cell{-1, 1}, Cell{0, 0}, Cell{1, 0}));
}

// Direction (3, 4) has length 5 and dots lie 40 apart, so the second is at (98, 64). The fourth
// would reach x 146 and mirrors at 100 to 54.
TEST(Flight, TheAimLineMirrorsAtTheWallAndEndsAtTheFirstObstacle) {
    const flight::Bounds bounds{.left = 0, .right = 100, .bottom = -10, .top = 1000};
    const flight::Shot shot{{50, 0}, {3, 4}};

    const auto open = flight::traceAim(shot, bounds, 4, [](Vec2) { return true; });
    ASSERT_EQ(open.dots.size(), 4u);
    EXPECT_LT(open.dots[1].distance({98, 64}), 0.01f);
    EXPECT_LT(open.dots[3].distance({54, 128}), 0.01f);

    // Each dot rises by 32: y 96 passes and 128 does not, which leaves three.
    EXPECT_EQ(flight::traceAim(shot, bounds, 14, [](Vec2 point) { return point.y < 100; }).dots.size(), 3u);
}

TEST(FieldSpin, ShotsPushUpToALimitAndFrictionStopsItOnce) {
    FieldSpin spin;
    EXPECT_TRUE(spin.push(-1e6f));
    EXPECT_EQ(spin.getSpeed(), -250);

    spin.stop();
    EXPECT_FALSE(spin.push(2100));
    std::vector<int> framesOfRest;
    // The loop runs far past the stop, so a second report of cameToRest would show up in the list.
    for (int frame = 1; frame <= 60; ++frame) {
        if (spin.step(1 / 60.0f).cameToRest) framesOfRest.push_back(frame);
    }
    EXPECT_THAT(framesOfRest, ElementsAre(9));

    spin.setConstantRate(12);
    for (int second = 0; second < 3; ++second) EXPECT_EQ(spin.step(1).degrees, 12);
}
