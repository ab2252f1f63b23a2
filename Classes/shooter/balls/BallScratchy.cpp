/*
 * Bursts shots that land on one of the cells around the ball, and pops its thorns out as those
 * cells empty. Two listeners set up at creation drive this: one reacts to a landing shot, the
 * other to a completed check of the field. The thorn slots record which sides still have a thorn
 * to pop, and a cleared slot stays cleared. Losing the ball ends the listening before anything is
 * taken apart.
 */
#include "shooter/balls/BallScratchy.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr float kMass = 0.55f;
constexpr float kVelocityLimit = 500.0f;

constexpr Vec2 kThornAnchor{0.5f, 0.25f};
constexpr float kThornDistance = 35.0f;
constexpr float kUpToRight = 90.0f;  // the picture points up, and side 0 lies to the right
constexpr int kFirstThornFrame = 2;
constexpr int kLastThornFrame = 8;
constexpr float kThornFrameSeconds = 0.05f;

std::string thornFrame(int number) { return format("part1_%02d.png", number); }

}  // namespace

BallScratchy* BallScratchy::create(int col, int row) {
    auto* ball = make<BallScratchy>();
    if (!ball->initBall("ball_scratchy.png", col, row)) return nullptr;
    // Computed once, from the cell given at creation; isSpikeCell compares with this list and not
    // with the ball's current cell.
    ball->spikeCells = hex::neighbours({col, row});
    ball->prepareAnims();
    ball->listenForLanding([ball](BallItem& shot) { ball->onBallPlaced(shot); });
    ball->listenForChecks([ball] { ball->onBallCheckComplete(); });
    return ball;
}

void BallScratchy::initPhysicProp() { createDampedBody(kMass, kVelocityLimit); }

void BallScratchy::prepareAnims() {
    for (int side = 0; side < hex::kSides; ++side) {
        Sprite* thorn = Sprite::create(thornFrame(kFirstThornFrame));
        thorn->setAnchorPoint(kThornAnchor);
        thorn->setPosition(pointTowards(side, kThornDistance));
        // Side 0 gets 90 degrees, which turns the upright picture to the right; every further side
        // adds one step.
        thorn->setRotation(kUpToRight + kDegreesPerSide * static_cast<float>(side));
        addChild(thorn);
        thorns[side] = thorn;
    }
}

void BallScratchy::setPlacedinParent(bool value, Node* futureParent) {
    placed = value;
    // The future parent is passed in because getParent() cannot supply the anchor yet. It needs a
    // physics body of its own, or pinTo does nothing.
    if (placed) pinTo(futureParent);
}

bool BallScratchy::isSpikeCell(Cell target) const { return std::ranges::count(spikeCells, target) > 0; }

void BallScratchy::onBallPlaced(BallItem& shot) {
    if (!isSpikeCell(shot.getGridPos()) || !shot.canBeCleaned()) return;

    // The burst takes its place and colour from the shot before the shot is taken away.
    showBurst(getParent(), shot.hex2nodePos(), burstDelay(), shot.getBallColor());
    takeAway(shot);
    AudioData::playSnd("SpikedBallPopBubble");
    events().dispatch(shooter_event::kBallDisplaced);
}

void BallScratchy::onBallCheckComplete() {
    if (!placed) return;
    for (int side = 0; side < hex::kSides; ++side) {
        // An empty slot means that the thorn has popped already, so a cell that fills and empties
        // again does not replay it.
        if (!thorns[side] || field()->getBallFromField(getNeighbourPos(side))) continue;
        showThornAnim(*thorns[side]);
        thorns[side].reset();
    }
}

void BallScratchy::showThornAnim(Sprite& thorn) {
    Animation popOut{{}, kThornFrameSeconds};
    // Frames 2 to 8 make seven frames, or 0.35 seconds at 0.05 each.
    for (int number = kFirstThornFrame; number <= kLastThornFrame; ++number) {
        popOut.frames.emplace_back(SpriteFrameCache::instance().get(thornFrame(number)));
    }
    thorn.runAction(act::animate(std::move(popOut)));
    playSoundInView("SpikedBallSpikePopOut");
}

bool BallScratchy::onLostRoot(bool physics, bool keepVelocity) {
    stopListening();
    // A ball without a parent has no place to show a burst in, so it goes straight to the common
    // loss handling.
    if (getParent()) {
        field()->removeBallScratchy(this);
        showBurst(getParent(), getPosition(), burstDelay(), getBallColor());
        removeAllChildren();
        thorns = {};
    }
    return BallItem::onLostRoot(physics, keepVelocity);
}
