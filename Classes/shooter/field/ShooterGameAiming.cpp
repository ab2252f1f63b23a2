// From a finger on the screen to a shot in the air.
#include "app/GameController.h"
#include "game/PlayerInventory.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/field/AimLine.h"
#include "shooter/field/ShooterGame.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;
using namespace shooter_event;

namespace {
constexpr float kShotCooldown = 0.8f;
constexpr float kKrakenCooldown = 3.2f;
constexpr float kLongestFlight = 12.0f;
}  // namespace

void ShooterGame::listenToTouches(const Node& layout) {
    for (size_t i = 0; i < swapAreas.size(); ++i) {
        swapAreas[i] = layout.require(format("node_swap_area_%zu", i))->getBoundingBox();
    }
    listeners.push_back(input().listenTouch(this, {.began = std::bind_front(&ShooterGame::onTouchBegan, this),
                                                   .moved = std::bind_front(&ShooterGame::onTouchMoved, this),
                                                   .ended = std::bind_front(&ShooterGame::onTouchEnded, this),
                                                   .cancelled = [this](const Touch&) { cancelAim(); }}));
    // The field gets a swap touch too, since one that is dragged away turns into an aim.
    listeners.push_back(
        input().listenTouch(cannon.getPlace(1), {.began = std::bind_front(&ShooterGame::onNextTouchBegan, this),
                                                 .ended = std::bind_front(&ShooterGame::onNextTouchEnded, this),
                                                 .cancelled = [this](const Touch&) { nextTouch = false; },
                                                 .swallow = false}));
}

bool ShooterGame::isAimBlocked() const {
    return shotInProgress || ghostAnimating || comboEventAnimating || iceGenerating || !checkIdleStateVultures();
}

bool ShooterGame::isCannonSteady() const { return ready && !cannon.isLoading() && !boosters->isLocked(); }

bool ShooterGame::canShoot() const {
    return !isAimBlocked() && isCannonSteady() && shotCooldown <= 0 && queue.active().exists() && !isGameComplete();
}

bool ShooterGame::isInSwapArea(Vec2 location) const {
    const Vec2 point = convertToNodeSpace(location);
    return std::ranges::any_of(swapAreas, [point](const Rect& area) { return area.contains(point); });
}

bool ShooterGame::onTouchBegan(const Touch& touch) {
    if (isAimBlocked() || !queue.active().exists() || isGameComplete() || nextTouch) return true;
    startAiming(touch.location);
    events().dispatch(kEmitterBeginMove, cannon.getBall(0));
    return true;
}

void ShooterGame::onTouchMoved(const Touch& touch) {
    if (isAimBlocked()) return;
    if (aiming) aimPoint = touch.location;
    if (nextTouch && !isInSwapArea(touch.location)) {
        nextTouch = false;
        if (queue.active().exists() && !isGameComplete()) startAiming(touch.location);
    }
}

void ShooterGame::onTouchEnded(const Touch&) {
    if (aiming) updatepath(false);  // the finger may have moved since the last frame
    const bool aimed = aiming && !aimPath.dots.empty();
    if (!aimed || !canShoot()) {
        if (canShoot()) matchCount = 0;
        cancelAim();
        return;
    }
    Vec2 direction = getAimDirection();
    events().dispatch(kEmitterEndMove, toDegrees(direction.angle()));

    TutorialManager* tutorial = TutorialManager::getInstance();
    cancelAim();
    if (tutorial->getStateParam(TUTOR_STATE_NO_SHOT)) return;
    if (tutorial->getStateParam(TUTOR_STATE_FORCED_SHOT)) {
        direction = tutorial->getForcedShotDirection();
        tutorial->setStateParam(TUTOR_STATE_FORCED_SHOT, false);
    }
    shoot(direction);
}

bool ShooterGame::onNextTouchBegan(const Touch& touch) {
    if (!isInSwapArea(touch.location)) return false;
    nextTouch = true;
    hideAimLine();
    return true;
}

void ShooterGame::onNextTouchEnded(const Touch& touch) {
    if (!std::exchange(nextTouch, false) || !isCannonSteady() || !isInSwapArea(touch.location)) return;
    if (!TutorialManager::getInstance()->getStateParam(TUTOR_STATE_NO_SWAP)) onNextTouchScript();
}

void ShooterGame::startAiming(Vec2 location) {
    aimPoint = location;
    aiming = true;
    if (!cannon.getBall(0)) cannon.put(0, createShot(queue.active()));
    updatepath(true);
}

void ShooterGame::cancelAim() {
    aiming = false;
    aimPath = {};
    hideAimLine();
}

void ShooterGame::hideAimLine() { aimLine->setVisible(false); }

void ShooterGame::activateAim() {
    aimDotLimit = 2 * kAimDots;
    updatepath(true);
}

Vec2 ShooterGame::getAimDirection() const {
    const Vec2 towardsFinger = convertToNodeSpace(aimPoint) - cannonPos;
    return towardsFinger.y >= 0 ? towardsFinger : -towardsFinger;
}

std::optional<float> ShooterGame::getAimAngle(bool force) {
    if (const float scripted = TutorialController::getInstance()->currGunAngle(); scripted >= 0) return scripted;
    if (!aiming) return std::nullopt;
    // Dragging across the cannon's height is how a player takes an aim back.
    const bool above = convertToNodeSpace(aimPoint).y >= cannonPos.y;
    if (above != aimAbove && !force) return std::nullopt;
    aimAbove = above;
    const float angle = toDegrees(getAimDirection().angle());
    if (angle <= kFlattestAim || angle >= 180 - kFlattestAim) return std::nullopt;
    return angle;
}

void ShooterGame::updatepath(bool force) {
    aimPath = {};
    const float startDistance = aimLine->march();
    aimLine->showColorOf(queue.active());
    const auto angle = getAimAngle(force);
    if (!angle) {
        hideAimLine();
        return;
    }
    events().dispatch(kEmitterMove, *angle);

    const Vec2 direction = Vec2::forAngle(toRadians(*angle));
    flight::Bounds bounds = getFlightBounds();
    bounds.bottom = BallItem::BALL_DIAM / 2;
    const Affine toField = holder->getScreenToFieldTransform();
    aimPath = flight::traceAim({cannonPos + direction * startDistance, direction}, bounds, aimDotLimit,
                               [&](Vec2 point) { return testFieldPoint(toField.apply(point)); });
    aimLine->show(aimPath.dots);
}

void ShooterGame::shoot(Vec2 direction) {
    trace("shot");
    const BulletData bullet = queue.active();
    BallItem* shot = createShot(bullet);
    clearRayTrace();
    chargeIceBlock();
    --shotsLeft;
    addSpentResource(GameResourceType::Turns);
    updateStack();

    resetLastShotTimer();
    lastShotTimerOn = true;
    shotInProgress = true;
    flyingShot = shot;
    ghostActivated = false;
    shotCooldown = kShotCooldown;

    shot->setPosition(cannonPos);
    shot->setTag(BallItem::TAG_FALLING_BALL);
    addChild(shot);
    shot->emit(direction);
    events().dispatch(kEmitterShoot, shot);
    logBonusUse(bullet.bonusKind());
    boosters->shot();
}

void ShooterGame::logBonusUse(BONUS_BALLS kind) const {
    if (kind != BONUS_FIREBALL && kind != BONUS_KRAKEN) return;
    const auto resource = kind == BONUS_KRAKEN ? GameResourceType::BonusOctopus : GameResourceType::BonusFireball;
    SocialManager::getInstance()->logEventWithMapParam(
        "Booster_Use",
        {{"level", PlayerInventory::GetLevelNameForAnalytics(level.number)},
         {"name", GameResource::GetStringName(resource)},
         {"place", "shooter_scene"},
         {"easy", level.easy ? "true" : "false"}},
        "all");
}

void ShooterGame::onAfterEmitterShoot(const BallItem* shot) {
    if (shot->getBonusType() == BONUS_KRAKEN) shotCooldown = kKrakenCooldown;
}

void ShooterGame::activateShot() {
    shotInProgress = false;
    activateTipsShot();
}

Cell ShooterGame::getFlyBallPosition() const {
    return flyingShot ? hex::cellAt(screenToFieldPoint(flyingShot->getPosition())) : Cell();
}

void ShooterGame::resetLastShotTimer() {
    lastShotTimer = 0;
    lastShotTimerOn = false;
    shotsInPlay = true;
}

void ShooterGame::checkLastBallFlyingTime(float dt) {
    lastShotTimer += dt;
    if (lastShotTimer <= kLongestFlight) return;
    lastShotTimerOn = shotsInPlay = false;
    // The drift that the totems have given it could hold it up against its flight for ever.
    if (flyingShot && flyingShot->isFlying() && flyingShot->getBody()) flyingShot->getBody()->setVelocity({});
}

void ShooterGame::activateTipsShot() {
    if (shotInProgress || moving || isGameComplete()) return;
    if (!GameController::getInstance()->mapPrefix.empty() || TutorialManager::getInstance()->isTutorShowing()) return;
    // Nor over a scripted step or a pointer at a button, which has a hand of its own and may hold the shot back.
    if (TutorialController::getInstance()->isActive()) return;
    hints.offer();
}
