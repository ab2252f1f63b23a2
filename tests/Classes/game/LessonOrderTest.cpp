#include "data/GameData.h"
#include "shooter/field/LevelFile.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

using LessonOrder = GameTest;

// The start popup offers a booster from its level on. The gift popup that explains it, and brings a few to try, must
// come at the end of a level below.
TEST_F(LessonOrder, EveryBoosterIsExplainedByAGiftInALevelBelowTheFirstThatOffersIt) {
    launchToMenu();
    const struct {
        const char* from;
        const char* gift;
        const char* popup;
    } cases[] = {{"booster1_available_from", "booster_1", "reward_addBalls"},
                 {"booster2_available_from", "booster_2", "reward_bullet"},
                 {"booster3_available_from", "booster_3", "reward_tornado"},
                 {"piranha_available_from", "booster_4", "reward_piranha"},
                 {"booster5_available_from", "booster_5", "reward_third_ball"},
                 {"booster6_available_from", "booster_6", "reward_aim"}};
    constexpr int kLevels = 60;
    for (const auto& c : cases) {
        const int offered = GameData::getInstance()->getIntParam(c.from);
        int explained = 0;
        for (int number = 1; number <= kLevels && !explained; ++number) {
            const LevelData level = level_file::load(number, "", 0, {}).value();
            if (level.rewardPopup == c.popup &&
                std::ranges::find(level.rewards, c.gift, &RewardData::resource) != level.rewards.end())
                explained = number;
        }
        ASSERT_GT(explained, 0) << c.gift;
        EXPECT_LT(explained, offered) << c.gift;
    }
}

}  // namespace
