/*
 * Grabs the neighbours of the landing cell and drops them when the grab clip ends. onLostRoot()
 * starts the clip, and onAnimComplete() then makes the kraken itself fall and queues the catch. A
 * kraken lost below the field falls without grabbing.
 */
#include "shooter/boosters/BBonusKraken.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr float kLookScale = 0.6f;
constexpr int kAboveItsCatch = 300;

}  // namespace

BBonusKraken* BBonusKraken::create(int col, int row) {
    auto* ball = make<BBonusKraken>();
    ball->initBall({}, col, row);
    ball->prepareAnims();
    return ball;
}

void BBonusKraken::prepareAnims() {
    showLayout("res/octopus/octopus_anim", kLookScale);
    animTimeline->play("idle", true);
}

void BBonusKraken::emit(Vec2 flightDirection) {
    animTimeline->play("fly", true);
    BallItem::emit(flightDirection);
}

bool BBonusKraken::onLostRoot(bool physics, bool keepVelocity) {
    // The two flags together mean a fall out of the field; any other combination is a landing or a
    // destruction in flight, which placed tells apart.
    const bool lostBelowField = physics && keepVelocity;
    // Destroyed in flight, it has no cell around which to grab.
    if (!lostBelowField && !placed) return BallItem::onLostRoot(physics, false);

    if (lostBelowField) {
        BallItem::onLostRoot(true, true);
    } else {
        grab();
    }
    setLocalZOrder(kAboveItsCatch);
    field()->setKeepCombo(true);
    return true;
}

void BBonusKraken::grab() {
    animTimeline->setLastFrameCallback([this] { onAnimComplete(); });
    animTimeline->play("grab", false);
    AudioData::playSnd("Kraken");

    for (Cell side : hex::neighbours(cell)) {
        BallItem* ball = field()->getBallFromField(side);
        if (!ball || !ball->canBeCleaned()) continue;
        reportHit();
        // Balls that can be swapped stay in place for the clip; the others are dropped at once.
        if (ball->canBeSwapped()) {
            hold(ball);
        } else {
            field()->dropBallOnCord(side, true, nullptr);
        }
    }
}

void BBonusKraken::hold(BallItem* ball) {
    ball->setPlaced(false);
    ball->rooted = false;
    ball->preclear();
    if (const Node* holder = ball->getParent()) ball->setLocalZOrder(static_cast<int>(holder->getChildrenCount()) - 1);
}

void BBonusKraken::onAnimComplete() {
    ShooterGame::BallList caught;
    // No list is kept from grab(): the same cells are read again, so a ball that has left the grid
    // meanwhile is not touched.
    for (Cell side : hex::neighbours(cell)) {
        if (BallItem* ball = field()->getBallFromField(side)) caught.push_back(ball);
    }
    BallItem::onLostRoot(true, false);
    // The idle clip loops and would reach its last frame again and again, so the callback has to
    // go before it plays.
    animTimeline->setLastFrameCallback({});
    animTimeline->play("idle", true);
    if (caught.empty()) return;
    field()->addDropBallsToQueue(caught, true, nullptr);
    field()->processDropQueue();
}
