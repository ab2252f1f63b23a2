// A bubble as a shot: from the cannon to a cell, or to its loss below the field.
#include "data/AudioData.h"
#include "shooter/balls/BallItem.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {
constexpr int kRicochetsBeforeBend = 20;
constexpr float kBend = 25;
}  // namespace

void BallItem::emit(Vec2 flightDirection) {
    direction = flightDirection;
    path.clear();
    changeFlySpeed(BALL_FLY_SPEED);
    scheduleUpdate();
    attachBody();
    AudioData::playSnd(getEmitSndId());
}

bool BallItem::isFlying() const { return !placed && direction != Vec2(); }

void BallItem::update(float dt) {
    if (!field()) return;
    if (field()->isBossMode()) updateToWorldRotation();
    if (followTarget) followStep(dt);
    if (placed && updatesWhilePlaced) onUpdateState();
    if (isFlying()) fly(dt);
}

void BallItem::fly(float dt) {
    flight::Shot shot{getPosition(), direction};
    const flight::Bounds bounds = field()->getFlightBounds();
    const flight::Contact contact = shot.advance(std::min(dt * flySpeed, flight::kMaxStep), bounds);
    direction = shot.direction;
    // A wall is met first, and a totem can hold a shot against one all the way down. The fall turns the direction
    // back as it was before the bottom turned it, so one that passed the bottom at a wall is turned here.
    if (contact == flight::Contact::Bottom || shot.position.y <= bounds.bottom) {
        if (contact != flight::Contact::Bottom) direction.y = -direction.y;
        loseBelowField();
        return;
    }
    if (contact == flight::Contact::SideWall) checkAndFixBounce();
    if (contact == flight::Contact::Ceiling) bounceCount = 0;
    if (contact != flight::Contact::None) AudioData::playSnd("BubbleRicochet");

    if (!field()->testScreenPointOnField(shot.position, false)) {
        snap();
        return;
    }
    path.push_back(shot.position);
    setPosition(shot.position);
    changeFlySpeed(BALL_FLY_SPEED);  // a totem slows the shot anew on every frame that it is near
}

// A shot that is caught between the walls is bent down until it lands or is lost. One that rises straight up, held
// against a wall by a totem, must not be bent to a standstill on its way down.
void BallItem::checkAndFixBounce() {
    if (++bounceCount < kRicochetsBeforeBend) return;
    direction.y -= kBend;
    if (direction == Vec2()) direction.y = -kBend;
    bounceCount = 0;
}

void BallItem::loseBelowField() {
    ShooterGame* game = field();
    lost = true;
    unscheduleUpdate();
    onLostRoot(true, true);
    wasCurrentShot = game->getFlyingShot() == this;
    game->setKrakenShot(getBonusType() == BONUS_KRAKEN);
    events().dispatch(shooter_event::kBallDisplaced);
    game->setKrakenShot(false);
    AudioData::playSnd("BubbleSticked");
}

void BallItem::snap() {
    ShooterGame* game = field();
    while (!path.empty() && !game->testScreenPointOnField(path.back(), true)) path.pop_back();
    if (path.empty() || lost) {
        // It has no cell, so a bonus shot has nothing to work on either: it only bursts.
        BallItem::onLostRoot(false, false);
        events().dispatch(shooter_event::kBallDisplaced);
        return;
    }
    setGridPosition(node2hexPos(game->screenToFieldPoint(path.back())));
    if (!game->isBossMode()) unscheduleUpdate();
    if (!removed) events().dispatch(shooter_event::kBallPlaced, this);
}

void BallItem::followStep(float) {
    const Vec2 target = getParent()->convertToNodeSpace(followTarget->getWorldPosition());
    setPosition(getPosition() + target - lastFollowPos.value_or(target));
    lastFollowPos = target;
}
