/*
 * Keeps a coloured ball from matching while its cover is on. A near shot only sets struck in
 * touch(); the cover comes off at the next kBallCheckComplete, so that shot cannot match the ball
 * in the check it caused.
 */
#include "shooter/balls/CoveredBall.h"

#include "data/AudioData.h"
#include "shooter/ShooterEvents.h"

using namespace engine;

namespace {

constexpr float kMaxNudgedSpeed = 10.0f;

}  // namespace

bool CoveredBall::initCovered(int ballColor, int col, int row, const char* coverFrame, float coverScale) {
    color = clampColor(ballColor);
    if (!initBall(colorFrame(color), col, row)) return false;

    cover = Sprite::create(coverFrame);
    cover->setPosition(getContentSize().center());
    cover->setScale(coverScale);
    addChild(cover);
    listen(shooter_event::kBallCheckComplete, [this] { onBallCheckComplete(); });
    return true;
}

bool CoveredBall::touch(COLOR_BALLS shotColor, const BallItem* source, int distance) {
    if (!covered) return BallItem::touch(shotColor, source, distance);
    if (distance <= kNextToShot) {
        struck = true;
        nudge(source, distance, kMaxNudgedSpeed);
    }
    return false;
}

void CoveredBall::onBallCheckComplete() {
    if (!struck) return;
    covered = false;
    // The event returns after later checks too, so the subscription ends with the cover and the
    // uncovering runs once.
    stopListening();
    removeChild(cover);
    showUncovering();
    AudioData::playSnd("FrozenBallThawing");
}

bool CoveredBall::onLostRoot(bool physics, bool keepVelocity) {
    stopListening();
    removeAllChildren();
    return BallItem::onLostRoot(physics, keepVelocity);
}
