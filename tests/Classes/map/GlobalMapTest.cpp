/*
 * Drives the global map in a running game: scrolling, taps on markers, the player's walk after a
 * level, chapters, blockers, friends and the side panels. Progress is set first, with passUpTo(),
 * and the map is entered after it, either with openMap() or with returnFromLevel(), which also
 * passes on the level just played. The entry then runs by itself as game time goes on: the
 * player's marker walks, a chapter may play, and a popup comes last. That is why many checks first
 * wait a second or wait for a popup.
 */
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "app/LoadingParams.h"
#include "data/ContentController.h"
#include "data/GameTimersData.h"
#include "data/UserProfileSave.h"
#include "map/LevelMarkerView.h"
#include "map/MapEvents.h"
#include "map/MapScrollView.h"
#include "social/SocialManager.h"
#include "tests/Classes/map/MapTest.h"
#include "tutorial/TutorialManager.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Map : public MapTest {
protected:
    void SetUp() override { launchToMenu(); }

    static MapScrollView& scroll() { return *map().findNode<MapScrollView>("MapHolder"); }
    static Vec2 playerPosition() { return map().findNode("player_marker")->getPosition(); }

    static std::vector<int> builtLocations() {
        std::vector<int> ids;
        for (const Location* location : locations().getLocationsByPrefix("")) {
            if (location->getView()) ids.push_back(location->getId());
        }
        return ids;
    }

    // Takes the first marker of the main map that matches. The result of the search is
    // dereferenced at once, so a match has to exist.
    static int firstLevel(const std::function<bool(const LevelMarker*)>& matches) {
        return (*std::ranges::find_if(locations().getMarkers(""), matches))->getLevel();
    }

    static int freeBlocker() { return ContentController::getInstance()->paywallContent.frid; }

    /// Brings the player to a blocker that has to be paid or waited for, and gives its level.
    int standAtBlocker() {
        // The free blocker is left out, as it is the one that is neither paid nor waited for. With
        // the level before it passed, the blocker found is the next to reach.
        const int level = firstLevel([](auto* it) { return it->isBlocker() && it->getLevel() != freeBlocker(); });
        passUpTo(level - 1);
        openMap();
        return level;
    }

    // The level is stored as passed before the scene is built, and the scene is told which level
    // was played, so the player starts out there and walks on to the next.
    void returnFromLevel(int level) {
        passUpTo(level);
        auto* params = GlobalMapSceneLoadingParams::create();
        params->setLevel(level);
        GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true, params);
        game().untilScene("GlobalMapScene");
    }
};

TEST_F(Map, AMarkersViewIsTaggedByItsIdWhereTheTagFitsAnInt) {
    const struct {
        // The tag is the id plus 10000: 1 gives 10001, and 2147473647 gives 2147483647, the
        // largest int. One id more would overflow, so the view gets kNoTag.
        int id, tag;
    } cases[] = {
        {1, 10001}, {-3, 9997}, {2147473647, 2147483647}, {2147473648, Node::kNoTag}, {2147483647, Node::kNoTag}};
    for (const auto& c : cases) {
        const RefPtr<LevelMarkerView> view = LevelMarkerView::create(c.id, GameMode::Classic, false);
        EXPECT_EQ(view->getTag(), c.tag) << c.id;
        EXPECT_NE(view->findNode(format("label_%i", c.id)), nullptr) << "its touch area keeps the id";
    }
}

TEST_F(Map, ThreeLocationsAtMostHoldViewsFromEndToEnd) {
    openMap();
    EXPECT_THAT(builtLocations(), ElementsAre(1, 2));

    // Top edge of the third location. One unit below it the third is in the middle, with its
    // neighbours 2 and 4; the edge itself belongs to the fourth, so the window moves on by one.
    const float border = locations().getLocationsByPrefix("")[2]->getBounds().maxY();
    scroll().scrollToTargetY(border - 1);
    EXPECT_THAT(builtLocations(), ElementsAre(2, 3, 4));
    scroll().scrollToTargetY(border);
    EXPECT_THAT(builtLocations(), ElementsAre(3, 4, 5));
    EXPECT_EQ(Driver::findNode(markerNode(1)), nullptr);

    scroll().jumpToBottom();
    run("wait 0.1; stats");
    // Measured before the long scroll: views are built and dropped all the way up, and at the end
    // no more than two extra textures may remain.
    const size_t texturesAtTheBottom = TextureCache::instance().size();
    for (int flick = 0; flick < 40; ++flick) {
        run("drag 384 850 384 150; wait 0.4");
        ASSERT_LE(builtLocations().size(), 3);
    }
    EXPECT_LT(run("stats")["stepMsP99"].asFloat(), 4);
    EXPECT_THAT(builtLocations(), ElementsAre(9, 10));
    EXPECT_LE(TextureCache::instance().size(), texturesAtTheBottom + 2);
    EXPECT_EQ(scroll().getInnerContainerPosition().y, 1024 - scroll().getInnerContainerSize().height);
    EXPECT_NE(run("node lbl_coming_soon")["text"].asString(), "coming_soon");

    run("back; until scene MainMenuScene");
    EXPECT_THAT(builtLocations(), IsEmpty());
}

TEST_F(Map, ADragFromAMarkerCoastsAndIsNoTap) {
    passUpTo(9);
    UserProfileSave::getInstance()->setGameRated(true);  // or level 10 asks for a rating
    openMap();
    game().wait(3);  // the backend's events arrive and walk the player's marker on again
    const Vec2 start = Driver::requireNode(markerNode(9)).getWorldPosition();
    const float before = scroll().getInnerContainerPosition().y;

    // A quick drag of 200 in a tenth of a second. The map has to follow the finger for more than
    // 150 and then coast for more than 50 after the release, and the marker under the finger must
    // not open its popup.
    game().drag(start, start - Vec2(0, 200), 0.1f);
    const float released = scroll().getInnerContainerPosition().y;
    game().wait(2);

    EXPECT_LT(released, before - 150);
    EXPECT_LT(scroll().getInnerContainerPosition().y, released - 50);
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
}

TEST_F(Map, OnlyOpenLevelsAndTheBlockerAheadAnswerATap) {
    const int blocker = standAtBlocker();
    map().levelTouchEvent(nullptr, freeBlocker());
    map().levelTouchEvent(nullptr, 9999);
    run("tap Button_activateRightPanel; wait 1");  // the drawer's panels would cover markers on the right
    // The level behind the blocker is not open yet, so its tap is ignored; the passed level before
    // it and the blocker itself do answer.
    run("tap " + markerNode(blocker + 1));
    EXPECT_THAT(Driver::popupIds(), IsEmpty());

    run("tap " + markerNode(blocker - 1) + "; until popup level_pop; back; until clear");
    run("tap " + markerNode(blocker) + "; until popup paywall_pop");
}

TEST_F(Map, AfterAWinThePlayerWalksOnAndTheStoryComesBeforeTheLevel) {
    const int next = firstLevel([](auto* it) { return it->comics > 0; });
    returnFromLevel(next - 1);
    // Beside the level just played, and not yet beside the next.
    EXPECT_LT(playerPosition().distance(marker(next - 1).getAvatarPos()), 130);
    EXPECT_GT(playerPosition().distance(GlobalMap::pinPlace(marker(next))), 40);

    // After a second the walk is over and the chapter plays; the level's popup waits until it is
    // skipped. On the next visit the chapter does not come again.
    game().wait(1);
    EXPECT_LT(playerPosition().distance(GlobalMap::pinPlace(marker(next))), 0.1f);
    EXPECT_TRUE(comics().isPlaying());
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
    run("tap Button_skipComics; until popup level_pop; back; until clear; back; until scene MainMenuScene");

    openMap();
    EXPECT_FALSE(comics().isPlaying());
}

TEST_F(Map, TheBackKeyEndsAComicAsItsLastStepWould) {
    const int next = firstLevel([](auto* it) { return it->comics > 0; });
    returnFromLevel(next - 1);
    game().wait(1);
    ASSERT_TRUE(comics().isPlaying());
    // The key ends the chapter and does not leave the map: the level's popup follows, as after a
    // skip.
    run("back; until popup level_pop");
    EXPECT_FALSE(comics().isPlaying());
    EXPECT_EQ(Driver::sceneName(), "GlobalMapScene");
}

TEST_F(Map, APendingChapterPlaysOnceAndThenOpensTheLevel) {
    comics().setEnterComics(12);
    returnFromLevel(1);
    game().wait(1);
    EXPECT_TRUE(comics().isPlaying());
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
    // The request is used up by now, so a later entry does not find it again.
    EXPECT_EQ(comics().getEnterComics(), ComicsController::NO_CHAPTER);
    run("tap Button_skipComics; until popup level_pop");
}

TEST_F(Map, ATutorialHoldsTheEntrySequenceBack) {
    TutorialManager::getInstance()->setStateParam(TUTOR_STATE_NO_MAP_TASKS, true);
    returnFromLevel(1);
    game().wait(1);
    // The player has not walked on from level 1, because the flag held the entry tasks back. Once
    // it is cleared, they are asked for again by hand.
    EXPECT_TRUE(map().entryPopupOpened);
    EXPECT_EQ(playerPosition(), GlobalMap::pinPlace(marker(1)));

    TutorialManager::getInstance()->setStateParam(TUTOR_STATE_NO_MAP_TASKS, false);
    map().onEnterProcessTask(ENTER_TASKS_ALL);
    run("until popup level_pop");
}

TEST_F(Map, TheFreeBlockerOffersItselfOnce) {
    passUpTo(freeBlocker() - 1);
    openMap();
    run("until popup paywall_pop; back; until clear; back; until scene MainMenuScene");
    openMap();
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
}

TEST_F(Map, ABlockerCountsDownToZeroThroughRefreshesAndThenOpens) {
    const int blocker = standAtBlocker();
    const int wait = ContentController::getInstance()->paywallContent.pt;
    std::vector<int> ticks;
    const Listener listener =
        events().listen(EVENT_PAYWALL_COUNTDOWN, [&](const Event& event) { ticks.push_back(event.valueOr(-1)); });

    // What a backend save without this level does.
    PlayerData::getInstance()->getLevel(blocker)->resetDefault();
    game().away(100);
    locations().updateLevels("");
    locations().updateByPrefix("");
    game().wait(2);
    ASSERT_FALSE(ticks.empty());
    // About 103 seconds have gone: 100 away, 2 of waiting and a little for the steps between. Had
    // a refresh begun the wait again, nearly all of it would be left.
    EXPECT_NEAR(ticks.back(), wait - 103, 2);
    EXPECT_FALSE(marker(blocker).isPassed());

    game().away(wait);
    ticks.clear();
    game().wait(3);
    // The time is up, so one last tick of 0 comes and none below it; the blocker is stored as
    // passed with score 1, and the player moves on to the next marker.
    EXPECT_THAT(ticks, ElementsAre(0));
    EXPECT_EQ(PlayerData::getInstance()->getLevelResult(blocker).score, 1);
    EXPECT_EQ(playerPosition(), GlobalMap::pinPlace(marker(blocker + 1)));
}

TEST_F(Map, APaywallsChapterPlaysOnlyTheFirstTime) {
    openMap();
    int updates = 0;
    const Listener listener = events().listen(EVENT_UPDATE_LEVEL, [&] { ++updates; });

    // The level is updated once the chapter has been skipped, not while it plays. The second time
    // there is no chapter, so the update follows at once.
    map().showPayWallComics(3, 1);
    EXPECT_EQ(updates, 0);
    run("tap Button_skipComics");
    EXPECT_EQ(updates, 1);

    map().showPayWallComics(3, 1);
    EXPECT_FALSE(comics().isPlaying());
    EXPECT_EQ(updates, 2);
}

TEST_F(Map, EventsThatFindNothingToWorkOnDoNothing) {
    const auto sendAll = [] {
        for (const char* name : {EVENT_UPDATE_DAILY_QUEST_MARKERS, EVENT_STARTER_PACK_UPDATED, EVENT_SHOW_HARD_LEVEL,
                                 EVENT_SHOW_DAILY_QUEST_LEVEL, EVENT_UPDATE_PANEL_STATES, EVENT_UPDATE_LEVEL}) {
            events().dispatch(name);
        }
    };
    openMap();
    sendAll();
    EXPECT_THAT(Driver::popupIds(), IsEmpty());

    // The same events are sent again from the menu, with no map on the screen and 100 levels
    // passed, and still must open nothing.
    run("back; until scene MainMenuScene");
    passUpTo(100);
    sendAll();
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
}

TEST_F(Map, AskedForAHardLevelItOpensOne) {
    standAtBlocker();
    events().dispatch(EVENT_SHOW_HARD_LEVEL);
    run("until popup level_pop");
    EXPECT_TRUE(WindowController::getWindow("level_pop")->getUserData().get<LevelMarker>()->isHard());
}

TEST_F(Map, ThePearlsButtonHasItsHandler) {
    openMap();
    EXPECT_TRUE(map().CallLocalFunction("addPearls"));
    EXPECT_THAT(Driver::popupIds(), ElementsAre("fill_pearls_pop"));
}

TEST_F(Map, OneFriendStandsOnALevel) {
    openMap();
    SocialManager* social = SocialManager::getInstance();
    social->fillAppFriends(R"([{"id": "1"}, {"id": "2"}, {"id": "3"}, {"id": "4"}, {"id": "5"}])");
    // Two friends share level 3, level 9999 has no marker, and the friend on 7 has no loaded
    // progress, so two of the five are drawn. The second call replaces the first one's markers and
    // adds none.
    const int levels[] = {3, 3, 5, 9999, 7};
    ASSERT_EQ(social->getAppFriends().size(), std::size(levels));
    for (size_t i = 0; i < std::size(levels); ++i) {
        social->getAppFriends()[i]->level = levels[i];
        if (levels[i] != 7) social->getAppFriends()[i]->progressState = RivalData::PROGRESS_LOADED;
    }

    map().DrawFriendMarkers();
    map().DrawFriendMarkers();

    std::vector<Vec2> places;
    for (const Node* node : scroll().getChildren()) {
        if (node->getName() == "friend_marker") places.push_back(node->getPosition());
    }
    EXPECT_THAT(places, ElementsAre(marker(3).getFriendAvatarPos(), marker(5).getFriendAvatarPos()));
}

TEST_F(Map, SwitchingMapsCoversTheScreenAndComesBackToThePlayer) {
    passUpTo(50);
    openMap();
    map().activateMap("fair1", ENTER_TASKS_ALL);
    EXPECT_THAT(builtLocations(), IsEmpty());
    game().wait(1);

    map().activateMap("", ENTER_TASKS_ALL);
    // The switch still covers the screen, so the tap cannot reach the marker. A second later it
    // can, and marker 51, the next after the 50 passed, is in view.
    EXPECT_THROW(run("tap " + markerNode(51)), DriveError);
    run("wait 1; tap " + markerNode(51) + "; until popup level_pop");
}

class MapPanels : public MapTest {
protected:
    void SetUp() override {
        launchToMenu();
        // The starter pack's panel would take a place in the stack; tests that need it start the
        // timer themselves.
        GameTimersData::getInstance()->StopTimer(TIMER_STARTER_PACK);
    }

    static Node& panel(const std::string& name) { return *map().findNode(name); }
};

TEST_F(MapPanels, VisibleOnesStackWithoutGaps) {
    openMap();
    // The drawer and its tab stay when no panel shows.
    EXPECT_TRUE(panel("right_panel").isVisible());
    // The events' panels follow the events, so a panel of offers stands in for them.
    for (const char* name : {"eventPanel", "dailyQuestPanel"}) panel(name).setVisible(true);
    game().wait(1);
    // Places run from the top down, 0 and then -190. The order is the panels' own, not the one in
    // which they were shown above.
    EXPECT_EQ(panel("dailyQuestPanel").getPositionY(), 0);
    EXPECT_EQ(panel("eventPanel").getPositionY(), -190);
}

TEST_F(MapPanels, TheDrawerTakesItsPanelsOffTheScreenAndBack) {
    GameTimersData::getInstance()->StartTimer(TIMER_STARTER_PACK, 3600, 0);
    openMap();
    run("tap Button_activateRightPanel; wait 1");
    EXPECT_THROW(run("tap specialOffer_btn"), DriveError);
    run("tap Button_activateRightPanel; wait 1; tap specialOffer_btn; until popup starter_pack_pop");
}

TEST_F(MapPanels, ANewFairSlidesInFromBeyondTheEdge) {
    openMap();
    map().AnimateStartFairIcon("fair2");
    const Node& fair = panel(" fairOpenPanel2");
    // Still past the right edge after 1.1 seconds; after 2.7 in all it stands at its place, with
    // the flash at full opacity.
    game().wait(1.1f);
    EXPECT_GT(fair.getWorldPosition().x, director().getVisibleSize().width);
    game().wait(1.6f);
    EXPECT_NEAR(fair.getPositionX(), -50, 0.01);
    EXPECT_EQ(fair.findNode("effect/flash")->getOpacity(), 255);
}

TEST_F(MapPanels, TheStarterPackShowsItsTimeUntilItEnds) {
    // The label is refreshed by the event, so the event is sent before each reading.
    const auto shownTime = [] {
        events().dispatch(EVENT_STARTER_PACK_UPDATED);
        return panel("specialOfferPanel").findNode<ui::Text>("lbl_timer")->getString();
    };
    GameTimersData* timers = GameTimersData::getInstance();
    // 200000 seconds are about 2.3 days and show as whole days; 3723 are 1 hour, 2 minutes and 3
    // seconds.
    timers->StartTimer(TIMER_STARTER_PACK, 200000, 0);
    openMap();
    EXPECT_EQ(shownTime(), "2 days");

    timers->StopTimer(TIMER_STARTER_PACK);
    timers->StartTimer(TIMER_STARTER_PACK, 3723, 0);
    EXPECT_EQ(shownTime(), "01:02:03");

    timers->StopTimer(TIMER_STARTER_PACK);
    shownTime();
    EXPECT_FALSE(panel("specialOfferPanel").isVisible());
}

}  // namespace

namespace {

TEST_F(Map, ItsPopupsLeaveWithItAndALevelIsPlayedOnTheMapOfItsMarker) {
    // Two plain levels, the second the next to play, so that no story or gate comes first.
    const int next = firstLevel([](const LevelMarker* it) {
        const auto plain = [](const LevelMarker& one) {
            return one.comics == LevelMarker::NO_COMICS && !one.isBlocker();
        };
        // Level 1 is ruled out first, because the test needs a level before the one it finds.
        return it->getLevel() > 1 && plain(*it) && plain(marker(it->getLevel() - 1));
    });
    passUpTo(next - 1);
    openMap();
    run(format("dismiss; tap label_%i; until popup level_pop", next - 1));
    WindowController::create("inbox_pop", true);
    map().activateMap("fair1", ENTER_TASKS_ALL);
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
    run("wait 3; dismiss");
    map().activateMap("", ENTER_TASKS_ALL);
    run(format("wait 3; dismiss; tap label_%i; until popup level_pop", next));

    // Whatever map shows as the play is chosen, and whatever waited behind the popup, stays behind.
    WindowController::create("quests_blocked_pop");
    // The prefix is changed between opening the popup and playing. The play must still be stored
    // for the marker's own map: for level 5 that would be level5, not fair1_level5.
    GameController::getInstance()->mapPrefix = "fair1";
    run("tap Button_playLevel; until scene GameScene; wait 1");
    EXPECT_EQ(GameController::getInstance()->mapPrefix, "");
    EXPECT_TRUE(run(format("stored fair1_level%i", next))["value"].isNull());
    EXPECT_FALSE(run(format("stored level%i", next))["value"].isNull());
    EXPECT_EQ(WindowController::getWindow("quests_blocked_pop"), nullptr);
}

}  // namespace
