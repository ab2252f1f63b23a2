/*
 * Slides an octopus between its place and a point above the screen, and keeps its kind, its hit
 * count and its physics body in step with that. Showing ends in activate, which switches the body
 * on; hiding switches it off at once and ends in reset. A cloning octopus answers hits with an
 * event that asks for clones, until its hits or its timer run out and it turns plain. The scoring
 * steps are kept on the bubble, not here.
 */
#include "shooter/field/OctopusSprite.h"

#include "data/AudioData.h"
#include "shooter/ShooterEvents.h"
#include "shooter/balls/BallItem.h"
#include "shooter/field/BorderTag.h"

using namespace engine;

namespace {

constexpr float kScale = 0.8f;
constexpr float kSlideTime = 0.4f;
constexpr float kAtHome = 5;
constexpr float kBodyRadius = 12;
constexpr uint32_t kContactMask = 0x0F0;
constexpr int kLeaveTimerTag = 42;
constexpr int kHighestStepSound = 5;

Vec2 aboveTheScreen() { return {0, director().getVisibleSize().height}; }

}  // namespace

OctopusSprite* OctopusSprite::create(int index, Node* place) {
    OctopusSprite* octopus = make<OctopusSprite>(index);
    octopus->setScale(kScale);
    octopus->prepareAnims();
    octopus->reset(false);
    place->addChild(octopus, 0, TAG_OCTOPUS);
    return octopus;
}

void OctopusSprite::prepareAnims() {
    armature = Armature::create("OctopusAnims.ExportJson");
    addChild(armature);
}

// Plain uses animation 2, rich 1 and cloning 3; a type outside the enum makes at throw.
int OctopusSprite::getFrameIndex(OCTOPUS_TYPE type) { return std::array{2, 1, 3}.at(type); }

void OctopusSprite::playBounce() { armature->play(format("octopus%i", getFrameIndex(type)), false); }

void OctopusSprite::unhit() {
    // Playing selects the animation of the current kind, and stopping at frame 0 leaves its still
    // picture. The type therefore has to be set before this is called.
    playBounce();
    armature->gotoAndPause(0);
}

void OctopusSprite::showPuff() { addChild(BallItem::getDissapearEffect(1, 0)); }

void OctopusSprite::setCurrentType(OCTOPUS_TYPE newType) {
    type = newType;
    data = GameData::getInstance()->getOctopusData(type);
    hits = 0;
    unhit();
}

void OctopusSprite::reset(bool showSmoke) {
    // With smoke the octopus ends up visible and plain, even if it was hidden before; the puff
    // itself appears only if there was something to see.
    if (isVisible() && showSmoke) showPuff();
    setVisible(showSmoke);
    setCurrentType(OCTOPUS_PLAIN);
    stopActionByTag(kLeaveTimerTag);
}

bool OctopusSprite::show(OCTOPUS_TYPE newType, Vec2 from) {
    const bool changes = newType != type;
    if (changes) setCurrentType(newType);
    // A zero vector stands for the default start above the screen. When the octopus is already
    // home the kind still changes, in a puff, though the result is false.
    if (show(from == Vec2() ? aboveTheScreen() : from)) return true;
    if (changes) showPuff();
    return false;
}

bool OctopusSprite::show(Vec2 from) {
    // Being near the place is not enough, because reset can hide an octopus without moving it.
    if (isVisible() && getPosition().length() <= kAtHome) return false;
    // Also cancels a departure under way, whose last step would hide the octopus again, and a
    // pending leave timer.
    stopAllActions();
    setPosition(from);
    setVisible(true);
    hits = 0;
    runAction(act::sequence(act::moveTo(kSlideTime, {}), act::call([this] { activate(); })));
    AudioData::playSnd(format("OctopusAppearance%i", type));
    return true;
}

void OctopusSprite::hide() {
    stopAllActions();
    // Off before the slide, so that bubbles no longer bounce on an octopus that is leaving.
    if (getPhysicsBody()) getPhysicsBody()->setEnabled(false);
    hits = 0;
    if (!isVisible()) {
        reset(false);
        return;
    }
    runAction(act::sequence(act::moveTo(kSlideTime, aboveTheScreen()), act::call([this] { reset(false); })));
    AudioData::playSnd("OctopusDisappearance");
}

void OctopusSprite::activate() {
    if (!getPhysicsBody()) {
        PhysicsBody* body = PhysicsBody::createCircle(kBodyRadius, {.density = 1, .restitution = 1, .friction = 0.2f});
        body->setDynamic(false);
        body->setContactTestBitmask(kContactMask);
        setPhysicsBody(body);
    }
    getPhysicsBody()->setEnabled(true);
}

void OctopusSprite::hit(const BallItem* ball) {
    playBounce();
    ++hits;
    if (type != OCTOPUS_CLONING) return;
    events().dispatch(shooter_event::kBallCloneNeeded,
                      CloneRequest{ball->getBallColor(), getWorldPosition(), data.duplicates});
    // Tested after the clones are requested, so the last permitted hit still yields some. A limit
    // of 0 means none. The timer starts on the first hit only, and later hits do not extend it.
    if (data.max_hits > 0 && hits >= data.max_hits) {
        reset(true);
    } else if (hits == 1 && data.timer > 0) {
        runAction(act::callAfter(data.timer, [this] { reset(true); }), kLeaveTimerTag);
    }
}

int OctopusSprite::getPointsForBall(BallItem* ball) {
    // The key joins place and kind, so octopus 2 counts plain bounces under 20 and cloning ones
    // under 22. The reference writes the step back to the bubble. From 0, with 3 steps of 100
    // points, bounces score 100, 200, 300 and then 100 again.
    int& step = ball->bounceSteps[10 * index + type];
    step = step < data.steps ? step + 1 : 1;
    playStepSound(step);
    return step * data.points;
}

void OctopusSprite::playStepSound(int step) {
    AudioData::playSnd(format("BouncingOffAnOctopus%i", std::min(step, kHighestStepSound)));
    if (step >= kHighestStepSound) AudioData::playSnd("BouncingOffAnOctopus_amb");
}
