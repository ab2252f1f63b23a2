/*
 * Flies a ball that burns what it meets instead of landing. Each update() moves it one step,
 * bounces it off the side walls and the bottom, burns at most one ball and, past the top, ends the
 * flight through leaveField(). A placed ball or one without a direction stays still.
 */
#include "shooter/boosters/BBonusFireball.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr float kMaxStep = 30;
constexpr float kBurnSoundInterval = 0.2f;
constexpr float kFlameSide = BallItem::kPictureSize * BallItem::kPictureScale;

}  // namespace

BBonusFireball* BBonusFireball::create(int col, int row) {
    auto* ball = make<BBonusFireball>();
    ball->initBall({}, col, row);
    ball->prepareAnims();
    return ball;
}

void BBonusFireball::prepareAnims() {
    showLayout("res/balls/BonusBall1");
    animTimeline->gotoFrameAndPlay(0);
}

void BBonusFireball::update(float dt) {
    if (placed || direction == Vec2{}) return;
    const float heading = direction.angle();
    // The cap keeps a slow frame from carrying the flame past balls untested: at a speed of 1200,
    // a frame of 0.05 s would give 60 but moves 30.
    Vec2 position = getPosition() + Vec2::forAngle(heading) * std::min(dt * flySpeed, kMaxStep);
    if (bounce(position)) {
        AudioData::playSnd("BubbleRicochet");
    } else if (position.y >= ShooterGame::FIELD_TOP_SCREEN + BALL_DIAM / 2) {
        return leaveField();
    }

    if (BallItem* ball = anyContact(position)) burn(ball);
    burnSoundTimer += dt;
    setPosition(position);
    // A heading of 90 degrees, straight up, gives no rotation; a heading of 0 gives 90.
    setRotation(90 - toDegrees(heading));
}

// Unlike a bubble it also comes back up from the bottom.
bool BBonusFireball::bounce(Vec2& position) {
    const float radius = BALL_DIAM / 2;
    const float rightWall = ShooterGame::FIELD_WIDTH - radius;
    // One bounce is handled per call, walls first; in a corner the bottom gets its turn in the
    // next frame.
    if (position.x <= radius || position.x >= rightWall) {
        position.x = std::clamp(position.x, radius, rightWall);
        direction.x = -direction.x;
        return true;
    }
    if (position.y <= radius) {
        position.y = radius;
        direction.y = -direction.y;
        return true;
    }
    return false;
}

void BBonusFireball::leaveField() {
    stopFlight();
    const Vec2 exitPoint{getPositionX(), ShooterGame::FIELD_TOP_SCREEN + BALL_DIAM / 2};
    setGridPosition(node2hexPos(field()->screenToFieldPoint(exitPoint)));
    // With placed off, listenForLanding() callbacks ignore this ball, while plain kBallPlaced
    // listeners still learn that the shot is over.
    placed = false;
    field()->onBallDisplaced(this);
    events().dispatch(shooter_event::kBallPlaced, static_cast<BallItem*>(this));
}

// It burns only what can fall, and passes the rest (an electric gate, a vulture) as if they were not there: burnt,
// they would stay in their cells, and they would hide the bubbles beside them from the flame.
BallItem* BBonusFireball::anyContact(Vec2 position) const {
    const Size flame{kFlameSide, kFlameSide};
    const Rect area = getParent()->getNodeToWorldTransform().apply(Rect(position - flame.center(), flame));
    BallItem* found = nullptr;
    getScene()->getPhysicsWorld()->queryRect(area, [&](PhysicsBody& other) {
        auto* ball = dynamic_cast<BallItem*>(other.getNode());
        const bool burns = ball && (ball->canBeCleaned() || ball->getType() == BALL_BOSS);
        if (burns && !ball->lost && ball->isPlaced()) found = ball;
        // Returning false ends the query, so the first ball that qualifies is taken.
        return found == nullptr;
    });
    return found;
}

void BBonusFireball::burn(BallItem* ball) {
    reportHit();
    const BALL_TYPE kind = ball->getType();
    if (kind == BALL_DIAMOND) return;
    if (kind == BALL_BOSS) {
        // The flame overlaps the boss for several frames, but only the first contact in a flight
        // counts as a hit.
        if (std::exchange(hitBoss, true)) return;
        ball->touch(COLOR_NONE, this, 1);
    }

    // These kinds skip the burning but still go through dropBallOnCord(), with the fireball as the
    // source.
    const bool fireproof = kind == BALL_GHOST || kind == BALL_VULTURE_NEST;
    if (!fireproof) {
        ball->burnBall();
        field()->burnEffect(ball->getPosition());
    }
    field()->setBonusGuard(true);
    field()->setInPlacement(true);
    field()->dropBallOnCord(ball->getGridPos(), true, fireproof ? this : nullptr);
    field()->setInPlacement(false);
    field()->setBonusGuard(false);

    // Balls can burn in successive frames; at 60 frames a second this leaves about 12 frames
    // between sounds.
    if (burnSoundTimer >= kBurnSoundInterval) {
        AudioData::playSnd("bfireball_burn");
        burnSoundTimer = 0;
    }
}
