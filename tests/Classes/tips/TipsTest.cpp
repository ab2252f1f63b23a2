#include <cmath>

#include "shooter/field/ColorCombination.h"
#include "tests/support/LevelTest.h"
#include "tips/RicochetTips.h"
#include "tips/SwapTips.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

/// Where a line laid by the hint ends: its far end, through its own transform.
Vec2 lineTip(const Node& line) { return line.getNodeToParentTransform().apply({line.getContentSize().width, 0}); }

class Tips : public LevelTest {
protected:
    /// A red group of five across the first two rows, all in the hint's view.
    ColorCombination& redGroup() {
        open({"R R R . . . . . . . .", " R R . . . . . . . ."});
        group.emplace(0, COLOR_RED);
        for (const Cell cell : std::initializer_list<Cell>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}})
            group->addBall(ballAt(cell.col, cell.row));
        group->checkVisibleWorld({-1e6f, -1e6f, 2e6f, 2e6f});
        return *group;
    }

    static Vec2 cannon() { return field().convertToWorldSpace(field().getCannonPos()); }

    static Node* part(const TipsBase& tips, const std::string& path) { return tips.getLayout()->findNode(path); }

    /// Whether a hole was moved onto a point of the world, which the overlay does only for the holes it cuts.
    static bool holeAt(const TipsBase& tips, const std::string& name, Vec2 world) {
        const Node* hole = part(tips, "darkness/" + name);
        return hole && worldPosition(*hole).distance(world) < 0.5f;
    }

    static Vec2 worldPosition(const Node& node) { return node.getParent()->convertToWorldSpace(node.getPosition()); }

    /// Whether a hint shows for a red ball in the cannon, where only a ricochet takes it to its group.
    static bool hinted() {
        field().chargeColorBall(COLOR_RED);
        field().activateTipsShot();
        bool found = false;
        director().getRunningScene()->walk([&](Node& node) { found = found || dynamic_cast<TipsBase*>(&node); });
        field().clearRayTrace();
        return found;
    }
    /// A field where only a ricochet takes a red ball to its group.
    static std::string ricochetOnly(std::string_view members = "{}") {
        return levelText({". R R . . . . . . . .", ". Y Y Y . . . . . .", ". . . Y Y"}, members);
    }

    std::optional<ColorCombination> group;
};

}  // namespace

TEST(RicochetTips, LaysItsLineFromTheTenthToTheNinthTenthOfTheWayAtAnyAngle) {
    const struct {
        Vec2 from, to;
    } cases[] = {
        {{100, 100}, {100, 900}},         // straight up
        {{100, 100}, {700, 100}},         // right
        {{600, 700}, {100, 200}},         // down to the left
        {{384, 150}, {84, 750}},          // up to the left
        {{384, 150}, {684, 750}},         // up to the right
        {{300, 100}, {300.0001f, 1100}},  // so nearly vertical that the cosine rounds past 1
        {{10, 10}, {10.5f, 10}},          // half a unit apart
    };
    for (const auto& c : cases) {
        const RefPtr line = Node::create();
        line->setContentSize({240, 28});
        RicochetTips::updateLineTransform(line, c.from, c.to);
        const Vec2 start = c.from + (c.to - c.from) * 0.1f;
        const Vec2 end = c.from + (c.to - c.from) * 0.9f;
        EXPECT_TRUE(std::isfinite(line->getRotation())) << c.from << c.to;
        EXPECT_LT(line->getPosition().distance(start), 0.01f) << c.from << c.to;
        EXPECT_LT(lineTip(*line).distance(end), 0.05f) << c.from << c.to << " ends at " << lineTip(*line);
    }
}

TEST(RicochetTips, ALineOfNoLengthPointsStraightUp) {
    const RefPtr line = Node::create();
    line->setContentSize({240, 28});
    RicochetTips::updateLineTransform(line, {50, 50}, {50, 50});
    EXPECT_FLOAT_EQ(line->getRotation(), -90);
}

TEST_F(Tips, TheHandAndTheWordsStandOnTheSideOfTheWallThatTheShotBouncesOff) {
    const ColorCombination& reds = redGroup();
    const struct {
        float bounceX;
        float handScaleX, textX;
    } cases[] = {
        {-200, -1, RicochetTips::kTextXLeftWall},
        {+200, 1, RicochetTips::kTextXRightWall},
    };
    for (const auto& c : cases) {
        const RefPtr tips = RicochetTips::create();
        const Vec2 target = ballAt(1, 1)->getWorldCenter();
        const Vec2 bounce = cannon() + Vec2(c.bounceX, 300);
        tips->show(target, bounce, cannon(), &reds);
        EXPECT_FLOAT_EQ(part(*tips, "cursore")->getScaleX(), c.handScaleX) << c.bounceX;
        EXPECT_FLOAT_EQ(part(*tips, "text_panel")->getPositionX(), c.textX) << c.bounceX;
        for (const char* shown : {"shot_line_01", "target_place_01", "text_panel"})
            EXPECT_TRUE(part(*tips, shown)->isVisible()) << shown;
        const Node* bouncePlace = part(*tips, "target_place_01");
        EXPECT_LT(worldPosition(*bouncePlace).distance(bounce), 0.5f);
        tips->releaseTutor();
    }
}

TEST_F(Tips, TheStraightHintHasOneLineOneTargetPlaceAndNoWords) {
    const ColorCombination& reds = redGroup();
    const RefPtr tips = RicochetTips::create();
    const Vec2 target = ballAt(1, 1)->getWorldCenter();
    tips->show(target, cannon(), &reds);
    for (const char* hidden : {"shot_line_01", "target_place_01", "text_panel"})
        EXPECT_FALSE(part(*tips, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(part(*tips, "shot_line_00")->isVisible());
    EXPECT_EQ(part(*tips, "cursore")->getScaleX(), target.x < cannon().x ? -1 : 1);
    EXPECT_TRUE(holeAt(*tips, "gun_hole", cannon()));
    tips->releaseTutor();
}

TEST_F(Tips, OnlyTheGroupsBubblesInViewGetHoles) {
    ColorCombination& reds = redGroup();
    // The view ends between the group's second and third columns.
    const float edge = (ballAt(1, 0)->getWorldCenter().x + ballAt(2, 0)->getWorldCenter().x) / 2;
    reds.checkVisibleWorld({-1e6f, -1e6f, edge + 1e6f, 2e6f});
    const RefPtr tips = RicochetTips::create();
    tips->show(ballAt(1, 1)->getWorldCenter(), cannon() + Vec2(200, 300), cannon(), &reds);
    const auto& balls = reds.getBalls();
    for (size_t i = 0; i < balls.size(); ++i) {
        const bool inView = balls[i]->getWorldCenter().x < edge;
        EXPECT_EQ(holeAt(*tips, format("ball_hole_%02zu", i), balls[i]->getWorldCenter()), inView) << i;
    }
    tips->releaseTutor();
}

TEST_F(Tips, ASwapToTheSecondBallOpensOneHoleAndToTheThirdTwo) {
    open({"R R R"});
    for (const int place : {1, 2}) {
        const RefPtr tips = SwapTips::create();
        tips->show(place);
        EXPECT_TRUE(holeAt(*tips, "hole_2", field().getCannonPlace(1)->getWorldPosition())) << place;
        const Node* third = field().getCannonPlace(2);
        EXPECT_EQ(third && holeAt(*tips, "hole_3", third->getWorldPosition()), place == 2) << place;
        tips->releaseTutor();
    }
}

TEST_F(Tips, NoHintShowsWhileATutorialScreenIsUpEvenOneThatWaitsUnseen) {
    overlay.write("levels/012.json", ricochetOnly());
    run("level 12 booster_piranha");
    TutorialManager& tutorials = *TutorialManager::getInstance();
    tutorials.onTutorNotify(TNInfoPopupClose());
    const auto current = [&] { return tutorials.getCurrentTutor() ? tutorials.getCurrentTutor()->getName() : ""; };
    ASSERT_EQ(current(), "piranha_place_tutor");
    EXPECT_FALSE(hinted());
    tutorials.hideCurretTutorial(nullptr);
    ASSERT_EQ(current(), "piranha_charge_tutor");
    EXPECT_FALSE(hinted());
    tutorials.hideCurretTutorial(nullptr);
    tutorials.hideCurretTutorial(nullptr);
    ASSERT_EQ(current(), "");
    EXPECT_TRUE(hinted());
}

// A level that brings a bonus points at its button as it starts, and its field takes no shot until that is tapped: a
// hint to shoot would be a second hand on the screen, pointing elsewhere.
TEST_F(Tips, NoHintShowsWhileALevelPointsAtAButton) {
    overlay.write("levels/008.json", ricochetOnly(R"({"has_bonus": [true, false, false]})"));
    run("level 8");
    ASSERT_TRUE(TutorialController::getInstance()->isActive());
    EXPECT_FALSE(hinted());
    run("tap tap_area; until popup buy_bonus_pop; dismiss; wait 1");
    ASSERT_FALSE(TutorialController::getInstance()->isActive());
    EXPECT_TRUE(hinted());
}
