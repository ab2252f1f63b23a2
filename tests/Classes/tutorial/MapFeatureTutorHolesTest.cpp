#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Every hole of the map's feature screens stands over what it names, on a tablet, a phone and a tall phone.
class MapFeatureTutorHoles : public GameTest, public testing::WithParamInterface<Size> {
protected:
    MapFeatureTutorHoles() {
        options.size = GetParam();
        options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true,"activate_ad":false})");
        for (int level = 1; level <= 8; ++level)
            options.store.emplace_back(format("level%i", level), R"({"score":1000,"star":1})");
    }
};

constexpr auto kToTheMap = "until scene MainMenuScene; wait 1; tap Button_play; until scene GlobalMapScene; wait 2";

}  // namespace

TEST_P(MapFeatureTutorHoles, TheQuestsButtonAndPopup) {
    options.store.emplace_back("tutorial", "{}");
    run(kToTheMap);
    run("expect hole hole at Button_showQuestDialog; tap touch_panel; wait 1");
    run("expect hole hole at goal_1");
}

// The quests button had its turn at an earlier arrival.
TEST_P(MapFeatureTutorHoles, TheCollectionsButtonAndPopup) {
    options.store.emplace_back("tutorial", R"({"tutors":[{"name":"achieve_btn_tutor","showed":true}]})");
    run(kToTheMap);
    run("expect hole hole at Button_showCollectionsDialog; tap touch_panel; wait 1");
    run("expect hole hole at Panel_goal; tap 10 10");
    run("expect hole hole at Panel_goal_total");
}

const char* const kScreenNames[] = {"Tablet", "Phone", "TallPhone"};

INSTANTIATE_TEST_SUITE_P(Screens, MapFeatureTutorHoles,
                         testing::Values(Size(768, 1024), Size(480, 852), Size(1080, 2400)),
                         [](const auto& screen) { return std::string(kScreenNames[screen.index]); });
