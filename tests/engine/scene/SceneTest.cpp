/*
 * Checks the node tree, scene changes, actions, easing curves and timers by stepping the game by
 * hand and comparing exact states. Nothing here depends on the clock: steps() counts game steps
 * and wait() takes game seconds, so a test can stop one step before an event and look again one
 * step after. Many tests turn on what survives when a node is paused or removed, and use WeakPtr
 * to see whether it was freed. The three fixture names are one class and serve to group the tests.
 */
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using SceneGraph = EngineTest;
using Actions = EngineTest;
using Timers = EngineTest;

// Turning and scaling leave small rounding errors, so points are compared by distance and not for
// equality.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_LT(actual.distance(expected), 0.01f) << actual << " vs " << expected;
}

}  // namespace

// The anchor is the point (50, 20) of the node and sits at (300, 200). Scaled by 2, the corner (0,
// 0) lies 100 left and 40 below, at (200, 160). Turned clockwise, the middle of the right edge,
// 100 units from the anchor, points straight down to (300, 100).
TEST_F(SceneGraph, ChildrenArePlacedFromTheLowerLeftCornerAndRotationIsClockwise) {
    Node* parent = add(Node::create());
    parent->setContentSize({100, 40});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(300, 200);
    parent->setScale(2);
    expectNear(parent->convertToWorldSpace({0, 0}), {200, 160});
    parent->setRotation(90);
    expectNear(parent->convertToWorldSpace({100, 20}), {300, 100});
    expectNear(parent->convertToNodeSpace({300, 100}), {100, 20});
}

TEST_F(SceneGraph, APushPausesTheOldSceneAndAReplaceCleansItUp) {
    Node* node = add(Node::create());
    // Index 1, because the fixture's scene already has a child of its own.
    EXPECT_EQ(scene->getChildren()[1], node);
    // 60 units in one second is one unit a step, so the position counts the steps in which the
    // node ran.
    node->runAction(act::moveBy(1, {60, 0}));
    steps(9);
    // The push takes effect after one more step of the old scene: nine steps and that one make 10,
    // and the other 29 move nothing.
    director().pushScene(Scene::create());
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 10, 0.01f);

    director().pushScene(scene);
    // One step goes to the change of scene and ten to the action, which resumes at 10 where it
    // stopped.
    steps(11);
    EXPECT_NEAR(node->getPositionX(), 20, 0.01f);

    director().replaceScene(Scene::create());
    steps(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneGraph, CleanUpEndsActionsAndTimersButNotListeners) {
    const RefPtr<Node> node = add(Node::create());
    int ticks = 0;
    int heard = 0;
    node->schedule("tick", {}, [&](float) { ++ticks; });
    const Listener listener = events().listen("e", node, [&](const Event&) { ++heard; });
    // Removal ends the timer for good, so adding the node again brings no ticks. The listener
    // merely falls silent while the node is out of the scene. The RefPtr keeps the node alive in
    // between.
    node->removeFromParent();
    events().dispatch("e");
    EXPECT_EQ(heard, 0);

    add(node.get());
    events().dispatch("e");
    steps(2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(ticks, 0);
}

TEST_F(SceneGraph, PausingANodeLeavesItsChildrenRunning) {
    Node* parent = add(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    for (Node* node : {parent, child}) node->runAction(act::moveBy(0.1f, {5, 0}));
    parent->pause();
    // Twice the length of the move, so the child has surely finished. Its position is relative to
    // the parent, which stayed at 0.
    wait(0.2f);
    EXPECT_EQ(parent->getPositionX(), 0);
    EXPECT_EQ(child->getPositionX(), 5);
}

TEST_F(SceneGraph, AMissingRequiredNodeIsReportedAndStoodInFor) {
    // The call on the result must not crash although no such node exists, and the report has to
    // name what was sought.
    scene->require<ui::Text>("absent")->setString("harmless");
    EXPECT_THAT(reportedProblems(), ElementsAre(testing::HasSubstr("absent")));
}

TEST_F(Actions, TheStepsAfterRemoveSelfStillRunAndThenTheNodeIsFreed) {
    const WeakPtr<Node> node = add(Node::create());
    std::vector<int> calls;
    // A separate action that removal must end. Due at 0.3 s, it falls within the second wait and
    // would put -1 into the list.
    node->runAction(act::callAfter(0.3f, [&] { calls.push_back(-1); }));
    node->runAction(act::sequence(act::delay(0.1f), act::removeSelf(), act::call([&] { calls.push_back(1); }),
                                  act::callAfter(0.5f, [&] { calls.push_back(2); })));
    wait(0.1f);
    EXPECT_THAT(calls, ElementsAre(1));
    // The node has already left the scene, whose own child remains, while the sequence goes on to
    // its last call at 0.6 s.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    wait(0.5f);
    EXPECT_THAT(calls, ElementsAre(1, 2));
    EXPECT_FALSE(node);
}

TEST_F(Actions, ACallbackMayStopItsOwnActionAndRemoveItsNode) {
    const WeakPtr<Node> node = add(Node::create());
    int calls = 0;
    // Left alone this would run about 20 times in the second waited. The callback removes the node
    // that owns the running action, so both must outlive the call and be freed afterwards.
    node->runAction(act::forever(act::callAfter(0.05f, [&] {
        ++calls;
        node->removeFromParent();
    })));
    wait(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node);
}

TEST_F(Actions, ComposedActionsEndWhereTheirPartsSay) {
    Node* node = add(Node::create());
    node->runAction(act::repeat(act::moveBy(0.1f, {10, 0}), 3));
    node->runAction(act::ease(easing::backOut, act::jumpBy(0.25f, {0, 40}, 30, 2)));
    node->runAction(act::thereAndBack(act::spawn(act::scaleBy(0.1f, 4), act::tintBy(0.05f, 0, -255, -255))));
    wait(0.1f);
    EXPECT_FLOAT_EQ(node->getScale(), 4);
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 0}));
    wait(0.2f);
    expectNear(node->getPosition(), {30, 40});
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    EXPECT_EQ(node->getColor(), kWhite);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (const std::string family : {"sine", "quad", "cubic", "expo", "back", "elastic", "bounce"}) {
        for (const char* way : {"In", "Out", "InOut"}) {
            const Easing curve = easing::named(family + way);
            EXPECT_NEAR(curve(0), 0, 1e-3f) << family << way;
            EXPECT_NEAR(curve(1), 1, 1e-3f) << family << way;
            // A straight line would give 0.3 here, so a name that yields no real curve fails too.
            EXPECT_GT(std::abs(curve(0.3f) - 0.3f), 0.01f) << family << way;
        }
    }
}

TEST_F(Timers, AOneSecondTimerDoesNotDriftOverAnHour) {
    int ticks = 0;
    const Timer timer = scheduler().every(1, [&] { ++ticks; });
    // One step short of the hour the last tick must still be due, and the next step must bring it.
    // An error of a single step in 3600 ticks would show.
    steps(3600 * Director::kStepsPerSecond - 1);
    EXPECT_EQ(ticks, 3599);
    steps(1);
    EXPECT_EQ(ticks, 3600);
}

TEST_F(Timers, PostedWorkWaitsForALaterStepAndNothingRunsInTheBackground) {
    int done = 0;
    // The outer work runs in the first step and posts the inner, which must wait for another step.
    // While the animation is stopped five steps leave it waiting, and the first one after the
    // restart runs it.
    scheduler().post([&] { scheduler().post([&] { ++done; }); });
    steps(1);
    director().stopAnimation();
    steps(5);
    EXPECT_EQ(done, 0);
    director().startAnimation();
    steps(1);
    EXPECT_EQ(done, 1);
}
