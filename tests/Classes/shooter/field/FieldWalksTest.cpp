// The walks over the field keep stacks of their own, so that no field is too deep for them. A level's file holds
// some thousand bubbles at most, which even a recursive walk survives; these fields are built in place instead, and
// walked on a thread whose stack a recursion through them would overrun.

#include <pthread.h>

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
