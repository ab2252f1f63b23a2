/*
 * Checks what the level screen shows and where it lies. The first tests send interface updates or
 * change the combo in a running level, give the animations time and read the nodes back by name.
 * One test follows the frames of a 3D sprite through its named moves. The last two run once for
 * each of three screen sizes and check that the field fits its space and that taps on the bars do
 * not fire the cannon.
 */
#include "Window/WindowController.h"
#include "data/GameData.h"
#include "shooter/scene/AnimatedSprite3D.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/LevelTest.h"

using namespace engine;

namespace {

class LevelHud : public LevelTest {
protected:
    static void update(GameProgressInfo info) { events().dispatch(shooter_event::kUpdateUi, info); }
    static bool shows(const std::string& path) { return Driver::requireNode(path).isVisibleInTree(); }
    // The cast is to a reference, so a node of another type throws and the test fails, instead of
    // reading a wrong value.
    static float barPercent() { return dynamic_cast<ui::LoadingBar&>(Driver::requireNode("progresBar")).getPercent(); }
    std::string text(const std::string& path) { return run("node " + path)["text"].asString(); }

    const Rows plain{"R B G Y R B G Y R B G"};
};

TEST_F(LevelHud, TheScoreFillsTheBarAndLightsItsStarsUntilARestart) {
    open(plain);
    // The bar is full at 9000, so 5400 fills 60 percent of it. The progress of 40 is shown as 11,
    // because it is capped at the 11 bubbles of the row.
    update({.score = 5400, .shotsLeft = 12, .goalProgress = 40});
    run("wait 4");
    EXPECT_EQ(text("score_lbl"), "5400");
    EXPECT_EQ(text("progress_lbl"), "11/11");
    EXPECT_EQ(barPercent(), 60);
    EXPECT_TRUE(shows("progress_delimetr_2/star"));
    EXPECT_FALSE(shows("progress_delimetr_3/star"));

    restart();
    EXPECT_FALSE(shows("progress_delimetr_2/star"));
}

TEST_F(LevelHud, ALevelWithoutAThirdStarKeepsItsBarEmpty) {
    // With a third star at 0 points there is nothing to divide the score by, and the bar has to
    // stay at 0.
    open(plain, R"({"star3": 0})");
    update({.score = 500, .shotsLeft = 12});
    run("wait 1");
    EXPECT_EQ(barPercent(), 0);
}

TEST_F(LevelHud, TheShotCounterWarnsFromFiveShotsUntilTheGoalIsReached) {
    open(plain);
    const struct {
        int shots, goal;
        // The cases run in this order on one counter, so each also tests the change from the one
        // before: 5 shots start the warning, going back to 6 stops it, and with 1 shot left it
        // stops when the goal reaches 11 of 11. While it warns, the counter is drawn larger than
        // its normal size.
        bool warns;
    } cases[] = {{6, 0, false}, {5, 0, true}, {6, 0, false}, {1, 10, true}, {1, 11, false}};
    for (const auto& c : cases) {
        update({.shotsLeft = c.shots, .goalProgress = c.goal});
        run("wait 0.3");
        EXPECT_EQ(Driver::requireNode("StackCounter").getScale() > 1, c.warns) << c.shots << " " << c.goal;
    }
}

TEST_F(LevelHud, TheLastComboStepDoublesTheBarrelsUntilTheComboBreaks) {
    open(plain);
    GameData* config = GameData::getInstance();
    // Taken before the first combo step, as the points for the barrel are doubled later.
    const int single = config->getBarrelPoints(3);
    for (size_t step = 0; step < config->comboSteps.size(); ++step) {
        // Checked before every step, so the effect may appear only after the last one.
        EXPECT_FALSE(shows("double_score_effect"));
        config->incComboStep();
    }
    EXPECT_TRUE(shows("double_score_effect"));
    EXPECT_EQ(text("score3"), std::to_string(2 * single));

    run("wait 5");
    config->resetCombo();
    EXPECT_FALSE(shows("double_score_effect"));
    EXPECT_EQ(text("score3"), std::to_string(single));
}

TEST_F(LevelHud, MovesRunInEitherDirectionAndReplaceEachOther) {
    open(plain);
    const RefPtr<AnimatedSprite3D> cat = AnimatedSprite3D::create("models/Miu_anm.c3b");
    ASSERT_TRUE(cat);
    ShooterScene::getSceneInstance()->addChild(cat);
    // At 30 frames a second, "on" runs forwards for one second, and "back" runs backwards for
    // about as long. "damaged" has three numbers where the others have a start and an end.
    cat->addAnimTimings(Json::object({{"on", "30,60"}, {"back", "60.9,30"}, {"damaged", "1,2,3"}}));
    const auto frameAfter = [&](float seconds) {
        game().wait(seconds);
        return cat->getAnimationTime() * Animation3D::kFramesPerSecond;
    };

    // The delayed move is due after 0.1 seconds, but the play() that follows replaces it. After
    // 0.2 seconds "back" has gone 6 frames down from about 60, to 54; had "on" cut in, the frame
    // would be near 33. Later it rests on its end, 30.
    cat->playDelayed("on", 0.1f);
    cat->play("back", false);
    EXPECT_NEAR(frameAfter(0.2f), 54, 1);
    EXPECT_NEAR(frameAfter(2), 30, 0.01);

    cat->playIdleWithTwoParts("on", "back");
    // "on" takes the first second, so 1.2 seconds is 0.2 into "back", at frame 54. One second
    // later the pair has started over and "on" is 6 frames in, at 36.
    EXPECT_NEAR(frameAfter(1.2f), 54, 1);
    EXPECT_NEAR(frameAfter(1), 36, 1);

    cat->play("damaged", "on");
    // In 1.5 seconds "on" passes 45 frames: once through its 30 and then 15 more, which is frame
    // 45. The margin of 2 leaves "damaged" almost no time before it.
    EXPECT_NEAR(frameAfter(1.5f), 45, 2);
}

class LevelScreens : public LevelTest, public testing::WithParamInterface<Size> {};

TEST_P(LevelScreens, TheFieldFitsTheScreenBelowTheTopBar) {
    options.size = GetParam();
    open({"R B G Y R B G Y R B G"});
    const Size screen = director().getVisibleSize();
    const float wall = screen.height > 1024 ? 0 : 30;
    const float radius = hex::kCellWidth / 2 * ShooterGame::FIELD_SCALE;
    // The field point is the centre of a bubble, so its radius is taken off or added to reach the
    // edge that should touch the wall. The row has 11 columns, 0 to 10.
    EXPECT_NEAR(field().fieldToScreenPoint({0, 0}).x - radius, wall, 0.5);
    EXPECT_NEAR(field().fieldToScreenPoint({10, 0}).x + radius, screen.width - wall, 0.5);
    EXPECT_NEAR(field().fieldToScreenPoint({5, 0}).y + radius, screen.height - 100, 1.5);
}

// Every point of both bars, and the middle of everything that they show, whatever it does when tapped. What plays
// over the field (the combo counters) is not in the way of an aim.
TEST_P(LevelScreens, NoTapOnTheBarsOrWhatTheyHoldFiresTheCannon) {
    options.size = GetParam();
    // The long timer keeps the level from ending during the many taps and waits below.
    open({"R B 8 Y R"}, R"({"mode": "boss", "timer": 900, "boss": {"id": 1, "attack": 0, "in_sphere": 0},
                             "has_bonus": [true, false, true]})");
    std::vector<std::pair<std::string, Vec2>> taps;
    for (const char* bar : {"hud_holder/top", "hud_holder/bottom"}) {
        Node& node = Driver::requireNode(bar);
        const Rect area = node.getNodeToWorldTransform().apply(Rect({}, node.getContentSize()));
        for (float x = area.minX() + 2; x < area.maxX(); x += 24) {
            for (const float y : {area.minY() + 2, area.center().y, area.maxY() - 2}) {
                taps.emplace_back(format("%s at %.0f %.0f", bar, x, y), Vec2(x, y));
            }
        }
        // The points are collected before the first tap, as plain positions, because a tap can
        // change the nodes. The bar itself is left out, having been covered by the grid, and so
        // are nodes scaled down to nothing.
        node.walk([&](Node& child) {
            const bool shown = child.isVisibleInTree() && child.getNodeToWorldTransform().scale() > 0;
            if (shown && child.getContentSize().width > 0 && &child != &node) {
                const Vec2 middle = child.convertToWorldSpace(child.getContentSize().center());
                taps.emplace_back(format("'%s' at %.0f %.0f", child.getName().c_str(), middle.x, middle.y), middle);
            }
        });
    }
    ASSERT_TRUE(Driver::requireNode("timer_lbl").isVisibleInTree());

    for (const auto& [what, point] : taps) {
        // Read again for each point, so that one stray shot is reported for one tap and not for
        // all that follow.
        const int shots = field().getShotsLeft();
        game().tap(point);
        EXPECT_EQ(field().getShotsLeft(), shots) << what;
        // Whatever the tap opened, it closes again.
        run("wait 0.5");
        // Closing one popup can bring up the next, so up to three are closed. The level menu is
        // not among these windows and has a button of its own.
        for (int popups = 0; !WindowController::isEmpty() && popups < 3; ++popups) run("back; wait 0.5");
        if (Driver::requireNode("level_menu").isVisibleInTree()) run("tap Button_closeGameMenu; wait 0.5");
        run("until ready");
    }
    // Without this last shot, a cannon that had stopped working altogether would pass every check
    // above.
    const int shots = field().getShotsLeft();
    game().tap(field().fieldToScreenPoint({0, 3}));
    EXPECT_EQ(field().getShotsLeft(), shots - 1) << "the field still aims";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LevelScreens, testing::Values(Size{768, 1024}, Size{480, 852}, Size{1080, 2400}));

}  // namespace
