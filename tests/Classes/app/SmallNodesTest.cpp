/*
 * Checks a counting text, a label made of digit nodes and a node that follows another by reading
 * back their text or positions, with wait passing the time that gradual changes need.
 */
#include "app/AnimateText.h"
#include "app/SpriteBatchLabel.h"
#include "app/TrackingNode.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using SmallNodes = EngineTest;

TEST_F(SmallNodes, ACounterRunsToLargeChangesAndJumpsToSmallOnes) {
    ui::Text* text = add(ui::Text::create());
    text->setName("coins");
    AnimateText* counter = AnimateText::create(text);
    EXPECT_EQ(scene->findNode("coins/count"), text);

    counter->setCount(2, true);
    EXPECT_EQ(text->getString(), "2");
    // The count must be under half way after 0.25 s and finished by 0.55 s. A float would round
    // 100000001 to 100000000, so the end must be exact.
    counter->setCount(100'000'001, true);
    wait(0.25f);
    EXPECT_THAT(parseInt(text->getString()), testing::AllOf(testing::Gt(2), testing::Lt(50'000'000)));
    wait(0.3f);
    EXPECT_EQ(text->getString(), "100000001");
}

TEST_F(SmallNodes, DigitsAreCentredByTheirAdvances) {
    SpriteBatchLabel* label = SpriteBatchLabel::create(nullptr);
    // ElementsAre accepts exactly four children, so a leftover 9 would fail.
    label->setText("9");
    label->setText("1234");
    std::vector<float> places;
    for (const Node* digit : label->getChildren()) places.push_back(digit->getPositionX());
    EXPECT_THAT(places, testing::ElementsAre(-54.5f, -33.5f, -5.5f, 21.5f));
}

TEST_F(SmallNodes, ATrackerCopiesItsTargetsMovementUntilStopped) {
    Node* target = add(Node::create());
    TrackingNode* tracker = add(TrackingNode::create());
    target->setPosition(100, 100);
    tracker->StartFollowTarget(target);
    // Only movement since the start counts: 100 to 130 gives 30, not 130.
    target->setPositionX(130);
    wait(0.3f);
    EXPECT_NEAR(tracker->getPositionX(), 30, 0.01f);

    tracker->StopFollowTarget();
    target->setPositionX(0);
    wait(0.3f);
    EXPECT_NEAR(tracker->getPositionX(), 30, 0.01f);
}

}  // namespace
