#include <gtest/gtest.h>

#include "tutorial/CardPlacement.h"

using namespace engine;
using namespace card_placement;

namespace {

const Rect kScreen(0, 0, 768, 1024);
const Size kCard(400, 150);

Rect cardAt(float x, float y) { return {{x, y}, kCard}; }

}  // namespace

TEST(CardPlacement, ACardStaysWhereItsLayoutPutsItOrGoesToTheClearSpotNearestItsTarget) {
    // A target at the top: the room is below it.
    const Rect hole(300, 900, 100, 100);
    const struct {
        const char* what;
        Rect card;
        Rect expected;
    } cases[] = {
        {"clear and on screen", cardAt(100, 400), cardAt(100, 400)},
        {"over the hole", cardAt(150, 880), cardAt(150, 736)},
        // Under the target, and as little to the left as the screen's edge asks.
        {"past the right edge", cardAt(500, 400), cardAt(360, 736)},
    };
    for (const auto& c : cases) {
        const Rect spot = clearSpot(c.card, hole, {hole}, kScreen);
        EXPECT_NEAR(spot.minX(), c.expected.minX(), kGap) << c.what;
        EXPECT_NEAR(spot.minY(), c.expected.minY(), kGap) << c.what;
        EXPECT_EQ(spot.size, kCard) << c.what;
    }
}

TEST(CardPlacement, ACardKeepsClearOfALiftedNodeBetweenItAndTheTarget) {
    // A target low on the left, and the cannon raised above the darkness beside it.
    const std::vector<Rect> keepOut = {{50, 40, 100, 100}, {234, 20, 300, 200}};
    const Rect spot = clearSpot(cardAt(184, 60), keepOut[0], keepOut, kScreen);
    EXPECT_TRUE(onScreen(spot, kScreen));
    EXPECT_FALSE(meetsAny(spot, keepOut));
    EXPECT_LT(spot.minY(), 300) << "it stays near the target, above the cannon";
}

TEST(CardPlacement, WithNoClearSpotTheCardHidesAsLittleAsItCan) {
    // The only gap, from 400 to 530, is lower than the card: it stands in the gap, jutting out no more than it must.
    const std::vector<Rect> bands = {{0, 0, 768, 400}, {0, 530, 768, 494}};
    const Rect spot = clearSpot(cardAt(100, 650), bands[1], bands, kScreen);
    EXPECT_TRUE(onScreen(spot, kScreen));
    EXPECT_GE(spot.minY(), 400 - (kCard.height - 130) - kGap);
    EXPECT_LE(spot.maxY(), 530 + (kCard.height - 130) + kGap);
}
