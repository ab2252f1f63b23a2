/*
 * Gives special balls their layouts, timelines and event subscriptions. Subscriptions collect in
 * one list and end together when it is cleared. showLayout() has to run before
 * loopFromRandomFrame(), which uses the timeline it creates. Effects are added to the parent
 * instead of the ball, so they play on after the ball is gone.
 */
#include "shooter/balls/SpecialBall.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

void SpecialBall::cleanup() {
    stopListening();
    BallItem::cleanup();
}

void SpecialBall::listen(std::string_view event, std::function<void()> callback, int priority) {
    listeners.push_back(events().listen(event, std::move(callback), priority));
}

void SpecialBall::listen(std::string_view event, EventDispatcher::Callback callback, int priority) {
    listeners.push_back(events().listen(event, std::move(callback), priority));
}

void SpecialBall::listenForLanding(std::function<void(BallItem&)> callback) {
    auto onPlaced = [callback = std::move(callback)](const Event& event) {
        BallItem* shot = event.get<BallItem>();
        // takeAway() raises removed and clears placed, so once one listener has taken a shot,
        // those called later for the same event pass over it.
        if (shot && shot->isPlaced() && !shot->removed) callback(*shot);
    };
    listen(shooter_event::kBallPlaced, onPlaced, shooter_event::kTakesTheShot);
}

void SpecialBall::listenForChecks(const std::function<void()>& callback) {
    listen(shooter_event::kBallCheckComplete, callback);
    listen(shooter_event::kCannonBallCheckComplete, callback);
}

void SpecialBall::send(std::string_view event) { events().dispatch(event, this); }

void SpecialBall::showLayout(const std::string& file, float scale) {
    removeChild(animNode);
    animNode = loadLayoutOrEmpty(file);
    animTimeline = Timeline::runOn(animNode, file);
    animNode->setPosition(getAnchorPointInPoints());
    animNode->setScale(scale);
    addChild(animNode);
}

void SpecialBall::loopFromRandomFrame(const std::string& clip) {
    animTimeline->play(clip, true);
    const auto [first, last] = animTimeline->getClip(clip);
    animTimeline->setCurrentFrame(random::range(first, last));
}

void SpecialBall::showEffect(const std::string& animation, Vec2 position, float scale, bool twoDigits) {
    if (!getParent()) return;
    Sprite* effect = createFrameEffect(animation, twoDigits);
    effect->setPosition(position);
    effect->setScale(scale);
    getParent()->addChild(effect, kEffectZ);
}

void SpecialBall::showEffectThen(const std::string& animation, float scale, std::function<void()> callback) {
    // The effect can outlive the ball, so the callback holds it weakly and also checks lost, which
    // is set while the object may still exist.
    auto unlessGone = [self = WeakPtr(this), callback = std::move(callback)] {
        if (self && !self->lost) callback();
    };
    Sprite* effect = Sprite::create();
    effect->setPosition(getPosition());
    effect->setScale(scale);
    effect->runAction(act::sequence(createFrameAnim(animation, false), act::removeSelf(), act::call(unlessGone)));
    getParent()->addChild(effect, kEffectZ);
}

void SpecialBall::playSoundInView(const std::string& sound) const {
    if (getParent() && field()->canBallUseSounds(this)) AudioData::playSnd(sound);
}

void SpecialBall::bringToFront() {
    // With 12 children in the parent, the ball gets z 11.
    if (getParent()) setLocalZOrder(static_cast<int>(getParent()->getChildrenCount()) - 1);
}

Vec2 SpecialBall::pointTowards(int side, float distance) const {
    // Side 0 points along the positive x axis and each further side turns by -60 degrees, so side
    // 2 lies at -120.
    return getContentSize().center() +
           Vec2::forAngle(-toRadians(kDegreesPerSide * static_cast<float>(side))) * distance;
}

void SpecialBall::takeAway(BallItem& shot) {
    // Raised before touch(), so that whatever the touch sets off already finds the shot taken.
    shot.removed = true;
    shot.touch(shot.getBallColor(), nullptr, 0);
    shot.setPlaced(false);
}

void SpecialBall::createDampedBody(float mass, float velocityLimit) {
    createBody({.restitution = 1.0f,
                .friction = 0.3f,
                .mass = mass,
                .velocityLimit = velocityLimit,
                .linearDamping = 0.1f,
                .angularDamping = 0.2f});
    attachBody();
}
