/*
 * Pairs a nest with the vulture of the same vIndex, looked up through the field each time instead
 * of kept as a pointer. A placed ball makes an active nest send an activation event, a near shot
 * puts the vulture in the drop queue, and the loss of its root removes the nest. pickUp() takes
 * the nest off the grid and hides it, and putDown() must follow to bring it back.
 */
#include "shooter/balls/BallVultureNest.h"

#include "data/AudioData.h"
#include "shooter/balls/BallVulture.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr float kLookScale = 0.9f;
constexpr char kAppearanceClip[] = "nest_appearence";

}  // namespace

BallVultureNest* BallVultureNest::create(int vIndex, int col, int row) {
    auto* nest = make<BallVultureNest>(vIndex);
    nest->initBall({}, col, row, 1.0f);
    nest->showLayout("res/balls/vulture/vulture_nest_anim", kLookScale);
    nest->loopFromRandomFrame("idle");
    // Brings the nest back to Idle after putDown(); without it isIdle() would stay false.
    nest->animTimeline->setClipEndCallback(kAppearanceClip, [nest] { nest->showAnimation(VULTURE_NEST_STATE::Idle); });
    nest->scheduleUpdate();

    const auto onBallPlaced = [nest] { nest->onBallPlaced(); };
    nest->listen(shooter_event::kBallPlaced, onBallPlaced, shooter_event::kNestsAfterMatch);
    return nest;
}

void BallVultureNest::onBallPlaced() {
    const BallVulture* vulture = field()->findVultureByVIndex(vIndex);
    // A nest whose vulture is not found still sends the event; only a vulture that is eating holds
    // it back.
    if (queuedForDrop || !checkActive() || (vulture && vulture->isEating())) return;
    send(shooter_event::kActivateVultureNest);
}

void BallVultureNest::showAnimation(VULTURE_NEST_STATE state) {
    nestState = state;
    // nestState has to change first, because isIdle() picks both the clip and whether it loops.
    animTimeline->play(isIdle() ? "idle" : kAppearanceClip, isIdle());
}

void BallVultureNest::pickUp() {
    field()->clearBallOnField(this);
    rooted = true;
    clearPhysicsJoint();
    setVisible(false);
}

void BallVultureNest::putDown(Cell target) {
    setGridPos(target.col, target.row);
    setVisible(true);
    AudioData::playSnd("VultureNestAppear");
    showAnimation(VULTURE_NEST_STATE::Appearance);
    field()->addBallOnField(this, target);
}

bool BallVultureNest::touch(COLOR_BALLS, const BallItem*, int distance) {
    if (lost || distance > kNextToShot) return false;

    touched = true;
    AudioData::playSnd("VultureNestBreak");
    send(shooter_event::kBallDisplaced);
    if (BallVulture* vulture = field()->findVultureByVIndex(vIndex)) {
        // Set before queuing, so that the vulture already counts as cleanable when the queue
        // receives it.
        vulture->setCanBeCleaned(true);
        field()->addDropBallsToQueue({vulture}, false, nullptr);
    }
    field()->setKeepCombo(true);
    return false;
}

bool BallVultureNest::onLostRoot(bool, bool) {
    if (lost || !getParent()) return false;

    // Set at once, so that a second call during the burst delay changes nothing.
    lost = true;
    unscheduleUpdate();
    stopListening();
    clearPhysicsJoint();
    field()->clearBallOnField(this);
    field()->removeBallByType(BALL_VULTURE_NEST, this);
    runAction(act::callAfter(burstDelay(), [this] { clear(); }));
    return false;
}

void BallVultureNest::clear() { field()->clearBall(this); }
