// A bubble as a body: pinned to the field, where it only wobbles, or falling.
#include "shooter/balls/BallItem.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

// A shared negative group turns off collisions inside that group.
constexpr int kBubbleGroup = -2;  // bubbles pass through each other
constexpr uint32_t kContactMask = 0xFFF;
constexpr float kBodyInset = 4;
constexpr float kPinForce = 200;
constexpr float kPinnedSpeedLimit = 200;
constexpr float kFallingSpeedLimit = 1200;
constexpr float kMaxTumble = 10;
constexpr float kStandingDistance = 5;

}  // namespace

void BallItem::initPhysicProp() {
    createBody({});
    // In boss mode update() also turns the bubble to the world's rotation, so it has to run even
    // for a bubble that is not in flight.
    if (field() && field()->isBossMode()) scheduleUpdate();
}

// Makes a fresh body and leaves it inert: it has no gravity, is disabled and is not yet set on the
// node. attachBody and activatePhysic finish the job later. The old body loses its joints and
// leaves the node first, so no pin goes on holding a body that has been replaced.
void BallItem::createBody(const BodyTraits& traits) {
    if (body) body->removeAllJoints();
    if (getPhysicsBody()) setPhysicsBody(nullptr);
    body = PhysicsBody::createCircle(BALL_DIAM / 2 - kBodyInset, {1.0f, traits.restitution, traits.friction});
    body->setMass(traits.mass);
    body->setGroup(kBubbleGroup);
    body->setGravityEnable(false);
    body->setVelocityLimit(traits.velocityLimit);
    body->setLinearDamping(traits.linearDamping);
    body->setAngularDamping(traits.angularDamping);
    body->setContactTestBitmask(kContactMask);
    body->setEnabled(false);
}

void BallItem::attachBody() {
    if (body && getPhysicsBody() != body) setPhysicsBody(body);
}

// A body joins the world when its bubble first comes into view, so the rest of a long field costs nothing.
void BallItem::visit(Renderer& renderer, const Affine& parentToWorld) {
    Sprite::visit(renderer, parentToWorld);
    if (isInsideBounds() && field() && field()->isGamePhysicActive()) activatePhysic(true);
}

// Switching off only disables the body; its joint stays. Switching on also puts the first joint
// into the scene's physics world, once, because pinTo creates the pin without adding it there.
void BallItem::activatePhysic(bool on) {
    if (!body) return;
    if (body->isEnabled() != on) body->setEnabled(on);
    if (!on || body->getJoints().empty() || body->getJoints().front()->isInWorld()) return;
    attachBody();
    if (const Scene* scene = getScene()) scene->getPhysicsWorld()->addJoint(body->getJoints().front());
}

// Does nothing while the body still has a joint, so a bubble never gets a second pin. The anchor
// point comes from the current position, which must therefore be set before the call.
void BallItem::pinTo(Node* anchor) {
    if (!body || !body->getJoints().empty() || !anchor || !anchor->getPhysicsBody()) return;
    PhysicsJoint::createPin(body, anchor->getPhysicsBody(), {}, getPosition() * ShooterGame::FIELD_SCALE, kPinForce);
    body->setVelocity({});
    body->setVelocityLimit(kPinnedSpeedLimit);
}

// Pins a bubble anew after it has moved. The old joint must go first, or pinTo would return at
// once. A bubble that had no pin gets none here, and a lost one is left loose.
void BallItem::updatePhysicsJoint() {
    if (!body || body->getJoints().empty()) return;
    body->removeAllJoints();
    if (!lost) pinTo(getParent());
}

void BallItem::clearPhysicsJoint() {
    if (body) body->removeAllJoints();
}

// The holder's body would otherwise keep the pin of every bubble that has ever hung from it.
void BallItem::cleanup() {
    clearPhysicsJoint();
    Sprite::cleanup();
}

// Pushes the bubble away from the source, more weakly with distance: at distance 0 the whole
// offset is the impulse, at distance 3 a quarter of it. A body already at maxSpeed is left alone,
// so repeated nudges do not add up without end.
void BallItem::nudge(const BallItem* source, int distance, float maxSpeed) {
    if (!source || !getPhysicsBody() || !getParent() || body->getVelocity().length() >= maxSpeed) return;
    body->applyImpulse((getWorldCenter() - source->getWorldCenter()) / static_cast<float>(distance + 1));
}

void BallItem::kickUpwards() {
    // Half a turn, from 0 to pi, keeps the vertical part of the kick from pointing down.
    const float angle = random::unit48() * kPi;
    body->applyImpulse(Vec2::forAngle(angle) * static_cast<float>(random::range(100, 200)));
}

// The pin goes first, since a body still held by it could not drop. The speed limit is raised from
// the pinned one before any velocity or impulse is given.
void BallItem::startFalling(bool keepVelocity) {
    clearPhysicsJoint();
    if (!wasCurrentShot && field()) field()->obtainFallingBall(this);
    attachBody();
    body->setDynamic(true);
    body->setEnabled(true);
    body->setGravityEnable(true);
    body->setVelocityLimit(kFallingSpeedLimit);
    if (keepVelocity) {
        // The flight has just turned the direction upwards, as at a wall.
        const float step = std::min(flySpeed * Director::kStep, flight::kMaxStep);
        // Flips y to point down again and uses the direction for its heading only: (3, 4) becomes
        // (0.6, -0.8). The speed comes from the capped step, so a step of 10 gives 500.
        body->setVelocity(Vec2(direction.x, -direction.y).normalized() * (50 * step));
    } else {
        body->setAngularVelocity((2 * random::unit48() - 1) * kMaxTumble);
        kickUpwards();
    }
    schedule("checkOnField", {.interval = 1.0f, .delay = 0.5f}, [this](float dt) { checkOnField(dt); });
}

void BallItem::checkOnField(float) {
    // exchange stores the new position and returns the old one, so this is the distance covered
    // since the last check. A bubble that moved 3 units is reported as standing, one that moved 5
    // is not.
    const float moved = std::exchange(lastCheckPos, getPosition()).distance(getPosition());
    if (field()) field()->checkFlyingBall(this, moved < kStandingDistance);
}
