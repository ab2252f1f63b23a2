/*
 * Explodes a landed bullet in two steps: detonate() spreads through neighbouring cells and
 * collects victims, then onDetonate() shows smoke on them and hands them to the drop queue. A
 * bullet destroyed in flight shows the explosion but harms nothing. One that falls out of the
 * field takes the plain path of BallItem.
 */
#include "shooter/boosters/BBoosterBullet.h"

#include "data/AudioData.h"
#include "data/GameData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr int kBulletZ = 6;
constexpr auto kExplosion = "eplosion02_part_";
constexpr float kSmokeDelay = 0.06f;

}  // namespace

BBoosterBullet* BBoosterBullet::create(int col, int row) {
    auto* ball = make<BBoosterBullet>();
    ball->initBall({}, col, row);
    ball->setName("BBoosterBullet");
    ball->setLocalZOrder(kBulletZ);
    ball->detonateDist = GameData::getInstance()->getIntParam("bullet_detonate_dist");
    ball->prepareAnims();
    return ball;
}

void BBoosterBullet::prepareAnims() {
    showLayout("res/balls/BoosterBall1");
    animTimeline->gotoFrameAndPlay(0);
}

bool BBoosterBullet::onLostRoot(bool physics, bool keepVelocity) {
    if (physics && keepVelocity) return BallItem::onLostRoot(true, true);
    if (lost && placed) return false;

    // Destroyed in flight, it has no cell for the blast to spread from.
    const bool landed = placed && !lost;
    lost = true;
    unscheduleUpdate();
    showExplosion();
    if (landed) {
        AudioData::playSnd("SpecialBombBallExplotion");
        detonate();
        field()->setKeepCombo(true);
        onDetonate();
    }
    removeFromParent();
    return false;
}

void BBoosterBullet::showExplosion() {
    if (!getParent()) return;
    Sprite* explosion = createFrameEffect(kExplosion);
    explosion->setPosition(getPosition());
    // Uses the inverse of the scale in the animation data: 2 there gives 0.5 here.
    explosion->setScale(1 / GameData::getInstance()->getAnimData(kExplosion).scale);
    getParent()->addChild(explosion, kBulletZ);
}

// The blast travels from bubble to bubble, also through those that withstand it, but not across a gap. Breadth first,
// each bubble is met once, at its least distance from the bullet.
void BBoosterBullet::detonate() {
    std::set<const BallItem*> met{this};
    std::vector<std::pair<BallItem*, int>> reached{{this, 0}};
    for (size_t i = 0; i < reached.size(); ++i) {
        // A copy, not a reference: emplace_back() below may move the vector's storage while ball
        // and depth are still in use.
        const auto [ball, depth] = reached[i];
        if (depth > 0 && !ball->isMarked() && ball->canBeBoomByBullet() && ball->isPlaced()) {
            ball->setMarked(true);
            if (!ball->lost || ball->getType() == BALL_BOSS) {
                victims.push_back(ball);
                reportHit();
            }
        }
        // With a detonateDist of 2, balls at depth 2 can still become victims, but their
        // neighbours are not visited.
        if (depth >= detonateDist) continue;
        for (Cell side : hex::neighbours(ball->getGridPos())) {
            BallItem* next = field()->getBallFromField(side);
            if (next && met.insert(next).second) reached.emplace_back(next, depth + 1);
        }
    }
}

void BBoosterBullet::onDetonate() {
    for (BallItem* victim : victims) {
        // The smoke hangs on the ball holder and not on the victim, so it stays when the victim
        // goes.
        Sprite* smoke = getDissapearEffect(1, kSmokeDelay);
        smoke->setPosition(victim->getPosition());
        smoke->setColor(burstTint(victim->getBallColor()));
        field()->getBallHolder()->addChild(smoke);
        victim->setMarked(false);
        field()->burnEffect(victim->getPosition());
    }
    field()->setBonusGuard(true);
    // The exchange empties victims before the queue runs, so the bullet keeps no pointers to balls
    // that the queue may destroy.
    field()->addDropBallsToQueue(std::exchange(victims, {}), false, this);
    field()->processDropQueue();
    field()->setBonusGuard(false);
}
