/*
 * Checks the order, stacking, shading and lifetime of popups, and how the controller copes with
 * popups that open or close others in the middle of its own passes. One fixture uses the game's
 * popups; the other registers notices whose show and close run a step of the test. A popup is
 * queued or shown at once, sits in the modal layer while it shows, and is destroyed or kept for
 * reuse after its close. Tests therefore compare two lists: the popups on the screen and the
 * popups the controller knows, waiting ones included.
 */
#include "Window/WindowController.h"

#include "Window/WindowRegistry.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "map/LocationsController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/GameTest.h"
#include "tools/drive/ShowCommands.h"
#include "tutorial/TutorialManager.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Popups that need no input.
constexpr auto kFirst = "quests_blocked_pop";
constexpr auto kSecond = "collections_blocked_pop";
// Kept by the controller after its close: creating it again gives the same object.
constexpr auto kKept = "bank_pop";

class Popups : public GameTest {
protected:
    void SetUp() override { launchToMenu(); }

    // Finds windows at any depth of the modal layer, in the order of the walk. Popups that still
    // wait their turn are not in that tree; Driver::popupIds() lists them too.
    static std::vector<std::string> onScreen() {
        std::vector<std::string> ids;
        WindowController::getModalLayer()->walk([&](Node& node) {
            if (const auto* window = dynamic_cast<Window*>(&node)) ids.push_back(window->getId());
        });
        return ids;
    }

    // The layer's opacity: 128 while popups are open and 0 once the last has gone.
    static int dimming() { return WindowController::getModalLayer()->getOpacity(); }

    /// The popups under the modal layer by id, and the shade between them, from the back to the front.
    static std::vector<std::string> layers() {
        // Looks at direct children only, as the position of the shade among them is what counts.
        std::vector<std::string> names;
        for (const auto& child : WindowController::getModalLayer()->getChildren()) {
            if (const auto* window = dynamic_cast<const Window*>(child.get())) names.push_back(window->getId());
            if (child->getName() == "popup_shade") names.push_back(child->getName());
        }
        return names;
    }
};

/// A notice that runs a step of the test as it shows or has closed.
class Hook final : public Window {
public:
    // Borrows the layout of the network notice. getPanelName() has to name the panel of that same
    // layout.
    Hook(std::string id, bool showAtOnce) : Window(std::move(id), showAtOnce) {
        setLayout("res/fb_popups/networkError");
    }

    void update() override {}

    // Indexes 0 to 2 play the parts in a test, and 3 to 11 are the nine opened in one go to make
    // the controller's list grow.
    static constexpr int kCount = 12;
    static std::string idOf(int index) { return "hook_" + std::to_string(index); }
    // Null when the id has no factory, so it is of use only between SetUp() and TearDown() of the
    // Hooks fixture.
    static Hook* open(int index, bool showAtOnce = false) {
        return dynamic_cast<Hook*>(WindowController::create(idOf(index), showAtOnce));
    }

    std::function<void()> showing;
    // May run as late as the closeAll() in TearDown(), when the locals of the test body are gone.
    // A step that captures them by reference therefore needs its hook closed before the body ends.
    std::function<void()> closed;

protected:
    std::string getPanelName() const override { return "networkError"; }
    void onShow() override {
        if (showing) showing();
    }
    void onClosed() override {
        if (closed) closed();
    }
};

class Hooks : public Popups {
protected:
    void SetUp() override {
        for (int i = 0; i < Hook::kCount; ++i) {
            windowFactories()[Hook::idOf(i)] = [](const std::string& id, bool showAtOnce) {
                return make<Hook>(id, showAtOnce);
            };
        }
        Popups::SetUp();
    }
    // The order matters: closing only marks the hooks for the end of the frame, so a step follows
    // to destroy them before their factories are removed and the game is taken down.
    void TearDown() override {
        WindowController::closeAll();
        game().step();
        for (int i = 0; i < Hook::kCount; ++i) windowFactories().erase(Hook::idOf(i));
        Popups::TearDown();
    }
};

TEST_F(Popups, OneWaitsItsTurnUnlessItAsksToShowAtOnce) {
    Window* first = WindowController::create(kFirst, false, 1);
    WindowController::create(kSecond);
    WindowController::create(kKept, true);
    EXPECT_THAT(onScreen(), ElementsAre(kFirst, kKept));
    EXPECT_EQ(dimming(), 128);

    // An id that is already open yields the same window, and the new user data is dropped: it
    // still holds 1, not 2. An unknown id gives null.
    EXPECT_EQ(WindowController::create(kFirst, true, 2), first);
    EXPECT_EQ(first->getUserData().valueOr(0), 1);
    EXPECT_EQ(WindowController::create("no_such_pop"), nullptr);

    // The first back closes the popup in front and the second the one behind it. Only then does
    // the queued one get its turn.
    run("wait 1; back; wait 1; back; wait 1");
    EXPECT_THAT(onScreen(), ElementsAre(kSecond));
    run("tap Button_closePopUp; until clear");
    EXPECT_EQ(dimming(), 0);
}

TEST_F(Popups, TheFrontPopupDarkensThePopupsBehindItUntilItCloses) {
    WindowController::create(kFirst);
    EXPECT_THAT(layers(), ElementsAre(kFirst));
    WindowController::create(kKept, true);
    EXPECT_THAT(layers(), ElementsAre(kFirst, "popup_shade", kKept));
    // The priority is set after create() has already shown the popup, and the next popup's arrival
    // sorts it in: -2 sends it behind the two older ones.
    WindowController::create(kSecond, true)->priority = -2;
    WindowController::create("terms_pop", true);
    EXPECT_THAT(layers(), ElementsAre(kSecond, kFirst, kKept, "popup_shade", "terms_pop"));

    run("wait 1; back; wait 1; back; wait 1");
    // Two closes later the shade has moved down with the front and lies between the remaining
    // pair. A single popup has no shade in the layer.
    EXPECT_THAT(layers(), ElementsAre(kSecond, "popup_shade", kFirst));
    run("back; wait 1");
    EXPECT_THAT(layers(), ElementsAre(kSecond));
    run("back; until clear");
    EXPECT_THAT(layers(), IsEmpty());
}

TEST_F(Popups, TheNoticesOfLockedFeaturesNameTheLevelWhoseWinOpensThem) {
    const struct {
        const char* id;
        // Compared as part of the label's text, so the line break in the second case is the one
        // the notice really contains.
        const char* level;
    } cases[] = {{kFirst, "level 5 is won"}, {kSecond, "level 12\nis won"}};
    for (const auto& c : cases) {
        const Window* notice = WindowController::create(c.id, true);
        EXPECT_THAT(notice->findNode<ui::Text>("lbl_text")->getString(), testing::HasSubstr(c.level)) << c.id;
    }
}

TEST_F(Popups, AHigherPriorityIsStackedAbove) {
    // Its priority of 1 keeps it in front although the other popup is shown later and at once.
    WindowController::create(kFirst)->priority = 1;
    WindowController::create(kSecond, true);
    EXPECT_THAT(onScreen(), ElementsAre(kSecond, kFirst));
}

TEST_F(Popups, AClosedPopupLivesToTheEndOfTheFrame) {
    const WeakPtr<Window> popup = WindowController::create(kFirst);
    // Nothing but the controller holds a popup that waits its turn.
    const WeakPtr<Window> waiting = WindowController::create(kSecond);
    WindowController::create(kKept, true);
    // A frame passes in which unheld windows would be destroyed; the waiting popup must outlast it
    // by the controller's hold alone.
    game().step();

    // Found by its id and closed, as the session's notices are, while no caller holds it.
    WindowController::getWindow(kSecond)->close();
    // Closed, but still alive until the frame ends, so code that runs inside the window's own
    // close does not lose the object under it. The same holds for closeAll() below.
    EXPECT_TRUE(waiting);
    WindowController::closeAll();
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
    EXPECT_TRUE(popup);
    game().step();
    EXPECT_FALSE(popup);
    EXPECT_FALSE(waiting);
}

TEST_F(Popups, ClosingAllLeavesAPopupOpenedByAnotherOnesCloseAndSurvivesOneThatClosesTheRest) {
    // On the map, the save popup's own close closes all the others.
    GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true);
    run("until scene GlobalMapScene");
    WindowController::create(kFirst);
    WindowController::create(kSecond, true);
    WindowController::create("save_pop", true);
    // The save popup closes the others while the controller is still going through them, so each
    // entry may already be gone when its turn comes.
    WindowController::closeAll();
    EXPECT_THAT(Driver::popupIds(), IsEmpty());

    // A replay given up offers the level afresh as it closes: that offer is not part of what was open.
    run("level 1");
    WindowController::create(kFirst);
    Window* replay = WindowController::create("level_replay_pop", true);
    // An assertion, since without the replay the close below would have no level to offer and the
    // last check would mean nothing.
    ASSERT_TRUE(replay->callFunction("replay"));
    WindowController::closeAll();
    EXPECT_THAT(Driver::popupIds(), ElementsAre("level_pop"));
}

TEST_F(Hooks, ClosingAllClosesWhatWasOpenOnceEachWhateverTheirClosesOpenOrClose) {
    // From the last: the third opens enough popups that the list grows, and the second closes the first.
    Hook* first = Hook::open(0, true);
    Hook* second = Hook::open(1, true);
    Hook* third = Hook::open(2, true);
    int closes = 0;
    first->closed = [&] { ++closes; };
    second->closed = [&] { first->close(); };
    third->closed = [] {
        for (int i = 3; i < Hook::kCount; ++i) Hook::open(i);
    };
    WindowController::closeAll();
    // The first hook was closed by the second, so the pass must skip it when it gets there; a
    // second close would make this 2.
    EXPECT_EQ(closes, 1);
    std::vector<std::string> opened;
    for (int i = 3; i < Hook::kCount; ++i) opened.push_back(Hook::idOf(i));
    EXPECT_THAT(Driver::popupIds(), testing::ElementsAreArray(opened));
}

TEST_F(Hooks, TheShowPassSurvivesAPopupThatClosesItselfOrOpensOthersAsItShows) {
    Hook::open(0);
    Hook* leaving = Hook::open(1);
    Hook* opening = Hook::open(2);
    // Changing the flag on a waiting popup shows nothing yet. The next create() starts the pass
    // that heeds it.
    leaving->showAtOnce = true;
    leaving->showing = [&] { leaving->close(); };
    WindowController::create(kFirst);
    EXPECT_THAT(onScreen(), ElementsAre("hook_0"));
    // The hook that closed itself as it showed has left the list, while the two that wait their
    // turn are still in it.
    EXPECT_THAT(Driver::popupIds(), ElementsAre("hook_0", "hook_2", kFirst));

    // Enough of them that the list grows under the pass.
    opening->showAtOnce = true;
    opening->showing = [] {
        for (int i = 3; i < Hook::kCount; ++i) Hook::open(i, true);
    };
    // Starts the pass in which hook_2 opens nine more. This popup and the earlier notice only
    // wait, so neither appears among those on the screen.
    WindowController::create(kSecond);
    std::vector<std::string> shown = {"hook_0", "hook_2"};
    for (int i = 3; i < Hook::kCount; ++i) shown.push_back(Hook::idOf(i));
    EXPECT_THAT(onScreen(), testing::ElementsAreArray(shown));
}

TEST_F(Popups, AKeptPopupThatWasClosedWhileHidingOpensAfresh) {
    Window* popup = WindowController::create(kKept);
    run("wait 1");
    // The first call begins the hiding; while it runs, a second one and the close function are
    // both refused with false.
    EXPECT_TRUE(popup->animationHide());
    EXPECT_FALSE(popup->animationHide());
    EXPECT_FALSE(popup->callFunction("closePopUp"));
    WindowController::closeAll();
    run("wait 1");

    // The same object comes back after a closeAll() that cut into its hiding, so nothing of that
    // state may keep it from showing.
    EXPECT_EQ(WindowController::create(kKept), popup);
    run("until popup bank_pop; wait 1");
    EXPECT_THAT(onScreen(), ElementsAre(kKept));
}

TEST_F(Popups, TheBackKeyAsksBeforeQuittingUnlessATutorialForbidsIt) {
    TutorialManager::getInstance()->setStateParam(TUTOR_STATE_NO_BACK_KEY, true);
    run("back");
    // The flag must stop the layer's own quit call as well as the key.
    GameController::getCurrentLayer()->quite(nullptr);
    EXPECT_THAT(Driver::popupIds(), IsEmpty());

    TutorialManager::getInstance()->setStateParam(TUTOR_STATE_NO_BACK_KEY, false);
    run("tap Button_menu; wait 1; back; until popup game_quite_pop");
    // The back key folds the open menu and also asks whether to quit.
    EXPECT_FALSE(GameController::getCurrentLayer()->menuShown);
}

TEST_F(Popups, APopupOrASaveMayArriveAtAnyMomentOfASwitch) {
    for (const SCENE_TYPE target : {SCENE_TYPE::LEVEL, SCENE_TYPE::MAP}) {
        GameController* controller = GameController::getInstance();
        controller->activateScene(target, true,
                                  target == SCENE_TYPE::LEVEL ? ShooterSceneLoadingParams::create() : nullptr);
        // The condition is evaluated again and again until the switch is over, so a popup is
        // opened and closed and a server save applied at every stage of it.
        game().until("the switch", [&] {
            WindowController::create(kFirst, true)->close();
            PlayerData::getInstance()->updateServerSave(R"({"levels":{}, "inventory":{}})");
            return !controller->isSwitching();
        });
        run("wait 0.1");
        WindowController::closeAll();
    }
    EXPECT_EQ(Driver::sceneName(), "GlobalMapScene");
}

TEST_F(Popups, EveryRegisteredPopupBuildsItsLayout) {
    // A running level is needed first, because the level data below is copied from its game.
    run("level 1");
    LevelData level = ShooterScene::getShooterGame()->getLevelData();
    level.infoPopup = "info_frozen";
    level.rewardPopup = "reward_addBalls";
    const Payload marker = LocationsController::getInstance()->getMarkerByLabelId(1, "");
    // Input for the popups that read user data; a popup missing here is built without any. New
    // entries belong here if their layout depends on such data.
    const std::map<std::string, Payload> inputs = {
        {"level_pop", marker},
        {"paywall_pop", marker},
        {"popup_level_intro", level},
        {"popup_level_reward", level},
        {"level_complete_pop", GameProgressInfo{}},
        {"level_complete_with_pearls_pop", GameProgressInfo{}},
        {"buy_booster_pop", sampleUserData("buy_booster_pop")},
        {"buy_bonus_pop", sampleUserData("buy_bonus_pop")},
    };

    // Pins the size of the registry, so adding or removing a popup means changing this number and
    // looking at the inputs above.
    EXPECT_EQ(windowFactories().size(), 57u);
    for (const auto& [id, factory] : windowFactories()) {
        const RefPtr popup = factory(id, true);
        // A factory may decline and return null; such an id is passed over.
        if (!popup) continue;
        EXPECT_EQ(popup->getId(), id);
        // The data has to be set before show(), which builds the panel from it.
        if (inputs.contains(id)) popup->setUserData(inputs.at(id));
        popup->show();
        EXPECT_GT(popup->getPanel()->getChildrenCount(), 0u) << id;
    }
}

}  // namespace
