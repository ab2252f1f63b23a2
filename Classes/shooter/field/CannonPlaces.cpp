/*
 * Shows balls in the places of the cannon and animates them as they enter, leave or change places.
 * The layout's place nodes are hidden and serve as markers for position and scale, while the balls
 * are children of a common layer. The array knows the ball that belongs to each place; a ball on
 * its way out has already left the array but stays in the layer until its action removes it. The
 * move time is shared, so that one ball's exit can be timed against another's entry.
 */
#include "shooter/field/CannonPlaces.h"

#include "shooter/balls/BallItem.h"

using namespace engine;

namespace {
constexpr float kMoveTime = 0.2f;
constexpr float kSeedScale = 0.1f;
}  // namespace

CannonPlaces::CannonPlaces(const Node& layout)
    : layer(layout.require("ball_place")), backOfTwo(layout.require("back_0")), backOfThree(layout.require("back_1")) {
    for (int i = 0; i < kMaxCount; ++i) {
        places[i] = layout.require(format("ball_%i", i));
        places[i]->setVisible(false);
    }
    updateCannon();
}

void CannonPlaces::setCount(int placeCount) {
    count = placeCount;
    updateCannon();
}

void CannonPlaces::updateCannon() {
    backOfTwo->setVisible(count == kUsualCount);
    backOfThree->setVisible(count == kMaxCount);
}

// The limit is the current count, so with two places a ball still held in the third is not
// returned.
BallItem* CannonPlaces::getBall(int index) const { return index >= 0 && index < count ? balls[index].get() : nullptr; }

bool CannonPlaces::isLoading() const { return balls[0] && balls[0]->getNumberOfRunningActions() > 0; }

void CannonPlaces::put(int index, BallItem* ball) {
    remove(index);
    balls[index] = ball;
    ball->setCascadeOpacityEnabled(true);
    ball->setPosition(places[index]->getPosition());
    ball->setScale(places[index]->getScale());
    layer->addChild(ball);
}

void CannonPlaces::grow(int index, BallItem* ball) {
    put(index, ball);
    ball->setScale(kSeedScale);
    ball->runAction(act::scaleTo(kMoveTime, places[index]->getScale()));
}

void CannonPlaces::reveal(int index, BallItem* ball) {
    put(index, ball);
    ball->setOpacity(0);
    // The wait lasts as long as the slide in slideForward, so the real ball appears just as the
    // sliding one is removed.
    ball->runAction(act::sequence(act::delay(kMoveTime), act::fadeIn(0)));
}

void CannonPlaces::replace(int index, BallItem* ball) {
    // Taking the old ball out of the array first keeps the remove inside put from cutting its
    // shrinking short. It shrinks for 0.2 seconds, then the new ball fades in for another 0.2.
    if (const RefPtr old = std::exchange(balls[index], nullptr)) {
        old->runAction(act::sequence(act::scaleTo(kMoveTime, kSeedScale), act::removeSelf()));
    }
    put(index, ball);
    ball->setOpacity(0);
    ball->runAction(act::sequence(act::delay(kMoveTime), act::fadeIn(kMoveTime)));
}

Action* CannonPlaces::glideTo(int index) const {
    return act::spawn(act::moveTo(kMoveTime, places[index]->getPosition()),
                      act::scaleTo(kMoveTime, places[index]->getScale()));
}

void CannonPlaces::slideForward(int index) {
    if (const RefPtr ball = std::exchange(balls[index], nullptr)) {
        // The target is the place before, so the index must be at least 1.
        ball->runAction(act::sequence(glideTo(index - 1), act::removeSelf()));
    }
}

void CannonPlaces::rotate(int ballCount) {
    for (int i = 0; i < ballCount; ++i) {
        BallItem* ball = balls[i];
        if (!ball) continue;
        // A ball may still be moving from an earlier call, so it is put back exactly on its place
        // before it sets off again.
        ball->stopAllActions();
        ball->setOpacity(UINT8_MAX);  // it may have been fading in
        ball->setPosition(places[i]->getPosition());
        ball->setScale(places[i]->getScale());
        // With three balls, 0 glides to place 2, 1 to 0 and 2 to 1. The array is turned to match
        // after the loop, because the loop needs the old places.
        ball->runAction(glideTo((i + ballCount - 1) % ballCount));
    }
    if (ballCount > 1) std::rotate(balls.begin(), balls.begin() + 1, balls.begin() + ballCount);
}

void CannonPlaces::pulse(int index) {
    BallItem* ball = getBall(index);
    if (!ball) return;
    // The scale comes from the place and not from the ball, so repeated pulses do not add up.
    const float scale = places[index]->getScale();
    ball->runAction(act::sequence(act::scaleTo(0.1f, scale * 1.2f), act::delay(0.2f), act::scaleTo(0.1f, scale)));
}

void CannonPlaces::hide(int index) {
    if (balls[index]) balls[index]->setVisible(false);
}

void CannonPlaces::remove(int index) {
    if (const RefPtr ball = std::exchange(balls[index], nullptr)) ball->removeFromParent();
}

void CannonPlaces::clear() {
    balls = {};
    // Emptying the array is not enough, since balls that are sliding or shrinking away live on in
    // the layer. The loop walks its own list because removal changes the layer's.
    for (Node* child : Node::Children(layer->getChildren())) {
        if (dynamic_cast<BallItem*>(child) || child->getTag() == BallItem::TAG_FALLING_BALL) child->removeFromParent();
    }
}
