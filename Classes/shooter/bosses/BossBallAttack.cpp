// How a boss counts shots and throws its bubbles.
#include "data/AudioData.h"
#include "data/GameData.h"
#include "shooter/balls/BallEmpty.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/bosses/BossMeter.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/AnimatedSprite3D.h"

using namespace engine;

namespace {

constexpr float kRowsClearOfTheCannon = 2;
constexpr float kThrowSpeed = 250;
constexpr int kTrailZ = 102;
constexpr char kLandingEffect[] = "eplosion_part_";

}  // namespace

void BossBall::incShoot(const BallItem* shot) {
    if (!field()->isPiranhaActing() && shot && !shot->removed) countShot();
}

// A displacement without a bubble is a shot that ended without a cell, so the field will not ask for the attack.
void BossBall::checkShoot(const BallItem* displaced) {
    if (field()->isPiranhaActing() || shotsToAttack <= 0 || displaced) return;
    countShot();
    addBall();
}

// The meter is full one shot before the attack, as a warning.
void BossBall::countShot() {
    ++shotCount;
    if (shotsToAttack <= 0) return;
    const bool wasFull = meterPercent >= BossMeter::kFull;
    const int shotsToFill = std::max(shotsToAttack - 1, 1);
    updateProgress(static_cast<float>(shotCount) * BossMeter::kFull / static_cast<float>(shotsToFill));
    if (!wasFull && meterPercent >= BossMeter::kFull) AudioData::playSnd(traits.meterFullSound);
    if (shotCount >= shotsToAttack) attackPending = true;
}

void BossBall::updateProgress(float percent) {
    if (!alarmNode) return;
    meterPercent = std::clamp(percent, 0.0f, BossMeter::kFull);
    alarmNode->show(meterPercent);
}

void BossBall::addBall() {
    if (!std::exchange(attackPending, false) || defeatShown) return;
    shotCount = 0;
    updateProgress(0);

    const std::vector<Cell> cells = findThrowCells();
    if (cells.empty()) return;
    const Cell target = cells[random::range(0, static_cast<int>(cells.size()) - 1)];
    BallItem* ball = getSpecialBall(target, getParent());
    if (!ball) return;

    ball->setAnimationVisible(false);
    ball->setGridPos(target.col, target.row);
    field()->addBall(ball);
    ball->setVisible(false);
    showThrow(ball);
    onChangeAction();
}

std::vector<Cell> BossBall::findThrowCells() {
    const BallItem* target = field()->getRandomBallFromField(this, ShooterGame::kFarthest, false);
    if (!target) target = field()->getRandomBallFromField(this, ShooterGame::kFarthest, true);
    std::vector<Cell> cells = (target ? target : this)->getFreeNeighbourPlaces();
    weedFreePlaces(cells);
    // Throw after throw onto the outer ring would reach the muzzle and refuse every aim: a bubble lands two rows
    // clear of the line where the field is scraped off.
    const float lowest = ShooterGame::lowerLimitY() + kRowsClearOfTheCannon * BallItem::BALL_DIAM;
    std::erase_if(cells, [lowest](Cell place) { return field()->fieldToScreenPoint(place).y < lowest; });
    return cells;
}

bool BossBall::checkFreePlace(Cell place) const {
    return !traits.keepThrowsOffBoss || !hex::areNeighbours(place, cell);
}

void BossBall::weedFreePlaces(std::vector<Cell>& places) const {
    std::erase_if(places, [this](Cell place) { return !checkFreePlace(place); });
}

// The bubble is in the grid already; what flies is only a trail of sparks.
void BossBall::showThrow(BallItem* ball) {
    const Vec2 way = ball->hex2nodePos() - getPosition();
    const float flightTime = way.length() / kThrowSpeed;
    field()->setFieldMoveBlocked(true);

    ParticleSystem* trail = ParticleSystem::create("res/particles/particle_attack.plist");
    trail->setPosition(getPosition());
    trail->setRotation(90 - toDegrees(std::atan2(way.y, way.x)));
    trail->runAction(act::sequence(act::moveTo(flightTime, ball->hex2nodePos()), act::removeSelf()));
    getParent()->addChild(trail, kTrailZ);

    const auto land = [self = WeakPtr(this), thrown = WeakPtr(ball)] {
        if (!self || !thrown || thrown->lost) return;
        thrown->setVisible(true);
        self->onThrowLanded(*thrown);
    };
    Sprite* burst = Sprite::create();
    burst->setPosition(ball->hex2nodePos());
    if (const float scale = GameData::getInstance()->getAnimData(kLandingEffect).scale; scale > 0) {
        burst->setScale(1 / scale);
    }
    burst->runAction(act::sequence(act::delay(flightTime), act::call(land), createFrameAnim(kLandingEffect, false),
                                   act::removeSelf(), act::call([] { field()->setFieldMoveBlocked(false); })));
    getParent()->addChild(burst, kEffectZ);
}

void BossBall::onChangeAction() {
    if (shotsToAttack <= 0 || defeatShown) return;
    send(shooter_event::kBossAttack);
    model->play("attack", "idle");
    AudioData::playSnd("BossSwitchingTheBall");
}

BallItem* BossBall::getSpecialBall(Cell target, Node*) { return BallEmpty::create(target.col, target.row); }

BallItem* BossBall::getSpecialBall(const BallItem& ball) { return getSpecialBall(ball.getGridPos(), ball.getParent()); }
