// The walks over the field keep stacks of their own, so that no field is too deep for them. A level's file holds
// some thousand bubbles at most, which even a recursive walk survives; these fields are built in place instead, and
// walked on a thread whose stack a recursion through them would overrun.

#include <pthread.h>

#include "shooter/bosses/BossBall.h"
#include "tests/support/LevelTest.h"

using namespace engine;

namespace {

// A step of the game needs far less than this; one frame for each bubble of a chain needs far more.
constexpr size_t kStack = 512 * 1024;
constexpr int kChain = 20'000;

/// Runs `work` to its end on a thread with a stack of `bytes`, while this thread waits.
void onStackOf(size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto run = [](void* job) -> void* {
        (*static_cast<const std::function<void()>*>(job))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

class FieldWalks : public LevelTest {
protected:
    /// One column of red bubbles hanging from the top line, every one touching the next.
    void openChain() {
        open({"R"});
        for (int row = 1; row < kChain; ++row) field().addBall(BallItem::create(COLOR_RED, 0, row));
        field().updateFieldOffset();
        run("wait 2");
    }
};

}  // namespace

TEST_F(FieldWalks, AChainFarLongerThanAFileHoldsIsOneColourGroupAndHangsByItsTop) {
    openChain();
    onStackOf(kStack, [] {
        field().dropBallOnCord({0, kChain - 1}, false, nullptr);
        field().analysisCombinations();
    });
    const std::vector<ColorCombination*> groups = field().getCombinations(COLOR_RED);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->getBalls().size(), static_cast<size_t>(kChain - 1));
    EXPECT_EQ(ballAt(0, kChain - 1), nullptr);
    EXPECT_NE(ballAt(0, kChain - 2), nullptr) << "still rooted through the whole chain";
    EXPECT_EQ(field().getBallCount(), kChain - 1);
}

TEST_F(FieldWalks, AShotMatchesAChainFarLongerThanAFileHolds) {
    openChain();
    onStackOf(kStack, [this] { shootAt({0, kChain}, COLOR_RED); });
    EXPECT_EQ(ballAt(0, 0), nullptr);
    EXPECT_EQ(field().getBallCount(), 0);
}

// Down one column and up another, so that the far end is on screen, in a nook where a boss's throw may land, and
// the search ends there.
TEST_F(FieldWalks, TheBossMeasuresAChainFarLongerThanAFileHoldsRingByRing) {
    open({"8 . . . . . . . . R"}, R"({"mode": "boss", "boss": {"id": 1, "attack": 0, "in_sphere": 0}})");
    constexpr int kDepth = kChain / 2;
    std::vector<Cell> chain;
    for (int row = 1; row <= kDepth; ++row) chain.push_back({0, row});
    for (int col = 1; col <= 3; ++col) chain.push_back({col, kDepth});
    for (int row = kDepth; row >= 1; --row) chain.push_back({4, row});
    for (const Cell cell : chain) field().addBall(BallItem::create(COLOR_RED, cell.col, cell.row));
    for (const Cell nook : {Cell{5, 1}, Cell{5, 2}}) field().addBall(BallItem::create(COLOR_BLUE, nook.col, nook.row));

    BallItem* target = nullptr;
    onStackOf(kStack,
              [&target] { target = field().getRandomBallFromField(field().getBoss(), ShooterGame::kFarthest, true); });
    EXPECT_EQ(ballAt(0, 1)->bossDistance, 1);
    EXPECT_EQ(ballAt(0, kDepth)->bossDistance, kDepth);
    EXPECT_GE(ballAt(4, 1)->bossDistance, static_cast<int>(chain.size()) - 2) << "only the corners cut the way";
    ASSERT_NE(target, nullptr);
    EXPECT_GE(target->bossDistance, ballAt(4, 1)->bossDistance);
}
