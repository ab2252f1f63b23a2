// The balls that a ghost takes from the cannon, and their way back when it bursts.
#include "app/TrackingNode.h"
#include "data/AudioData.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

// The curve and the sway share this time: four legs of half a second fill the two seconds, so the
// ball is back in the middle of its carrier as the curve ends.
constexpr float kFlightTime = 2.0f;
constexpr float kGunAngle = 0;

/// The node that flies, with the ball swaying inside it.
TrackingNode* createCarrier(BallItem* ball, Node* parent, Vec2 position, float scale) {
    constexpr float kSway = 200;
    constexpr float kSwayTime = kFlightTime / 4;
    ball->setTag(BallItem::TAG_FALLING_BALL);
    ball->setPosition({});
    ball->setScale(1);  // the carrier has the scale of the cannon place
    ball->runAction(
        act::ease(easing::sineIn, act::sequence(act::moveTo(kSwayTime, {kSway, 0}), act::moveTo(kSwayTime, {}),
                                                act::moveTo(kSwayTime, {-kSway, 0}), act::moveTo(kSwayTime, {}))));
    TrackingNode* carrier = TrackingNode::create();
    // Without this the fades that run on the carrier would not reach the ball inside it.
    carrier->setCascadeOpacityEnabled(true);
    carrier->setPosition(position);
    carrier->setScale(scale);
    carrier->addChild(ball);
    parent->addChild(carrier, 0, BallItem::TAG_FALLING_BALL);
    return carrier;
}

// The first control point is the start itself and the second lies level with it, below or above
// the end. From (0, 0) to (100, 300) the bend is at (100, 0), so the ball sets off sideways and
// arrives vertically.
Action* curveBetween(Vec2 start, Vec2 end) { return act::bezierTo(kFlightTime, start, {end.x, start.y}, end); }

void showArrival(Node* parent, Vec2 position) {
    constexpr char kLayout[] = "res/ui/Thirdball_appearance_effect";
    Node* effect = loadLayoutOrEmpty(kLayout);
    effect->setPosition(position);
    effect->setScale(0.2f);
    parent->addChild(effect);
    Timeline* timeline = Timeline::runOn(effect, kLayout);
    timeline->setLastFrameCallback([effect] { effect->removeFromParent(); });
    timeline->play("complete_effect", false);
}

}  // namespace

void ShooterGame::catchEmmiterBallTo(BallGhost* ghost) {
    // Begins at the last place that still holds a shot and goes back to the nearest ordinary one.
    // With three places and two shots left it tries 1, then 0. No shots, or none that is ordinary,
    // ends at -1 and the ghost is reset.
    int place = std::min(cannon.getCount(), shotsLeft) - 1;
    while (place >= 0 && !queue.getIndex(place).isOrdinary()) --place;
    if (place < 0) {
        ghost->resetStateFull();
        return;
    }
    const Node* from = cannon.getPlace(place);
    // The colour has to be read before the queue drops this entry.
    flyToGhost(ghost, queue.getIndex(place).color, from->getPosition(), from->getScale());
    if (--shotsLeft == 0) {
        updateStack();
    } else {
        queue.remove(place);
        updateCannonBallsByIndex(place);
    }
    dispatchEmiterUpdate(kGunAngle, shotsLeft);
    // The ghost may have taken the last shot, so the result is checked once the count and the
    // queue agree.
    checkWin();
}

void ShooterGame::flyToGhost(BallGhost* ghost, COLOR_BALLS color, Vec2 start, float scale) {
    BallItem* ball = createShot({color, BALL_PLAIN});
    TrackingNode* carrier = createCarrier(ball, cannon.getLayer(), start, scale);
    carrier->StartFollowTarget(ghost);
    // Kept until the ball arrives, so that pushEmmiterBallsFrom can give the colour back if the
    // ghost bursts in the meantime.
    swallow = Swallow{ghost, carrier, color};
    ghostAnimating = true;

    const Vec2 end = cannon.getLayer()->convertToNodeSpace(ghost->getWorldCenter());
    // The ghost is held weakly because it may be gone when the ball arrives; then nobody catches
    // it and the carrier fades out.
    const auto arrive = [this, ball, eater = WeakPtr(ghost)] {
        swallow.reset();
        if (eater) eater->catchBall(ball);
    };
    carrier->runAction(
        act::sequence(act::spawn(curveBetween(start, end), act::scaleTo(1.5f, 0.5f), act::fadeTo(kFlightTime, 200)),
                      act::call(arrive), act::delay(0.2f), act::fadeOut(0.1f),
                      act::call([this] { setAnimatedGhost(returnedBalls > 0); }), act::removeSelf()));
}

void ShooterGame::pushEmmiterBallsFrom(BallGhost* ghost) {
    ColorList colors = ghost->getCapturedColors();
    if (swallow && swallow->ghost == ghost) {
        // The ghost burst before its last ball had arrived.
        colors.push_back(swallow->color);
        // Removing the carrier also ends its actions, so the ball can't arrive and be caught after
        // its colour was added to the list.
        if (swallow->carrier) swallow->carrier->removeFromParent();
        swallow.reset();
    }
    // The ghost is left out of the remaining colours because it may still be on the grid, although
    // it is about to go.
    BallDataStack::updateBalls(colors, getLastingColors(ghost));

    float delay = 0;
    for (COLOR_BALLS color : colors) {
        // The delays add up, so the balls leave one after another. Draws of 0.5 and 1.0 send them
        // off at 0.5 and 1.5 seconds, and the ghost disappears with a delay of 2.7.
        delay += random::real(0.2f, 1.5f);
        flyFromGhost(ghost, color, delay);
    }
    ghost->disappearAnim(delay + 1.2f);
}

// The first place behind the loaded shots, held within the cannon: with three places, 0 shots give
// place 0, 2 give place 2, and 5 also give place 2.
int ShooterGame::getReturnPlace() const { return std::clamp(shotsLeft, 0, cannon.getCount() - 1); }

void ShooterGame::flyFromGhost(BallGhost* ghost, COLOR_BALLS color, float delay) {
    // Counted before the delay starts, so the number can't fall to zero while other balls of the
    // same ghost still wait to leave.
    ++returnedBalls;
    ghostAnimating = true;
    BallItem* ball = createShot({color, BALL_PLAIN});
    const Vec2 start = cannon.getLayer()->convertToNodeSpace(ghost->getWorldCenter());
    TrackingNode* carrier = createCarrier(ball, cannon.getLayer(), start, 0.05f);
    // The carrier follows a point of holder and not the ghost, which may have disappeared before
    // the delay is over.
    carrier->StartFollowPointTrnsform(ghost->getPosition(), holder);

    const auto leave = [this, ball, carrier, place = cannon.getPlace(getReturnPlace())] {
        carrier->StopFollowTarget();
        // The field may have lost colours during the delay, so the colour is checked again at
        // departure.
        updatedNewBall(ball);
        // The curve starts where the scrolling field has carried the ball by now.
        carrier->runAction(act::sequence(act::spawn(act::scaleTo(1.6f, place->getScale()),
                                                    curveBetween(carrier->getPosition(), place->getPosition())),
                                         act::call([this, ball] { pushEmmiterBall(ball); }), act::removeSelf()));
    };
    carrier->runAction(act::callAfter(delay, leave));
}

void ShooterGame::updatedNewBall(BallItem* ball) const {
    // After a win the ball flies unseen instead of being dropped, so that pushEmmiterBall still
    // runs and counts it off.
    if (isGameWinResult()) ball->setVisible(false);
    ColorList color{ball->getBallColor()};
    BallDataStack::updateBalls(color, getLastingColors(nullptr));
    ball->setBallColor(color.front());
}

void ShooterGame::pushEmmiterBall(const BallItem* ball) {
    // This comes before the early return; otherwise a finished game would leave ghostAnimating
    // set.
    if (--returnedBalls == 0) ghostAnimating = false;
    if (isGameWinResult() || isGameComplete()) return;

    // Taken before shotsLeft grows: with two shots left the ball goes to place 2, the first free
    // one. The place is worked out anew because the number of shots may have changed during the
    // flight.
    const int place = getReturnPlace();
    queue.pushTo(place, ball->getBallColor(), BALL_PLAIN);
    ++shotsLeft;
    updateCannonBallsByIndex(place);
    AudioData::playSnd("GhostBubbleReturn");
    dispatchUpdateUi();
    dispatchEmiterUpdate(kGunAngle, shotsLeft);
    events().dispatch(shooter_event::kEmitterShow);
    showArrival(cannon.getLayer(), cannon.getPlace(place)->getPosition());
}
