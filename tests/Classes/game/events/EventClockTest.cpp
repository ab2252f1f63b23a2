/*
 * Checks that the fair, combo and reset parts agree on their clocks, even with durations and
 * starts near the limits of 64-bit integers. One helper builds the three parts with the same
 * duration, starts them now or restores them from a stored start, and returns a reading from each.
 * The test compares those readings with a single expected value per case, so a part that does its
 * sums differently is named in the failure.
 */
#include <limits>

#include "game/events/ActiveComboEventContent.h"
#include "game/events/ActiveResetEventContent.h"
#include "game/events/EventContent.h"
#include "game/events/cFairEventContent.h"
#include "social/playfab/cServerSettings.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

constexpr int64_t kNow = 1'800'000'000;
constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();

/// What a part's clock says: whether its time is over, and how much is left.
struct Reading {
    bool over;
    int64_t left;
};

class EventClock : public GameTest {
protected:
    void SetUp() override {
        game();
        // The same moment is passed to the time-left calls below, so both halves of a reading
        // refer to one time.
        cServerSettings::GetInstance()->RecalcServerTime(kNow);
    }

    /// Each kind of part, given that duration and, when `storedStart` is given, restored from that start.
    static std::vector<std::pair<std::string, Reading>> read(int64_t duration, std::optional<int64_t> storedStart) {
        const std::string t = std::to_string(duration);
        // Combo and reset parts restore from this; the fair has a record of its own with more
        // flags. Without a stored start the 0 is not used, because the parts are started instead.
        const Json stored = Json::object({{"t_s", storedStart.value_or(0)}});
        std::vector<std::pair<std::string, Reading>> readings;

        const RefPtr<cFairEventContent> fair = make<cFairEventContent>();
        fair->ParseSettings(R"({"m":"fair1","t":)" + t + R"(,"r":[]})");
        if (storedStart) {
            fair->ParseProgress(Json::parse(R"({"is_rew":false,"compl":false,"start_wnd":true,"t_s":)" +
                                            std::to_string(*storedStart) + "}")
                                    .value());
        } else {
            fair->Start();
        }
        readings.emplace_back("fair", Reading{fair->IsTimerFinished(), fair->GetTimeLeftToComplete(kNow)});

        ComboEventContent comboDefinition;
        comboDefinition.update(Json::parse(R"({"t":)" + t + R"(,"p":[{"c":5,"r":[]}]})").value());
        const RefPtr<ActiveComboEventContent> combo = make<ActiveComboEventContent>();
        combo->initByContent(comboDefinition);
        storedStart ? combo->update(stored) : combo->start();
        readings.emplace_back("combo", Reading{combo->isTimerFinished(), combo->getTimeLeftToComplete(kNow)});

        ResetEventContent resetDefinition;
        resetDefinition.update(Json::parse(R"({"t":)" + t + R"(,"evts":[]})").value());
        const RefPtr<ActiveResetEventContent> reset = make<ActiveResetEventContent>();
        reset->initByContent(resetDefinition);
        storedStart ? reset->update(stored) : reset->start();
        readings.emplace_back("reset", Reading{reset->isTimerFinished(), reset->getTimeLeftToComplete(kNow)});
        return readings;
    }
};

TEST_F(EventClock, TimesNearTheEndsOf64BitsStopThereInsteadOfWrappingRound) {
    // The end is start plus duration and the time left is end minus now, and both stop at the
    // 64-bit limits. Started now with kMost, the end stops at kMost. From -5 it is kMost - 5,
    // which fits and is not cut. From kLeast + 5 with 10 the end is kLeast + 15, and taking kNow
    // off would pass the lowest value, so kLeast is left.
    const struct {
        int64_t duration;
        std::optional<int64_t> storedStart;
        Reading expected;
    } cases[] = {
        // Started now: a duration that reaches past the last second never ends.
        {kMost, std::nullopt, {false, kMost - kNow}},
        {kMost - 1, std::nullopt, {false, kMost - kNow}},
        {3600, std::nullopt, {false, 3600}},
        // Restored: an end before the first second has long passed.
        {kMost, -5, {false, kMost - 5 - kNow}},
        {kMost, kMost, {false, kMost - kNow}},
        {0, kLeast, {true, kLeast}},
        {10, kLeast + 5, {true, kLeast}},
    };
    for (const auto& c : cases) {
        // Signed overflow is undefined in C++, so a sum that is not held back need not even give
        // the same wrong reading in all three parts.
        for (const auto& [part, reading] : read(c.duration, c.storedStart)) {
            const std::string label = part + " t " + std::to_string(c.duration) + " from " +
                                      (c.storedStart ? std::to_string(*c.storedStart) : "now");
            EXPECT_EQ(reading.over, c.expected.over) << label;
            EXPECT_EQ(reading.left, c.expected.left) << label;
        }
    }
}

}  // namespace
