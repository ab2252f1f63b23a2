/*
 * Follows the game through its launch, its scene switches and the bars and menus around them. Each
 * switch is requested from the game controller and awaited until it reports that it is done; some
 * tests launch by script instead, with a changed profile, network or story. The checks cover what
 * a switch leaves behind, such as callbacks, memory and textures, and what the screen shows of
 * inventory, settings and session.
 */
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "map/ComicsController.h"
#include "tests/support/GameTest.h"

using namespace engine;
using Slot = InventoryResourceType;

namespace {

class Scenes : public GameTest {
protected:
    // A level gets loading parameters, the other scenes none. The extra step lets a frame of the
    // new scene pass before the caller looks at it.
    void switchTo(SCENE_TYPE type) {
        BaseLoadingParams* params = type == SCENE_TYPE::LEVEL ? ShooterSceneLoadingParams::create() : nullptr;
        GameController::getInstance()->activateScene(type, true, params);
        game().until("the switch", [] { return !GameController::getInstance()->isSwitching(); });
        game().step();
    }

    static std::string text(const std::string& path) {
        return dynamic_cast<ui::Text&>(Driver::requireNode(path)).getString();
    }
    // Also false when the node itself is visible but one of its parents is hidden.
    static bool visible(const std::string& path) { return Driver::requireNode(path).isVisibleInTree(); }

    /// The font and outline of every text of the running scene that shows.
    static std::vector<std::pair<std::string, float>> lettering() {
        // A hidden node ends the descent, so texts below it are left out, and so are labels
        // without a string.
        std::vector<std::pair<std::string, float>> found;
        const std::function<void(const Node&)> visit = [&](const Node& node) {
            if (!node.isVisible()) return;
            if (const auto* label = dynamic_cast<const Label*>(&node); label && !label->getString().empty()) {
                found.emplace_back(label->getStyle().font, label->getStyle().outlineWidth);
            }
            for (const RefPtr<Node>& child : node.getChildren()) visit(*child);
        };
        visit(*director().getRunningScene());
        return found;
    }
};

TEST_F(Scenes, AFirstLaunchFetchesThePacksAndPlaysTheComicBeforeLevelOne) {
    run("until scene splash_scene; wait 1");
    EXPECT_TRUE(files().isFileExist((home.path() / "backgrounds.zip").string()));
    // An assertion, because the skip that follows makes sense only while a chapter is playing.
    ASSERT_TRUE(ComicsController::getInstance()->isPlaying());

    ComicsController::getInstance()->skipChapter();
    EXPECT_EQ(run("until scene GameScene; state")["level"]["number"].asInt(), 1);
    const UserProfileSave& profile = *UserProfileSave::getInstance();
    EXPECT_TRUE(profile.first_comics && profile.first_launch && profile.can_take_part_ab_test);
    EXPECT_NEAR(profile.install_time, options.time, 10);
}

// As on the buttons and over the sea: the game's white lettering with its outline, never the plain system font.
TEST_F(Scenes, TheLoadingScreensWriteInTheGamesLettering) {
    options.offline = true;
    // An offline first launch stops at the button to reconnect, which gives the first of the two
    // screens. The second is reached by restoring the network and tapping it.
    run("until node Button_reconnect");
    const auto waiting = lettering();
    run("network on; away 1; tap Button_reconnect; until scene splash_scene");
    const auto splash = lettering();
    for (const auto& texts : {waiting, splash}) {
        // Without this, a screen that shows no text at all would pass the loop below unchecked.
        EXPECT_THAT(texts, testing::Not(testing::IsEmpty()));
        for (const auto& [font, outline] : texts) {
            EXPECT_TRUE(font.ends_with("fonts/Heavy.ttf")) << font;
            EXPECT_GT(outline, 0) << font;
        }
    }
}

// Both are laid out for the design's height, which a phone's screen passes.
TEST_F(Scenes, TheSettingsAndThePauseMenuSitInTheMiddleOfATallScreen) {
    options.size = {480, 852};
    launchToMenu();
    // The visible area need not begin at 0, so its origin is added to half its height.
    const float middle = director().getVisibleOrigin().y + director().getVisibleSize().height / 2;
    const auto heightOf = [this](const std::string& board) {
        return static_cast<float>(run("node " + board)["y"].asDouble());
    };
    run("tap Button_menu; wait 1");
    EXPECT_NEAR(heightOf("game_menu_frame"), middle, 2);
    run("tap Button_closeGameMenu; wait 1; level 1; tap Button_menu; wait 1");
    EXPECT_NEAR(heightOf("level_menu_board"), middle, 2);
}

TEST_F(Scenes, AStoryWithoutAFirstChapterDoesNotStrandTheLaunch) {
    // A valid file without a single chapter: the launch must go on to the level and not wait for a
    // comic to end.
    overlay.write("chapters.xml", "<root/>");
    run("until scene GameScene");
}

TEST_F(Scenes, ALaterLaunchReachesTheMenuAlsoOffline) {
    options.store.emplace_back("user_profile", R"({"first_comics":true})");
    runEarlierLaunch("until scene GameScene");
    // The seeded profile is only for the earlier launch. The second one has to find what that
    // launch saved itself, and without a network.
    options.store.clear();
    options.offline = true;
    run("until scene MainMenuScene; wait 0.4; tap Button_play; until scene GlobalMapScene");
}

TEST_F(Scenes, ASwitchRunsItsParametersOnceAndIgnoresOtherRequests) {
    launchToMenu();
    std::vector<std::string> calls;
    const auto params = [&](const std::string& name) {
        BaseLoadingParams* made = BaseLoadingParams::create();
        made->preActivateCallback = [&, name] { calls.push_back("before " + name); };
        made->postActivateCallback = [&, name] { calls.push_back("after " + name); };
        return made;
    };
    GameController* controller = GameController::getInstance();
    // The menu is already the current scene, so this request is ignored. The next one starts the
    // switch, and the third comes while it is running and is ignored too; only the callbacks of
    // the map may run.
    controller->activateScene(SCENE_TYPE::MAIN_MENU, true, params("menu"));
    controller->activateScene(SCENE_TYPE::MAP, true, params("map"));
    controller->activateScene(SCENE_TYPE::LEVEL, true, params("level"));

    // Taken in the middle of the switch, while the loading scene stands between the two.
    EXPECT_EQ(run("wait 0.55; state")["scene"].asString(), "loading_scene");
    EXPECT_EQ(run("wait 2; state")["scene"].asString(), "GlobalMapScene");
    EXPECT_THAT(calls, testing::ElementsAre("before map", "after map"));
}

TEST_F(Scenes, SwitchingScenesLeavesMemoryFlat) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer holds freed memory back";
#endif
    launchToMenu();
    constexpr std::array kRound = {SCENE_TYPE::MAP, SCENE_TYPE::LEVEL, SCENE_TYPE::MAIN_MENU};
    double warmedUp = 0;
    for (int i = 0; i < 200; ++i) {
        switchTo(kRound[i % kRound.size()]);
        // Both readings are taken in the level scene.
        if (i == 10) warmedUp = run("stats")["rssMiB"].asDouble();
    }
    EXPECT_LT(run("stats")["rssMiB"].asDouble() - warmedUp, 5);
}

// What the screens before showed stays neither on the graphics card nor in memory: the splash's backdrop on the
// menu, the map's sheets and the loading screen's backdrop in a level.
TEST_F(Scenes, AScenesPicturesGoWithTheScreensThatShowedThem) {
    const auto held = [](const char* file) { return TextureCache::instance().holds(file); };
    launchToMenu();
    run("wait 1");
    EXPECT_FALSE(held("res/load_screen.jpg"));
    switchTo(SCENE_TYPE::MAP);
    // Asserted as loaded, so that its absence further down means it was released and not that the
    // name is wrong.
    ASSERT_TRUE(held("res/atlas/map.png"));
    switchTo(SCENE_TYPE::LEVEL);
    ASSERT_TRUE(held("res/atlas/field.png"));
    run("wait 1");
    for (const char* file : {"res/atlas/map.png", "res/atlas/locations_soft.png", "res/loading/loading_back.jpg"}) {
        EXPECT_FALSE(held(file)) << file;
    }
}

TEST_F(Scenes, TheTopBarFollowsTheInventory) {
    launchToMenu();
    switchTo(SCENE_TYPE::MAP);
    WindowController::closeAll();
    EXPECT_EQ(text("Button_addLives/lbl_timer"), "Full");
    EXPECT_FALSE(visible("Button_addPearls"));

    PlayerInventory::getInstance()->useLife();
    PlayerInventory::addRes(Slot::Pearls, 8, false, false);
    EXPECT_EQ(text("label_livesCount"), "4");
    // Losing one life of a full stock starts the half hour to the next.
    EXPECT_EQ(text("Button_addLives/lbl_timer"), "30:00");
    EXPECT_TRUE(visible("Button_addPearls"));

    // 125 minutes are 2 hours and 5 minutes, and the timer changes from the next life to this
    // period.
    PlayerInventory::addRes(Slot::UnlimitedLives, 125, false, false);
    EXPECT_EQ(text("Button_addLives/lbl_timer"), "02:05:00");
    EXPECT_TRUE(visible("un_heart"));
    // 7500 - 3901 = 3599 seconds, or 59:59. The pattern leaves room for the few seconds the game
    // itself runs.
    run("away 3901; wait 1");
    EXPECT_THAT(text("Button_addLives/lbl_timer"), testing::MatchesRegex("59:5."));
    EXPECT_EQ(text("label_pearlsCount/count"), "8");
}

TEST_F(Scenes, TheMenuSwitchesSoundAndMusic) {
    launchToMenu();
    run("tap Button_menu; wait 1; tap Button_switch_msc");
    EXPECT_FALSE(UserProfileSave::getInstance()->has_music);
    EXPECT_TRUE(AudioData::isSoundOn());
    // A tap beside the menu folds it, and its buttons go out of sight with it.
    run("tap 20 1000; wait 1");
    EXPECT_FALSE(visible("Button_switch_snd"));
}

TEST_F(Scenes, OnlyTheFirstConnectIsRewarded) {
    launchToMenu();
    EXPECT_EQ(text("text_coins"), "+50");
    // Two connects and two disconnects: the button follows each of them, but the 50 coins are
    // added once, 100 + 50 = 150.
    for (const SESSION_STATE state :
         {SESSION_CONNECTED, SESSION_DISCONNECTED, SESSION_CONNECTED, SESSION_DISCONNECTED}) {
        GameController::getCurrentLayer()->onFBSessionChange(state);
        EXPECT_EQ(visible("Button_FBconnect"), state == SESSION_DISCONNECTED);
    }
    EXPECT_EQ(PlayerInventory::getInstance()->getResAmount(Slot::Coins), 150);
    EXPECT_FALSE(visible("ico_coins"));
}

TEST(PosFromString, NeedsExactlyTwoNumbers) {
    EXPECT_EQ(BaseGameScene::PosFromString("1.5,-2"), Vec2(1.5f, -2));
    // One number, an empty part on either side or a third number all give the zero vector instead
    // of a half-read position.
    for (const char* text : {"", "1", "1,", ",2", "1,2,3"})
        EXPECT_EQ(BaseGameScene::PosFromString(text), Vec2()) << text;
}

}  // namespace
