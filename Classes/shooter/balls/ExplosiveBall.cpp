/*
 * Sets off a ball at most once, either when a shot lands near it or when it loses its root. Both
 * ways lead through touch(), which raises touched before it calls the subclass's blast(), so a
 * chain of blasts that comes back here ends at once.
 */
#include "shooter/balls/ExplosiveBall.h"

#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr float kLatestIdleStart = 0.5f;
constexpr float kBoomScale = 2.0f;

}  // namespace

void ExplosiveBall::initExplosive(const std::string& layout, int col, int row, std::function<void()> startIdling) {
    initBall({}, col, row);
    setLocalZOrder(kAbovePlainZ);
    showLayout(layout);
    runAction(act::callAfter(random::unit48() * kLatestIdleStart, std::move(startIdling)));
}

bool ExplosiveBall::touch(COLOR_BALLS, const BallItem* source, int distance) {
    if (touched || distance > kNextToShot || !getParent() || field()->isGameComplete()) return false;

    touched = true;
    send(shooter_event::kBallDisplaced);
    blast(source);
    field()->setKeepCombo(true);
    return false;
}

bool ExplosiveBall::onLostRoot(bool, bool) {
    if (lost) return false;

    // Distance 0 passes the range test, so a ball cut loose goes off as well, with a null source
    // for blast(). This has to precede removeFromParent(), since touch() does nothing without a
    // parent.
    touch(COLOR_NONE, nullptr, 0);
    lost = true;
    if (!dropped) field()->removeDropBallsToQueue(this);
    removeFromParent();
    return false;
}

bool ExplosiveBall::canBeBlasted(const BallItem* ball) {
    return ball && ball->canBeCleaned() && ball->canBeCleanedBomb() && !ball->queuedForDrop;
}

void ExplosiveBall::showBoom(Vec2 position, float delay) {
    Sprite* boom = Sprite::create();
    boom->setPosition(position);
    boom->setScale(kBoomScale);
    boom->runAction(act::sequence(act::delay(delay), createFrameAnim("boom_", false), act::removeSelf()));
    getParent()->addChild(boom, kEffectZ);
}
