/*
 * Switches an electric field on and off with each check of the playing field, and burns shots that
 * land within its reach while it is on. The sprites for the field and the rays are built once and
 * afterwards only shown or hidden. Landing shots are tested against the state that the last switch
 * left behind. An explicit setActive goes through the same switch as a check.
 */
#include "shooter/balls/BallTesla.h"

#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr float kMass = 0.55f;
constexpr float kVelocityLimit = 500.0f;
constexpr int kTeslaZ = 7;
constexpr float kRayDistance = 66.0f;
constexpr char kFieldFrame[] = "lightning_1_1.png";
constexpr char kFieldAnimation[] = "lightning_1_";
constexpr char kRayAnimation[] = "lightning2_";

}  // namespace

BallTesla* BallTesla::create(int col, int row) {
    auto* ball = make<BallTesla>();
    if (!ball->initBall("teslaMedusaBall.png", col, row, 1.0f)) return nullptr;
    // Set directly and not through setPlaced, as there is no parent to pin to yet. Without it the
    // checks would be ignored.
    ball->placed = true;
    ball->prepareAnims();
    ball->listenForLanding([ball](BallItem& shot) { ball->onBallPlaced(shot); });
    ball->listenForChecks([ball] { ball->onBallCheckComplete(); });
    return ball;
}

void BallTesla::initPhysicProp() {
    createDampedBody(kMass, kVelocityLimit);
    // Enabled at once, without waiting for the ball to come into view.
    body->setEnabled(true);
}

void BallTesla::prepareAnims() {
    setLocalZOrder(kTeslaZ);
    fieldSprite = Sprite::create(kFieldFrame);
    fieldSprite->setPosition(getAnchorPointInPoints());
    fieldSprite->setVisible(false);
    addChild(fieldSprite, kTeslaZ);

    for (int side = 0; side < hex::kSides; ++side) {
        Sprite* ray = rays[side] = Sprite::create();
        ray->setScale(kPictureScale);
        ray->setPosition(pointTowards(side, kRayDistance));
        ray->setVisible(false);
        ray->runAction(act::forever(createFrameAnim(kRayAnimation, false)));
        addChild(ray);
    }
}

void BallTesla::setPlaced(bool value) {
    placed = value;
    if (placed) pinTo(getParent());
}

// On a placed ball the result is the opposite of the argument: setActive(false) ends with the
// field on. A ball that is not placed keeps the value as given.
void BallTesla::setActive(bool value) {
    active = value;
    onBallCheckComplete();
}

void BallTesla::onBallCheckComplete() {
    if (!placed) return;
    active = !active;

    fieldSprite->stopAllActions();
    // Back to the first frame, so that the field's animation starts from the same picture each
    // time.
    fieldSprite->setImage(kFieldFrame);
    fieldSprite->setVisible(active);
    if (active) fieldSprite->runAction(act::forever(createFrameAnim(kFieldAnimation, false)));
    for (int side = 0; side < hex::kSides; ++side) {
        // Rays follow the neighbours present at this moment; a bubble that arrives later gets its
        // ray at a later check.
        rays[side]->setVisible(active && field()->hasBallOnField(getNeighbourPos(side)));
    }
    playSoundInView(active ? "TeslaBallElectroFieldOn" : "TeslaBallElectroFieldOff");
}

// Reach is one bubble deep: the target is either a neighbour of this cell or touches an occupied
// neighbour. Bubbles further along a chain do not conduct.
bool BallTesla::reaches(Cell target) const {
    return std::ranges::any_of(hex::neighbours(cell), [target](Cell next) {
        return next == target || (field()->hasBallOnField(next) && hex::areNeighbours(next, target));
    });
}

void BallTesla::onBallPlaced(BallItem& shot) {
    if (!active || !getParent() || !shot.canBeDestroyedByTesla() || !reaches(shot.getGridPos())) return;

    takeAway(shot);
    // Once marked lost, the shot is not pinned again by updatePhysicsJoint.
    shot.lost = true;
    showEffect(kRayAnimation, shot.hex2nodePos(), kPictureScale);
    playSoundInView("TouchingTeslaPowerField");
    playSoundInView("BurningInTeslaPowerField");
    events().dispatch(shooter_event::kBallDisplaced, &shot);
}

bool BallTesla::onLostRoot(bool physics, bool keepVelocity) {
    stopListening();
    // Takes the sprites off the ball, though the members still hold references to them.
    removeAllChildren();
    return BallItem::onLostRoot(physics, keepVelocity);
}
