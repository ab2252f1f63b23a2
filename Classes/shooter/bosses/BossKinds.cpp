/*
 * Turns the boss numbers of the level files into boss objects and makes the bubble that each kind
 * throws. The base class picks a free cell and asks getSpecialBall for a bubble; kinds with
 * coloured bubbles share one implementation that chooses the colour and leaves the rest to
 * createBall. A null bubble is passed on, and the attack then ends without a throw.
 */
#include "shooter/bosses/BossKinds.h"

#include "shooter/balls/BallChameleon.h"
#include "shooter/balls/BallDiamond.h"
#include "shooter/balls/BallFrozen.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/balls/BallGravity.h"
#include "shooter/balls/BallScratchy.h"
#include "shooter/balls/BallTesla.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

/// As the level files number them.
enum class BossId { Frog = 1, Chameleon, Walrus, Poddle, Porcupine, Pig, HenryPuss, Devipups, Diamond, ChameleonDark };

// Number 8 and every number outside the enum end in the default case, so an unknown id still gives
// a boss.
BossBall* makeBoss(BossId id) {
    switch (id) {
        case BossId::Frog: return make<BossBallFrog>();
        case BossId::Chameleon: return make<BossBallChameleon>();
        case BossId::Walrus: return make<BossBallWalrus>();
        case BossId::Poddle: return make<BossBallPoddle>();
        case BossId::Porcupine: return make<BossBallPorcupine>();
        case BossId::Pig: return make<BossBallPig>();
        case BossId::HenryPuss: return make<BossBallHenryPuss>();
        case BossId::Diamond: return make<BossBallDiamond>();
        case BossId::ChameleonDark: return make<BossBallChameleonDark>();
        default: return make<BossBallDevipups>();
    }
}

/// These kinds act only while they are rooted, and the field will not look at roots before its next burst.
BallItem* asRooted(BallItem* ball) {
    if (ball) ball->rooted = true;
    return ball;
}

}  // namespace

BossBall* BossBall::createKind(int bossId, int col, int row) {
    BossBall* boss = makeBoss(static_cast<BossId>(bossId));
    return boss->init(col, row) ? boss : nullptr;
}

// Builds a boss just to read its index, without calling init. The RefPtr lets go of it on return.
int BossBall::modelOf(int bossId) {
    const RefPtr<BossBall> boss = makeBoss(static_cast<BossId>(bossId));
    return boss->getBossIndex();
}

BallItem* ColorThrowingBoss::getSpecialBall(Cell target, Node*) {
    const ColorList& list = colors == Colors::OfTheLevel ? field()->getLevelColors() : field()->getActiveColors();
    // With no colours to choose from, the upper bound below would be -1.
    if (list.empty()) return nullptr;
    return createBall(list[random::range(0, static_cast<int>(list.size()) - 1)], target);
}

// Makes a bubble for the cell of an existing one; the field chooses the colour, given the old
// bubble's.
BallItem* ColorThrowingBoss::getSpecialBall(const BallItem& ball) {
    return createBall(field()->getActiveColorRandom(ball.getBallColor(), colors == Colors::OfTheLevel),
                      ball.getGridPos());
}

BallItem* BossBallChameleon::createBall(COLOR_BALLS ballColor, Cell target) {
    field()->setBossSpawnMark(true);
    return asRooted(BallChameleon::create(ballColor, target.col, target.row));
}

BallItem* BossBallWalrus::createBall(COLOR_BALLS ballColor, Cell target) {
    return BallFrozen::create(ballColor, target.col, target.row);
}

BallItem* BossBallPoddle::getSpecialBall(Cell target, Node*) {
    BallTesla* ball = BallTesla::create(target.col, target.row);
    if (ball) ball->setActive(true);  // which switches once, so it arrives off
    return ball;
}

BallItem* BossBallPorcupine::getSpecialBall(Cell target, Node* parent) {
    BallScratchy* ball = BallScratchy::create(target.col, target.row);
    if (ball) ball->setPlacedinParent(true, parent);
    return ball;
}

// showThrow calls this when the trail arrives, and only if the bubble still exists and is not
// lost.
void BossBallPorcupine::onThrowLanded(BallItem& ball) {
    if (auto* spiked = dynamic_cast<BallScratchy*>(&ball)) spiked->onBallCheckComplete();
}

BallItem* BossBallPig::getSpecialBall(Cell target, Node*) {
    const bool positive = random::range(0, 100) > 50;
    return BallGravity::create(positive, target.col, target.row);
}

BallItem* BossBallHenryPuss::createBall(COLOR_BALLS ballColor, Cell target) {
    field()->setBossSpawnMark(true);
    return asRooted(BallGhost::create(ballColor, target.col, target.row));
}

// Replaces the base counting: a full count resets and plays the attack, but never sets
// attackPending, so addBall throws nothing. A lost shot still goes through countShot: with
// shotsToAttack at 3, two landed shots and then a lost one make it throw.
void BossBallDevipups::incShoot(const BallItem*) {
    if (++shotCount < shotsToAttack) return;
    shotCount = 0;
    onChangeAction();
}

BallItem* BossBallDiamond::getSpecialBall(Cell target, Node*) {
    return asRooted(BallDiamond::create(target.col, target.row));
}
