/*
 * Searches the physics world around the totem in every frame that finds it on screen with shots in
 * play. Flying bubbles within reach get a small impulse towards the totem or away from it and have
 * their flight slowed. The waves and the chip are only decoration, and both stop when the totem is
 * lost.
 */
#include "shooter/balls/BallGravity.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr float kMass = 0.75f;
constexpr float kVelocityLimit = 1000.0f;
constexpr float kWaveSpeed = 0.5f;
constexpr int kFrameWithoutWaves = 191;
constexpr float kChipFrameSeconds = 0.2f;

// The configured force is given in ten-thousandths of the impulse of one frame at 60 a second.
constexpr float kImpulsePerForceAndSecond = 60.0f / 10000.0f;
constexpr float kSlowedSpeed = BallItem::BALL_FLY_SPEED * 0.25f;
constexpr float kSecondsBetweenSounds = 1.2f;

}  // namespace

BallGravity* BallGravity::create(bool positive, int col, int row) {
    auto* ball = make<BallGravity>(positive);
    if (!ball->initBall(ball->chipAnimation() + "1.png", col, row)) return nullptr;
    ball->prepareAnims();
    ball->scheduleUpdate();
    return ball;
}

void BallGravity::initPhysicProp() { createDampedBody(kMass, kVelocityLimit); }

void BallGravity::prepareAnims() {
    setLocalZOrder(kAbovePlainZ);
    showLayout("res/balls/Gravity_wave");
    animTimeline->setTimeSpeed(kWaveSpeed);
    animTimeline->play(positive ? "gravity_plus" : "gravity_minus", true);

    chip = animNode->require<Sprite>("gravity_ball_2_temp_2/gravity_ball_2_temp_2");
    chip->setVisible(true);
    chip->setSpriteFrame(getSpriteFrame());
    Animation pulse = loadAnimation(chipAnimation(), chipAnimation(), false);
    pulse.secondsPerFrame = kChipFrameSeconds;
    chip->runAction(act::forever(act::animate(pulse)));
}

void BallGravity::update(float dt) {
    BallItem::update(dt);
    // Counted down before the early return, so the pause between sounds also runs out while the
    // totem is off screen.
    if (soundCooldown > 0) soundCooldown -= dt;
    if (!isOnScreen() || !field()->areShotsInPlay()) return;

    // The integer division gives 250000 / 90 = 2777. This is only a wide first filter; anyContact
    // applies the real reach.
    const auto side = static_cast<float>(GRAVITY_FORCE / static_cast<int>(kPictureSize));
    const Rect surroundings(convertToWorldSpace({-side / 2, -side / 2}), {side, side});
    getScene()->getPhysicsWorld()->queryRect(surroundings, [this, dt](PhysicsBody& other) {
        anyContact(other, dt);
        return true;
    });
}

void BallGravity::anyContact(PhysicsBody& other, float lastDelta) {
    auto* shot = dynamic_cast<BallItem*>(other.getNode());
    if (!shot || shot == this || !shot->isFlying()) return;
    const Vec2 toTotem = getWorldCenter() - other.getPosition();
    // The default reach is 2.33 * 90 = 209.7. The floor of 45 matters only when MAGIC_CONSTANT is
    // below 0.5, and then no shot is within reach.
    if (std::max(toTotem.length(), kPictureSize / 2) > MAGIC_CONSTANT * kPictureSize) return;

    // Scaling by the frame time keeps the pull independent of the frame rate: 250000 gives 1500 a
    // second, or 25 for a frame of 1/60 second.
    const float strength = static_cast<float>(GRAVITY_FORCE) * kImpulsePerForceAndSecond * lastDelta;
    other.applyImpulse(toTotem.normalized() * (positive ? strength : -strength));
    // The slowed speed is a fixed 2000 * 0.25 = 500, so setting it again each frame does not slow
    // the shot further.
    shot->changeFlySpeed(kSlowedSpeed);
    if (soundCooldown <= 0) {
        AudioData::playSnd(positive ? "GravTotemGravityIsPositive" : "GravTotemGravityIsNegative");
        soundCooldown = kSecondsBetweenSounds;
    }
}

bool BallGravity::onLostRoot(bool physics, bool keepVelocity) {
    animTimeline->gotoFrameAndPause(kFrameWithoutWaves);
    chip->stopAllActions();
    return BallItem::onLostRoot(physics, keepVelocity);
}
