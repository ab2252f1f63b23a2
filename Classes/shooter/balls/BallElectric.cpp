/*
 * Joins two bubbles by an electric bolt that switches on and off as shots are placed and destroys
 * a flying bubble that crosses it. One of the pair is the master: it finds its partner once the
 * field has been checked, owns the bolt, counts the shots and switches both. Every update redraws
 * the bolt between the two and, while it is on, casts a ray along it. When either bubble goes, the
 * master dissolves the pair.
 */
#include "shooter/balls/BallElectric.h"

#include "data/AudioData.h"
#include "shooter/effects/ClightningBoltNode.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr int kBoltZ = 200;
// The spark that warns of the next switch reaches the bubble's rim.
constexpr float kStubLength = BallItem::kPictureSize / 2 * BallItem::kPictureScale;

}  // namespace

BallElectric* BallElectric::create(int col, int row, int togglePeriod) {
    auto* ball = make<BallElectric>();
    if (!ball->initBall("ball_electric.png", col, row)) return nullptr;
    ball->togglePeriod = togglePeriod;
    ball->prepareAnims();
    ball->scheduleUpdate();

    const auto onBallPlaced = [ball] { ball->onBallPlaced(); };
    ball->listen(shooter_event::kBallPlaced, onBallPlaced, shooter_event::kTakesTheShot);
    ball->listen(shooter_event::kBallCheckComplete, [ball] { ball->onBallCheckComplete(); });
    return ball;
}

void BallElectric::prepareAnims() {
    glowSprite = Sprite::create("ball_electric_on.png");
    glowSprite->setPosition(getAnchorPointInPoints());
    addChild(glowSprite);
}

// Stores only the cell; the bubble in it is looked up at the first completed check of the field.
void BallElectric::setSlaveParams(Cell target) {
    isMaster = true;
    slaveCell = target;
}

void BallElectric::setPlaced(bool value) {
    placed = value;
    if (placed) pinTo(getParent());
}

// Acts on the first check only. A master whose cell holds no electric bubble stops being one and
// gets no bolt.
void BallElectric::onBallCheckComplete() {
    if (std::exchange(hasLookedForSlave, true)) return;

    if (isMaster) slave = dynamic_cast<BallElectric*>(field()->getBallFromField(slaveCell));
    isMaster = slave != nullptr;
    if (isMaster) {
        bolt = fx::ClightningBoltNode::create({}, {});
        bolt->runFlashAction();
        bolt->setVisible(false);
        addChild(bolt);
        slave->bringToFront();
        setActive(true);
    }
    setLocalZOrder(kBoltZ);
}

void BallElectric::onBallPlaced() {
    if (!isMaster || ++placedCount < togglePeriod) return;
    placedCount = 0;
    setActive(!active);
}

// The pointer may outlive the partner's stay on the field, so the partner counts only while the
// grid still has it in its cell.
BallElectric* BallElectric::getSlave() const {
    return slave && field()->getBallFromField(slaveCell) == slave ? slave.get() : nullptr;
}

// The master passes the state on to its partner. A partner that is itself a master is left alone,
// as it keeps its own count.
void BallElectric::setActive(bool on) {
    if (!placed) return;
    active = on;
    glowSprite->setVisible(on);
    if (BallElectric* partner = getSlave(); partner && !partner->isMaster) partner->setActive(on);

    if (rooted && isOnScreen() && field()->isGamePhysicActive()) {
        if (on) setLocalZOrder(kBoltZ);
        AudioData::playSnd(on ? "LightningGeneratorBubbleOn" : "LightningGeneratorBubbleOff");
    }
}

// Switching off comes first, while the partner is still known, so that its glow goes out too.
void BallElectric::breakPair() {
    setActive(false);
    removeChild(bolt);
    bolt.reset();
    slave.reset();
    isMaster = false;
}

void BallElectric::update(float dt) {
    BallItem::update(dt);
    if (!bolt || !rooted || !placed) return;

    const BallElectric* partner = getSlave();
    if (!partner) {
        breakPair();
        return;
    }
    if (!isOnScreen() && !partner->isOnScreen()) {
        bolt->setVisible(false);
        return;
    }

    const Vec2 start = getWorldCenter();
    const Vec2 end = partner->getWorldCenter();
    // With a period of 3, the bolt also shows while off once two shots are counted, as a short
    // stub that warns of the switch at the third.
    bolt->setVisible(active || placedCount >= togglePeriod - 1);
    if (bolt->isVisible()) bolt->setStartAndEnd(start, active ? end : start + (end - start).normalized() * kStubLength);
    if (active) getScene()->getPhysicsWorld()->rayCast(start, end, anyContact);
}

// Bodies other than a vulnerable bubble in flight are passed over with true; a hit returns false.
bool BallElectric::anyContact(PhysicsBody& crossed) {
    auto* shot = dynamic_cast<BallItem*>(crossed.getNode());
    if (!shot || !shot->isFlying() || shot->lost || !shot->canBeDestroyedByElectricLightning()) return true;

    Sprite* flash = createFrameEffect("lightning2_");
    flash->setPosition(shot->getPosition());
    shot->getParent()->addChild(flash);

    // Marked before the event goes out, so that a further contact ignores it. The event makes the
    // destroyed bubble count as a placed shot, for this bolt's period as well.
    shot->lost = true;
    shot->killedByLightning = true;
    shot->setPlaced(false);
    shot->unscheduleUpdate();
    events().dispatch(shooter_event::kBallPlaced, shot);
    AudioData::playSnd("BubbleInLightningGenerator");
    return false;
}

bool BallElectric::onLostRoot(bool physics, bool keepVelocity) {
    stopListening();
    if (active && isMaster) AudioData::playSnd("LightningGeneratorBubbleOff");
    if (bolt) breakPair();
    return BallItem::onLostRoot(physics, keepVelocity);
}
