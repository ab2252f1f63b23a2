#include <fstream>

#include "map/GlobalMap.h"
#include "tests/support/GameTest.h"
#include "tutorial/MapFeatureTutors.h"

using namespace engine;

namespace {

constexpr int kOpensBoth = 12;

// Every hole of the map's feature screens stands over what it names, on a tablet, a phone and a tall phone, and the
// card of words and the hand hide none of it.
class MapFeatureTutorHoles : public GameTest, public testing::WithParamInterface<Size> {
protected:
    MapFeatureTutorHoles() {
        options.size = GetParam();
        options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true,"activate_ad":false})");
        // Far enough for the quests and the collections to have opened.
        for (int level = 1; level <= kOpensBoth; ++level)
            options.store.emplace_back(format("level%i", level), R"({"score":1000,"star":1})");
    }
};

constexpr auto kToTheMap = "until scene MainMenuScene; wait 1; tap Button_play; until scene GlobalMapScene; wait 2";

/// The card of the collections popup's screens leaves the face of every piece on the page in view: the star in the
/// middle of the piece, whose stars the words speak of.
void expectThePiecesFacesInView() {
    const Node* card = TutorialManager::getInstance()->getCurrentTutor()->getCard();
    ASSERT_TRUE(card);
    const Rect words = drawnBox(*card);
    constexpr float kFace = 20;
    int pieces = 0;
    Driver::requireNode("collection_node/puzzle").walk([&](Node& piece) {
        if (!piece.getName().starts_with("puzzle_") || !piece.isVisibleInTree()) return;
        ++pieces;
        const Vec2 middle = piece.convertToWorldSpace(piece.getContentSize().center());
        EXPECT_FALSE(words.intersects({middle.x - kFace, middle.y - kFace, 2 * kFace, 2 * kFace})) << piece.getName();
    });
    EXPECT_GT(pieces, 0);
}

}  // namespace

TEST_P(MapFeatureTutorHoles, TheQuestsButtonAndPopup) {
    options.store.emplace_back("tutorial", "{}");
    run(kToTheMap);
    run("expect hole hole at Button_showQuestDialog; expect card clear; tap touch_panel; wait 1");
    run("expect hole hole at goal_1; expect card clear");
}

// The quests button had its turn at an earlier arrival.
TEST_P(MapFeatureTutorHoles, TheCollectionsButtonAndPopup) {
    options.store.emplace_back("tutorial", R"({"tutors":[{"name":"achieve_btn_tutor","showed":true}]})");
    run(kToTheMap);
    run("expect hole hole at Button_showCollectionsDialog; expect card clear; tap touch_panel; wait 1");
    run("expect hole hole at Panel_goal; expect card clear");
    expectThePiecesFacesInView();
    run("tap 10 10; expect hole hole at Panel_goal_total; expect card clear");
    expectThePiecesFacesInView();
}

// A finished quest's screen points at its chest, with the hand on screen and off the other quests.
TEST_P(MapFeatureTutorHoles, TheFinishedQuestsChest) {
    options.store.emplace_back(
        "tutorial",
        R"({"tutors":[{"name":"achieve_btn_tutor","showed":true},{"name":"collections_btn_tutor","showed":true}]})");
    options.store.emplace_back("quests", R"({"complete":[],"active":[
        {"id":1,"type":7,"status":2,"count":3,"generated":true,"max_count":3,"reward":[{"type":"coins","count":15}]},
        {"id":5,"type":4,"status":2,"count":0,"generated":true,"max_count":500,"reward":[{"type":"coins","count":5}]},
        {"id":2,"type":1,"status":2,"count":0,"generated":true,"max_count":500,"color":"red",
         "reward":[{"type":"coins","count":5}]}]})");
    run(std::string(kToTheMap) + "; until popup quest_pop; wait 1");
    run("tutor; expect name quests_complete_popup_tutor; expect hole hole at goal_1; expect card clear");
}

// A fair returns after the player has passed one; once its popup is closed and its panel stands, the hole is on it.
TEST_P(MapFeatureTutorHoles, TheFairPanel) {
    const std::filesystem::path schedule = std::filesystem::temp_directory_path() / format("fair-%d.json", getpid());
    std::ofstream(schedule) << R"({"cycle_events": [{"name": "EventFair1", "v": {"n": 1, "d": 0},
        "c_fair": {"m": "fair1", "t": 86400, "r": [{"t": "coins", "c": 150}, {"t": "booster_bomb", "c": 2}]}}], "events": []})";
    options.events = schedule;
    options.store.emplace_back(
        "tutorial",
        R"({"tutors":[{"name":"achieve_btn_tutor","showed":true},{"name":"collections_btn_tutor","showed":true}]})");
    options.store.emplace_back("events_progress",
                               R"({"evs_hist":[{"n":"EventFair1","st":1,"passCount":1}],"evs_progress":[]})");
    for (int level = kOpensBoth + 1; level <= 36; ++level)
        options.store.emplace_back(format("level%i", level), R"({"score":1000,"star":1})");
    run(std::string(kToTheMap) + "; until popup fair_info_popup; wait 1");
    run("tap Button_closePopUp; until clear; wait 3");
    run("tutor; expect name start_fair_tutor; expect hole hole at emblem; expect card clear");
    // The hand that points at the panel leaves its countdown readable.
    const Rect countdown = drawnBox(*GlobalMap::getMapInstance()->getFirstVisibleFairPanel()->findNode("lbl_timer"));
    for (const std::vector<Rect>& hand : TutorialManager::getInstance()->getCurrentTutor()->handPaths()) {
        for (const Rect& frame : hand) EXPECT_FALSE(frame.intersects(countdown));
    }
    std::filesystem::remove(schedule);
}

// A popup's screen waits in the dark for the first popup that stands, and no tap counts before; then it points.
TEST_P(MapFeatureTutorHoles, APopupScreenWaitsForAPopupToStand) {
    options.store.emplace_back(
        "tutorial",
        R"({"tutors":[{"name":"achieve_btn_tutor","showed":true},{"name":"collections_btn_tutor","showed":true}]})");
    run(kToTheMap);
    TutorialManager* tutorials = TutorialManager::getInstance();
    tutorials->onTutorNotify(TNQuestsPopupShow{});
    auto* screen = dynamic_cast<QuestsPopupTutor*>(tutorials->getCurrentTutor());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isReady());
    EXPECT_EQ(run("tutor")["holes"].dump(), "[]");
    screen->clickOnCloseTutor();
    EXPECT_EQ(tutorials->getCurrentTutor(), screen);

    run("popup quest_pop; wait 1; expect hole hole at goal_1");
    EXPECT_TRUE(screen->isReady());
    screen->clickOnCloseTutor();
    EXPECT_EQ(tutorials->getCurrentTutor(), nullptr);
    EXPECT_TRUE(tutorials->isTutorHasShowed("quests_popup_tutor"));
}

const char* const kScreenNames[] = {"Tablet", "Phone", "TallPhone"};

INSTANTIATE_TEST_SUITE_P(Screens, MapFeatureTutorHoles,
                         testing::Values(Size(768, 1024), Size(480, 852), Size(1080, 2400)),
                         [](const auto& screen) { return std::string(kScreenNames[screen.index]); });
