/*
 * Runs a vulture through three states: idle, eating and flying. A new attack, hop or carry starts
 * only from idle, and each ends in a callback that sets idle again before it asks for the next
 * move. The nest is looked up by the shared index whenever it is needed, so a nest that has gone
 * is simply not found. The grid cell changes at take-off, while the picture is still on its way.
 */
#include "shooter/balls/BallVulture.h"

#include "data/AudioData.h"
#include "shooter/balls/BallVultureNest.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr float kLookScale = 0.9f;
constexpr int kAboveBigBubbleZ = 8;
constexpr int kFlightAction = 1;

constexpr float kSecondsToPeck = 0.3f;
constexpr float kHopSeconds = 0.9f;
constexpr float kCarrySeconds = 1.0f;
constexpr float kFadeSeconds = 0.1f;

// Where it leaves the field to.
constexpr int kLeftExitColumn = -3;
constexpr int kRightExitColumn = 14;
constexpr int kExitRowSpread = 5;

}  // namespace

BallVulture* BallVulture::create(int vIndex, int col, int row) {
    auto* vulture = make<BallVulture>(vIndex);
    vulture->initBall({}, col, row, 1.0f);
    vulture->showLayout("res/balls/vulture/vulture_anim", kLookScale);
    vulture->loopFromRandomFrame("idle");
    vulture->animTimeline->setClipEndCallback("attack", [vulture] { vulture->completeAttack(); });
    vulture->scheduleUpdate();
    vulture->listenForLanding([vulture](BallItem& shot) { vulture->onBallPlaced(shot); });
    return vulture;
}

BallVultureNest* BallVulture::findNest() const { return field()->findVultureNestByVIndex(vIndex); }

void BallVulture::onBallPlaced(BallItem& shot) {
    const Cell at = shot.getGridPos();
    if (!isIdle() || !hex::areNeighbours(cell, at) || !shot.canBeCleaned()) return;

    shot.removed = true;  // it still enters the grid, but does not match
    // The shot may be gone by the time the peck lands, hence the weak pointer and the separate
    // copy of its cell.
    runAction(act::callAfter(kSecondsToPeck, [this, prey = WeakPtr(&shot), at] { attackBall(prey, at); }));
    vultureState = State::Eating;
    animTimeline->play("attack", false);
    AudioData::playSnd("VultureBubbleBreak");
}

void BallVulture::attackBall(BallItem* shot, Cell at) {
    // Eats the shot only if it still occupies the cell where it landed. The event goes out either
    // way.
    if (shot && field()->getBallFromField(at) == shot) {
        showBurst(getParent(), hex::centerOf(at), burstDelay(), shot->getBallColor());
        takeAway(*shot);
        field()->clearBall(shot);
    }
    events().dispatch(shooter_event::kBallDisplaced);
}

void BallVulture::completeAttack() {
    // Must come before the rescue: a vulture that is not idle refuses to take off. Only when there
    // is no loose nest to carry is the nest activated.
    vultureState = State::Idle;
    animTimeline->play("idle", true);
    if (rescueNest()) return;
    if (BallVultureNest* nest = findNest()) events().dispatch(shooter_event::kActivateVultureNest, nest);
}

bool BallVulture::rescueNest() {
    BallVultureNest* nest = findNest();
    if (!nest || nest->rooted) return false;
    field()->replaceVultureNest(nest);
    return true;
}

// Both heights are measured before claimCell changes the vulture's cell. If the bubble left behind
// is at 5 and the one ahead at 3, the results are 6 and 4, and the flight keeps 6. An empty target
// leaves the take-off height as it is.
void BallVulture::showFly(Cell target, bool leave) {
    if (!isIdle()) return;

    // It stays above both the bubble that it leaves and the one that it lands on.
    perchAbove(cell, 1);
    const int takeOffZ = getLocalZOrder();
    perchAbove(target, 1);
    setLocalZOrder(std::max(getLocalZOrder(), takeOffZ));

    claimCell(target);
    fly("fly", target, kHopSeconds, [this, leave] { completeFly(leave); });
}

void BallVulture::completeFly(bool leave) {
    vultureState = State::Idle;
    loopFromRandomFrame("idle");
    // Settles the vulture on the cell that it claimed at take-off.
    setGridPos(cell.col, cell.row);
    perchAbove(cell, 2);
    if (!leave) {
        rescueNest();
        return;
    }
    field()->sendVultureNestAway(findNest(), this);
}

// Flies in two legs. The first goes to the victim's cell with the nest, though the grid already
// lists the vulture at the perch; the second, started on arrival, takes it to that perch.
void BallVulture::showFlyReplaceNest(BallItem& victim, Cell perch) {
    if (!isIdle()) return;

    victim.claimedByVulture = true;
    claimedBall = &victim;
    rooted = true;
    face(cell.col < perch.col);
    claimCell(perch);
    const Cell nestCell = victim.getGridPos();
    fly("fly_away", nestCell, kCarrySeconds, [this, nestCell] { completeFlyReplaceNest(nestCell); });
}

void BallVulture::completeFlyReplaceNest(Cell nestCell) {
    face(false);
    claimedBall.reset();
    if (BallVultureNest* nest = findNest()) {
        // A booster may have taken the claimed bubble meanwhile, or put another in its place.
        BallItem* occupant = field()->getBallFromField(nestCell);
        // The cell is emptied before the nest is put down in it.
        if (occupant) field()->clearBall(occupant);
        nest->putDown(nestCell);
        nest->rooted = occupant != nullptr;  // an empty cell may hang from nothing, so the vulture tries again
    }
    vultureState = State::Idle;
    // The cell has been the perch since take-off, so this is the second leg. It needs the idle
    // state set just above, and after a win it leads on off the field.
    showFly(cell, field()->isGameWinResult());
    field()->updateFieldOffset();
    field()->checkStack();
}

// Moves the vulture's entry in the grid. It is taken out while the cell still holds the old place,
// and the target is tested for a bubble before the vulture is added there, so that it cannot find
// itself.
void BallVulture::claimCell(Cell target) {
    field()->clearBallOnField(this);
    clearPhysicsJoint();
    cell = target;
    if (field()->getBallFromField(target)) layer = kUpperLayer;
    field()->addBallOnField(this, target);
}

void BallVulture::fly(const std::string& clip, Cell target, float seconds, std::function<void()> onArrival) {
    vultureState = State::Flying;
    animTimeline->play(clip, true);
    // Stopping the earlier flight also drops its arrival callback, so an interrupted hop or carry
    // never completes.
    stopActionByTag(kFlightAction);
    runAction(act::sequence(act::moveTo(seconds, hex::centerOf(target)), act::call(std::move(onArrival))),
              kFlightAction);
}

// The unmirrored picture looks left; a negative scale turns it right.
void BallVulture::face(bool right) { animNode->setScaleX(right ? -kLookScale : kLookScale); }

// Leaves the height alone over an empty cell or over the vulture itself. A plain bubble without
// colour gets the fixed height 8, others their own height plus the margin.
void BallVulture::perchAbove(Cell at, int margin) {
    const BallItem* below = field()->getBallFromField(at);
    if (!below || below == this) return;
    const bool isPlaceholder = below->getType() == BALL_PLAIN && !below->hasColor();
    setLocalZOrder(isPlaceholder ? kAboveBigBubbleZ : below->getLocalZOrder() + margin);
}

// A vulture never falls: a call with physics is ignored, and so is a second loss. Otherwise it
// leaves the grid at once and flies away, and the false return comes in every case.
bool BallVulture::onLostRoot(bool physics, bool) {
    if (lost || !getParent() || physics) return false;

    lost = true;
    unscheduleUpdate();
    stopListening();
    clearPhysicsJoint();
    field()->clearBallOnField(this);
    field()->removeBallByType(BALL_VULTURE, this);
    // The flight off the field cancels a carry in progress, so the claim on the bubble has to be
    // released here.
    if (claimedBall) claimedBall->claimedByVulture = false;
    if (BallVultureNest* nest = findNest(); nest && !nest->isVisible()) nest->onLostRoot(false, false);  // in its claws

    const bool toTheRight = random::range(0, 100) >= 50;
    face(toTheRight);
    // Leaves at column 14 or -3, up to five rows from its own: from row 10, somewhere between 5
    // and 15.
    const Cell exit{toTheRight ? kRightExitColumn : kLeftExitColumn,
                    cell.row + random::range(-kExitRowSpread, kExitRowSpread)};
    fly("fly", exit, kHopSeconds, [this] {
        animNode->runAction(act::fadeOut(kFadeSeconds));
        // The ball is cleared only after the fade, about 0.9 + 0.1 = 1 second after the loss.
        runAction(act::callAfter(kFadeSeconds, [this] { clear(); }));
    });
    return false;
}

void BallVulture::clear() { field()->clearBall(this); }
