/*
 * Checks the combo part of an event from its start through counting, paying, running out of time
 * and being stored. The fixture starts the game and then sets the server time, because a part
 * cannot start while that time is unknown. Tests take a started part from running(), feed it the
 * combos of finished levels with pour() and read its counters back. Server time moves only by
 * RecalcServerTime, so ends of time are exact.
 */
#include "game/PlayerInventory.h"
#include "game/events/ActiveComboEventContent.h"
#include "game/events/ActiveResetEventContent.h"
#include "game/events/ComboData.h"
#include "game/events/EventContent.h"
#include "social/playfab/cServerSettings.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

constexpr int64_t kNow = 100'000;

class ComboEvent : public GameTest {
protected:
    void SetUp() override {
        game();
        cServerSettings::GetInstance()->RecalcServerTime(kNow);
    }

    /// A running combo part of phases needing 5, 10 and 20, each paying its own number of coins.
    static RefPtr<ActiveComboEventContent> running(const std::string& extra = "") {
        ComboEventContent definition;
        // The three phases pay 1, 2 and 4 coins, so the sum paid tells which of them did. The text
        // in extra lands just before the closing brace and has to begin with a comma.
        definition.update(Json::parse(R"({"t":3600,"p":[{"c":5,"r":[{"t":"coins","c":1}]},)"
                                      R"({"c":10,"r":[{"t":"coins","c":2}]},{"c":20,"r":[{"t":"coins","c":4}]}])" +
                                      extra + "}")
                              .value());
        RefPtr<ActiveComboEventContent> combo = make<ActiveComboEventContent>();
        combo->initByContent(definition);
        combo->start();
        return combo;
    }

    static void pour(ActiveComboEventContent& combo, int combos) {
        ComboData level;
        // Combos count from the third match in a row, so two more matches than combos are needed:
        // 7 combos take 9 calls, and 0 combos still take 2.
        for (int i = 0; i < combos + 2; ++i) level.inc();
        combo.addComboData(&level);
    }

    static int coins() { return PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Coins); }
};

TEST_F(ComboEvent, ALevelsCombosFillThePhasesInOrderAndTheSurplusIsDropped) {
    const struct {
        std::vector<int> levels;
        int count, shownTotal, oldCount, rewardPhase;
        bool lastFull;
    } cases[] = {
        {{7}, 7, 15, 0, 1, false},
        {{3, 4}, 7, 15, 3, 1, false},
        {{40}, 35, 35, 0, 3, true},
        {{0}, 0, 5, 0, 0, false},
    };
    // Seven combos fill the first 5 and put 2 into the next phase, so the total shown is 5 + 10 =
    // 15. Split into 3 and 4, the old count is the 3 from before the last level. Forty stop at 5 +
    // 10 + 20 = 35.
    for (const auto& c : cases) {
        const RefPtr<ActiveComboEventContent> combo = running();
        for (int level : c.levels) pour(*combo, level);
        EXPECT_EQ(combo->getCountCombo(), c.count);
        EXPECT_EQ(combo->getCurPhaseTotal(), c.shownTotal);
        EXPECT_EQ(combo->getOldCountCombo(), c.oldCount);
        EXPECT_EQ(combo->getCountRewardPhase(), c.rewardPhase);
        EXPECT_EQ(combo->isFinishedLastPhase(), c.lastFull);
        EXPECT_EQ(combo->isTimerFinished(), c.lastFull) << "the reward is due at once only with every phase full";
        EXPECT_EQ(combo->newProgress, c.count > 0);
    }
}

TEST_F(ComboEvent, OnlyTheHighestFullPhasePaysAndOnlyOnce) {
    const RefPtr<ActiveComboEventContent> combo = running();
    // 16 fills the phases of 5 and 10 and leaves 1 over. The second phase pays its 2 coins, the
    // first adds nothing, and the second call to reward() changes nothing.
    pour(*combo, 16);
    const int before = coins();
    EXPECT_TRUE(combo->canReward());
    combo->reward();
    combo->reward();
    EXPECT_EQ(coins(), before + 2);
    EXPECT_TRUE(combo->isRewarded());
    EXPECT_FALSE(combo->canReward());
}

TEST_F(ComboEvent, TimeRunsOutWithAndWithoutAFullPhase) {
    const RefPtr<ActiveComboEventContent> empty = running();
    const RefPtr<ActiveComboEventContent> full = running();
    pour(*full, 6);
    EXPECT_FALSE(empty->isTimerFinished());
    // This takes the time as an argument, while isTimerFinished goes by the server time: 600 of
    // 3600 seconds gone leave 3000.
    EXPECT_EQ(full->getTimeLeftToComplete(kNow + 600), 3000);
    // The time is over at the very second of the end, not one later.
    cServerSettings::GetInstance()->RecalcServerTime(kNow + 3600);
    EXPECT_TRUE(empty->isTimerFinished());
    EXPECT_FALSE(empty->canReward()) << "the time-over popup completes it without a prize";
    EXPECT_TRUE(full->canReward() && full->isTimerFinished()) << "the reward popup is due";
}

TEST_F(ComboEvent, AnInstantEventIsFinishedAtOnce) {
    const RefPtr<ActiveComboEventContent> combo = running(R"(,"i":true)");
    // With "i" set the part is finished although its hour has just begun, but a prize still needs
    // a full phase, which the 5 combos below fill.
    EXPECT_TRUE(combo->isFinished());
    EXPECT_FALSE(combo->canReward());
    pour(*combo, 5);
    EXPECT_TRUE(combo->canReward() && combo->isTimerFinished());
}

TEST_F(ComboEvent, StoredProgressComesBackWithItsPhaseAndFlags) {
    const RefPtr<ActiveComboEventContent> combo = running();
    pour(*combo, 12);
    combo->startWindowShown = true;
    combo->reward();
    const Json stored = combo->getJson();
    // The 12 combos are stored per phase as 5 and 7, and c_p is the index of the phase being
    // filled. The paid flag stands at the full phase. Comparing the dumped text fixes the order of
    // the keys too.
    EXPECT_EQ(stored.dump(), R"({"start_wnd":true,"t_s":100000,"c_p":1,"p_p":[{"c":5,"r":true},{"c":7},{"c":0}]})");

    const RefPtr<ActiveComboEventContent> restored = running();
    restored->update(stored);
    EXPECT_EQ(restored->getCountCombo(), 12);
    EXPECT_EQ(restored->getOldCountCombo(), 12) << "nothing left to sail on the map";
    EXPECT_EQ(restored->getCurrentPhaseIndex(), 1);
    EXPECT_EQ(restored->getOldPhaseIndex(), 1);
    EXPECT_TRUE(restored->startWindowShown && restored->isRewarded());
    EXPECT_EQ(restored->getJson(), stored);
}

TEST_F(ComboEvent, ADamagedStoreCannotCountBeyondTheNeeds) {
    const RefPtr<ActiveComboEventContent> combo = running();
    // Each stored count is held between 0 and what its phase needs, and the two entries beyond the
    // third phase are ignored. The record has no c_p, yet the first phase is full, so the current
    // one is the second.
    combo->update(Json::parse(R"({"t_s":1,"p_p":[{"c":2147483647},{"c":-5},{"c":3},{"c":9},{"c":9}]})").value());
    EXPECT_EQ(combo->getCountCombo(), 5 + 0 + 3);
    EXPECT_EQ(combo->getCurrentPhaseIndex(), 1);
}

TEST_F(ComboEvent, NothingStartsWhileTheServerTimeIsUnknown) {
    // A server time of 0 stands for unknown, so the start() inside running() has no effect.
    cServerSettings::GetInstance()->RecalcServerTime(0);
    const RefPtr<ActiveComboEventContent> combo = running();
    EXPECT_FALSE(combo->isStarted());
    EXPECT_EQ(combo->getTimeLeftToComplete(kNow), 0);
    ResetEventContent definition;
    definition.update(Json::parse(R"({"t":60,"evts":["x"]})").value());
    const RefPtr<ActiveResetEventContent> reset = make<ActiveResetEventContent>();
    reset->initByContent(definition);
    reset->start();
    // A reset part that has not started must not report its 60 seconds as over.
    EXPECT_FALSE(reset->isTimerFinished());
}

}  // namespace
