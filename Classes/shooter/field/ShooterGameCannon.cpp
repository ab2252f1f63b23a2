// The rules of the cannon: its queue of shots, swapping, extra shots and bonus shots.
#include "data/AudioData.h"
#include "game/PlayerInventory.h"
#include "shooter/boosters/BBonusFireball.h"
#include "shooter/boosters/BBonusKraken.h"
#include "shooter/boosters/BBoosterBullet.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;
using namespace shooter_event;

namespace {

constexpr float kSwapCooldown = 0.4f;
constexpr float kBonusCooldown = 1.0f;

/// The bullet is paid for before the level, as a booster.
bool comesFromInventory(BONUS_BALLS kind) { return kind == BONUS_FIREBALL || kind == BONUS_KRAKEN; }

}  // namespace

BallItem* ShooterGame::createBonusBall(BONUS_BALLS kind) {
    const auto [col, row] = hex::kNowhere;
    switch (kind) {
        case BONUS_KRAKEN: return BBonusKraken::create(col, row);
        case BONUS_BULLET: return BBoosterBullet::create(col, row);
        default: return BBonusFireball::create(col, row);
    }
}

BallItem* ShooterGame::createShot(BulletData bullet) {
    BallItem* shot = bullet.isBonus() ? createBonusBall(bullet.bonusKind())
                                      : BallItem::create(bullet.color, hex::kNowhere.col, hex::kNowhere.row);
    // A missing picture has been reported; an unseen shot still lets the level go on.
    return shot ? shot : make<BallItem>();
}

void ShooterGame::resetCannon() {
    for (; queue.hasActive(); queue.move()) payForBonus(queue.active().bonusKind(), -1);
    cannon.clear();
    cannon.setCount(CannonPlaces::kUsualCount);
    shotsLeft = 0;
    shotCooldown = 0;
    remembered = {};
    swallow.reset();
    returnedBalls = 0;
    ghostAnimating = false;
    aimDotLimit = kAimDots;
    nextTouch = false;
    cancelAim();
}

void ShooterGame::updateStack() {
    if (shotsLeft <= 0) {
        queue.move();
        cannon.hide(0);
        return;
    }
    if (queue.hasNext()) {
        queue.move();
    } else {
        queue.pushRandomReduced(shotsLeft, fieldColors, true);
    }
    cannon.reveal(0, createShot(queue.active()));
    for (int place = 1; place < cannon.getCount(); ++place) {
        cannon.slideForward(place);
        if (place < shotsLeft) cannon.grow(place, createShot(queue.getIndex(place)));
    }
}

void ShooterGame::updateCannonBallsByIndex(int from) {
    for (int place = from; place < cannon.getCount(); ++place) {
        cannon.remove(place);
        if (place < shotsLeft) cannon.grow(place, createShot(queue.getIndex(place)));
    }
}

void ShooterGame::addBubbles(int count, bool refill) {
    resetLastShotTimer();
    reopenLevel();
    const int shotsBefore = shotsLeft;
    shotsLeft += count;
    if (refill) {
        // One more than bought, because refreshing the cannon takes the top one off.
        queue.pushRandomReduced(count + 1, activeColors.empty() ? levelColors : activeColors, true);
        updateStack();
    } else {
        queue.pushRandomReduced(count, levelColors, false);
        updateCannonBallsByIndex(shotsBefore);
    }
    events().dispatch(kEmitterShow);
    dispatchUpdateUi();
}

void ShooterGame::checkStack() {
    if (shotsLeft <= 0 || fieldColors.empty()) return;
    queue.unpdateColors(activeColors);
    for (int place = 0; place < cannon.getCount(); ++place) {
        BallItem* ball = cannon.getBall(place);
        if (const BulletData bullet = queue.getIndex(place); ball && bullet.isOrdinary())
            ball->setBallColor(bullet.color);
    }
}

void ShooterGame::chargeColorBall(int color) { chargeBall(createShot({clampColor(color), BALL_PLAIN})); }

void ShooterGame::chargeBall(BallItem* ball) {
    if (shotsLeft <= 0 || isGameComplete()) return;
    const BulletData bullet = ball->getType() == BALL_BONUS ? BulletData::bonus(ball->getBonusType())
                                                            : BulletData{ball->getBallColor(), ball->getType()};
    queue.push(bullet.color, bullet.type);
    ++shotsLeft;
    cannon.reveal(0, ball);
    for (int place = 1; place < std::min(cannon.getCount(), shotsLeft); ++place) {
        cannon.put(place, createShot(queue.getIndex(place)));
    }
    dispatchUpdateUi();
}

void ShooterGame::activateThirdBall() {
    cannon.setCount(CannonPlaces::kMaxCount);
    updateCannonBallsByIndex(CannonPlaces::kMaxCount - 1);
}

void ShooterGame::onNextTouchScript() {
    if (queue.hasNext()) showAnimationSwap();
}

void ShooterGame::showAnimationSwap() {
    shotCooldown = std::max(shotCooldown, kSwapCooldown);
    const int count = std::min(cannon.getCount(), queue.size());
    cannon.rotate(count);
    queue.swap(count);
    events().dispatch(kBallSwap);
    hideAimLine();
    AudioData::playSnd("CannonBubbleSwap");
    clearRayTrace();
    activateTipsShot();
}

int ShooterGame::getNearBallColorIdx() const {
    for (int place = 0; place < cannon.getCount(); ++place) {
        if (queue.getIndex(place).isOrdinary()) return place;
    }
    return 0;
}

bool ShooterGame::checkBoostetInCannon(int index, BONUS_BALLS kind) const {
    const BallItem* ball = cannon.getBall(index);
    return ball && ball->getBonusType() == kind;
}

void ShooterGame::payForBonus(BONUS_BALLS kind, int count) {
    if (!comesFromInventory(kind)) return;
    PlayerInventory::addRes(PlayerInventory::getBonusResourceTypeByIndex(kind), -count, false, true);
    addSpentResource(kind == BONUS_KRAKEN ? GameResourceType::BonusOctopus : GameResourceType::BonusFireball, count);
}

void ShooterGame::chargeBonus(BONUS_BALLS kind) {
    if (shotsLeft <= 0 || isGameComplete()) return;
    shotCooldown = kBonusCooldown;
    payForBonus(kind, 1);
    disarmBonuses();
    const int index = kind == BONUS_BULLET ? getNearBallColorIdx() : 0;
    remembered = queue.getIndex(index);
    queue.replace(index, BulletData::bonus(kind));
    showAnimationReplaceBall(kind, index);
    dispatchUpdateUi();
}

void ShooterGame::disarmBonuses() {
    for (int place = 0; place < cannon.getCount(); ++place) disarmBonus(place, queue.getIndex(place));
    remembered = {};
}

void ShooterGame::disarmBonus(int index, BulletData bullet) {
    if (!comesFromInventory(bullet.bonusKind())) return;
    // A bonus that new shots had pushed out of the places comes back without the shot that it stood in for.
    if (!remembered.exists()) remembered = {BallDataStack::getRandom(activeColors), BALL_PLAIN};
    queue.replace(index, remembered);
    payForBonus(bullet.bonusKind(), -1);
    showAnimationReplaceBonus(index);
    remembered = {};
    if (shotsLeft > 0) {
        dispatchUpdateUi();
    } else {
        events().dispatch(kEmitterUpdateCount, shotsLeft);
        checkWin();
    }
}

void ShooterGame::showAnimationReplaceBall(BONUS_BALLS kind, int index) {
    cannon.replace(index, createShot(BulletData::bonus(kind)));
}

void ShooterGame::showAnimationReplaceBonus(int index) { cannon.replace(index, createShot(remembered)); }

void ShooterGame::showAnimationBullet(BulletData bullet) {
    for (int place = 0; place < cannon.getCount(); ++place) {
        if (queue.getIndex(place) == bullet) cannon.pulse(place);
    }
}

void ShooterGame::dispatchEmiterUpdate(float angle, int count) {
    shotsLeft = count;
    events().dispatch(kEmitterUpdate, shotsLeft);
    events().dispatch(kEmitterFakeShoot, angle);
}
