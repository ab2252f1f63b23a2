/*
 * Plays keyframe timelines on loaded layouts and checks poses, callbacks, armature events and
 * damaged input. The fixture writes one layout into the overlay, loads it and attaches a timeline;
 * tests then start a clip, advance by whole steps and read the hand's x position or the recorded
 * calls. At normal speed one step is one timeline frame, so expected values follow directly from
 * the keys.
 */
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The hand's x goes from 100 at frame 0 to 200 at frame 20 and down to 0 at frame 40. The second
// track names a node that isn't in the tree, and the other tracks must play regardless.
constexpr char kLayout[] = R"({
  "root": {"children": [{"type": "panel", "name": "arm", "size": [10, 10], "children": [{"name": "hand"}]}]},
  "timeline": {"length": 40, "clips": {"out": [0, 20], "back": [20, 40]}, "loops": ["back"], "tracks": [
    {"node": "arm/hand", "property": "x", "keys": [[0, 100], [20, 200], [40, 0]]},
    {"node": "absent", "property": "visible", "keys": [[0, false]]}]}})";

class Timelines : public EngineTest {
protected:
    Timelines() {
        overlay.write("wave.layout", kLayout);
        root = add(loadLayout("res/wave"));
        timeline = Timeline::runOn(root, "wave");
    }

    float handX() const { return root->require("hand")->getPositionX(); }

    Node* root;
    RefPtr<Timeline> timeline;
    std::vector<std::string> calls;
};

using Layouts = EngineTest;

}  // namespace

TEST_F(Timelines, AClipShowsItsFirstPoseAtOnceAndHoldsItsLastWhileStillCountingAsAnAction) {
    timeline->play("back", false);
    EXPECT_EQ(handX(), 200);
    timeline->setTimeSpeed(2);
    steps(5);
    // Five steps at double speed are ten frames, from 20 to 30. That is halfway from 200 to 0,
    // hence 100.
    EXPECT_FLOAT_EQ(handX(), 100);
    steps(20);
    EXPECT_EQ(timeline->getCurrentFrame(), 40);
    EXPECT_FALSE(timeline->isPlaying());
    // The clip has ended, but the timeline stays among the node's actions until `stop` is called.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    timeline->stop();
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
}

TEST_F(Timelines, CallbacksFireOncePerPassAndMayReplaceThemselves) {
    timeline->setFrameCallback(10, "mid", [&] { calls.emplace_back("mid"); });
    timeline->setClipEndCallback("out", [&] { calls.emplace_back("out ended"); });
    timeline->setLastFrameCallback([&] {
        // Replaces the callback that is running at this moment, so the timeline must not depend on
        // the old one staying alive during the call.
        timeline->setLastFrameCallback([&] { calls.emplace_back("looped"); });
        timeline->play("back", true);
        calls.emplace_back("last");
    });
    timeline->play("out", false);
    // "out" takes 20 steps and the other 40 cover "back" twice, hence two "looped". "mid" comes
    // once because "back" runs from 20 to 40 and doesn't pass frame 10.
    steps(60);
    EXPECT_THAT(calls, ElementsAre("mid", "out ended", "last", "looped", "looped"));
}

TEST_F(Timelines, AnUnknownClipChangesNothing) {
    timeline->play("out", true);
    timeline->play("nonsense", false);
    steps(10);
    // "out" was not disturbed: ten steps bring it to frame 10, halfway between 100 and 200.
    EXPECT_FLOAT_EQ(handX(), 150);
    EXPECT_THAT(reportedProblems(), ElementsAre(HasSubstr("nonsense")));
}

TEST_F(Timelines, AnArmatureReportsItsMovementsAndRepeatsThoseMarkedAsLoops) {
    Armature* armature = add(Armature::create("wave.layout"));
    std::vector<Armature::MovementEvent> heard;
    armature->setMovementEventCallback([&](auto event, const std::string&) { heard.push_back(event); });
    armature->play("out");
    steps(45);
    armature->play("back");
    // `play` is given no loop flag here. "back" repeats because the layout lists it under "loops",
    // and 45 steps hold two full passes of 20 frames.
    steps(45);
    using enum Armature::MovementEvent;
    EXPECT_THAT(heard, ElementsAre(Start, Complete, Start, LoopComplete, LoopComplete));
}

TEST_F(Layouts, DamagedFilesAreReportedByNameAndNeverCrash) {
    overlay.write("cut.layout", std::string(kLayout, 50));
    // This is well-formed JSON with wrong types and ranges, such as a clip that ends before it
    // starts. It is still loaded, played and stepped.
    overlay.write("wrong.layout",
                  R"({"root": {"type": "button", "size": "big", "children": [7, {"type": "text", "fontSize": -1}]},
                                      "timeline": {"length": -4, "clips": {"a": [9, 2]}, "tracks": [{"property": "pos", "keys": [3]}]}})");
    // A layout that includes itself; loading it has to come to an end.
    overlay.write("self.layout", R"({"root": {"children": [{"type": "layout", "file": "self"}]}})");
    EXPECT_EQ(loadLayout("cut"), nullptr);
    EXPECT_THAT(reportedProblems(), ElementsAre(HasSubstr("cut.layout")));
    Timeline::runOn(add(loadLayout("wrong")), "wrong")->play("a", true);
    add(loadLayout("self"));
    steps(3);
}
