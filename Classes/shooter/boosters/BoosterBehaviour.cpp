/*
 * Applies the boosters chosen for a level and those from a play-on, one after another. animQueue()
 * starts the next active one, and the end of its effect calls applyNext(), which moves both queues
 * on. reset() clears the active flags, so choices have to be set after it and before
 * onGameActivate(). The bomb and the tornado go on working during play: shot() reloads the bullet,
 * and incBallPlaced() sends a second tornado.
 */
#include "shooter/boosters/BoosterBehaviour.h"

#include "data/AudioData.h"
#include "data/GameData.h"
#include "game/PlayerInventory.h"
#include "shooter/balls/BallBomb.h"
#include "shooter/balls/BallLightning.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kEffect = "boostereffect";
constexpr auto kThirdBallEffect = "boostereffect_2";
constexpr auto kUnblockEffect = "ball_unblock_effect";
constexpr int kEffectZ = 6;

constexpr int kExtraBalls = 5;
constexpr float kExtraBallInterval = 0.4f;
constexpr int kShotsPerBullet = 8;
constexpr float kBulletLoadDelay = 0.8f;
constexpr float kBombAtShareLeft = 0.5f;

Node* sceneElement(const char* name) { return ShooterScene::getSceneInstance()->getSceneElement(name); }

void putAway(Node* effect) {
    if (!effect) return;
    effect->setVisible(false);
    effect->stopAllActions();
}

/// Shows a node of the level's layout for the length of one clip.
void playOnce(
    Node* effect, const char* layout, const char* clip, std::function<void()> then = [] {}) {
    // Without its node the effect is skipped but the follow-up still runs, so the booster is
    // delivered and the queue moves on.
    if (!ENGINE_CHECK(effect)) return then();
    effect->setVisible(true);
    effect->stopAllActions();
    Timeline* timeline = Timeline::runOn(effect, layout);
    timeline->setLastFrameCallback([effect, then = std::move(then)] {
        putAway(effect);
        then();
    });
    timeline->play(clip, false);
}

void dismissBoosterEffect() {
    auto* effect = dynamic_cast<Armature*>(sceneElement(kEffect));
    if (!effect) return;
    effect->setVisible(false);
    // Dropping the callback here makes it fire once per playEffect(), although the armature
    // reports each loop.
    effect->setMovementEventCallback(nullptr);
    effect->stop();
}

/// A second's S-curve that swings out past both sides of the screen.
Action* whirl(float fromY, Vec2 to, float screenWidth) {
    // On a screen 800 wide the control points lie at x -400 and 1200; between heights 0 and 600
    // they sit at 198 and 396.
    return act::bezierTo(1, {-0.5f * screenWidth, std::lerp(fromY, to.y, 0.33f)},
                         {1.5f * screenWidth, std::lerp(fromY, to.y, 0.66f)}, to);
}

BallItem* createTornadoGift(BALL_TYPE kind) {
    // The gift starts without a cell and gets its place from swapBalls(). Any kind other than
    // lightning yields a bomb.
    if (kind == BALL_LIGHTNING) return BallLightning::create(hex::kNowhere.col, hex::kNowhere.row);
    return BallBomb::create(hex::kNowhere.col, hex::kNowhere.row);
}

}  // namespace

BoosterBehaviour* BoosterBehaviour::create() { return make<BoosterBehaviour>(); }

ShooterGame* BoosterBehaviour::field() { return ShooterScene::getShooterGame(); }

Size BoosterBehaviour::stageSize() { return director().getVisibleSize() / ShooterGame::FIELD_SCALE; }

Vec2 BoosterBehaviour::positionOf(const BallItem* ball) const {
    // Goes from the grid cell to the screen and then into this node's space, where the tornado
    // moves.
    return convertToNodeSpace(field()->fieldToScreenPoint(ball->getGridPos()));
}

void BoosterBehaviour::reset() {
    active.reset();
    lockMask.reset();
    startQueue.clear();
    playOnQueue.clear();
    shotCount = 0;

    // An effect that ran on would deliver its booster into the next attempt.
    stopAllActions();
    removeAllChildren();
    dismissBoosterEffect();
    putAway(sceneElement(kThirdBallEffect));
    putAway(sceneElement(kUnblockEffect));

    piranhaNeeded = GameData::getInstance()->getIntParam("piranha_filling_count");
    piranhaEats = GameData::getInstance()->getIntParam("piranha_balls_remove_count");
    resetPiranha();
}

void BoosterBehaviour::onGameActivate() {
    // The order here is the order of play. With only the balls and the aim active, the bomb is
    // skipped, the balls start, and the aim follows when their effect ends.
    startQueue = {BOOSTER_BOMB, BOOSTER_BALLS, BOOSTER_THIRD_BALL, BOOSTER_AIM};
    animQueue();
    // The tornado stands outside the queue, so it can fly while another booster's effect plays.
    if (active[BOOSTER_TORNADO]) {
        applyTornado(true);
        decUsedBooster(BOOSTER_TORNADO);
    }
    events().dispatch(shooter_event::kUpdatePiranha, piranhaDesc);
}

void BoosterBehaviour::animQueue() {
    while (!startQueue.empty()) {
        const BOOSTERS booster = startQueue.front();
        startQueue.pop_front();
        // Stops after one booster; the rest stay queued until applyNext() is called. Inactive ones
        // are discarded on the way.
        if (active[booster]) return apply(booster, true);
    }
}

void BoosterBehaviour::animQueuePlayOn() {
    if (playOnQueue.empty()) return;
    const BOOSTERS booster = playOnQueue.front();
    playOnQueue.pop_front();
    apply(booster, false);
}

void BoosterBehaviour::applyNext() {
    animQueue();
    animQueuePlayOn();
}

void BoosterBehaviour::apply(BOOSTERS booster, bool fromStart) {
    switch (booster) {
        case BOOSTER_BALLS: return applyAddBalls();
        case BOOSTER_BOMB: return applyBullet(fromStart);
        case BOOSTER_THIRD_BALL: return applyThirdBall();
        case BOOSTER_AIM: return applyAim();
        default: return;
    }
}

void BoosterBehaviour::decUsedBooster(BOOSTERS booster) {
    // The inventory lookup takes an index one higher than the enum value, while the spent resource
    // below uses the value itself.
    PlayerInventory::addRes(PlayerInventory::getBoosterResourceTypeByIndex(booster + 1), -1, false, true);
    field()->addSpentResource(GameResource::GetResourceType(booster));
}

void BoosterBehaviour::playEffect(BOOSTERS booster) {
    auto* effect = dynamic_cast<Armature*>(sceneElement(kEffect));
    if (!ENGINE_CHECK(effect)) return;
    // Locked only once the effect is known to exist, since its end is what releases the lock.
    setLockedBy(booster, true);
    effect->setLocalZOrder(kEffectZ);
    effect->setVisible(true);
    effect->play(booster == BOOSTER_BALLS ? "apply_booster1" : "apply_booster2");
    effect->setMovementEventCallback([this, booster](Armature::MovementEvent event, const std::string&) {
        if (event == Armature::MovementEvent::LoopComplete) onAnimFramesComplete(booster);
    });
}

void BoosterBehaviour::onAnimFramesComplete(BOOSTERS booster) {
    dismissBoosterEffect();
    setLockedBy(booster, false);
    applyNext();
}

void BoosterBehaviour::applyAddBalls() {
    playEffect(BOOSTER_BALLS);
    // Adds one ball at a time, at 0.4 s, 0.8 s and so on up to 2 s, instead of all five together.
    runAction(act::repeat(act::callAfter(kExtraBallInterval, [this] { applyAddBall(1); }), kExtraBalls));
    AudioData::playSnd("PlusFiveBubblesBoosterActivation");
    decUsedBooster(BOOSTER_BALLS);
    active[BOOSTER_BALLS] = false;
}

void BoosterBehaviour::applyAddBall(int count) { field()->addBubbles(count, false); }

// A bullet chosen before the level stays active and comes again; one bought with a play-on comes once.
void BoosterBehaviour::applyBullet(bool fromStart) {
    loadBullet(fromStart || active[BOOSTER_BOMB]);
    decUsedBooster(BOOSTER_BOMB);
}

void BoosterBehaviour::shot() {
    ++shotCount;
    // Due at shots 8, 16, 24 and so on. A turn missed because no shots are left is not made up
    // later, as the count runs on.
    const bool due = active[BOOSTER_BOMB] && shotCount % kShotsPerBullet == 0;
    // Calls loadBullet() directly, past decUsedBooster(), so reloads do not take another booster
    // from the inventory.
    if (due && !field()->isGameComplete() && field()->getShotsLeft() > 0) loadBullet(true);
}

void BoosterBehaviour::loadBullet(bool keep) {
    playEffect(BOOSTER_BOMB);
    AudioData::playSnd("Level_Boost_Bubble_Activation");
    // The delay runs as an action of this node, so reset() cancels a bullet that is still on its
    // way.
    runAction(act::callAfter(kBulletLoadDelay, [this, keep] { applyCannonBall(keep); }));
}

void BoosterBehaviour::applyCannonBall(bool keep) {
    active[BOOSTER_BOMB] = keep;
    field()->chargeBonus(BONUS_BULLET);
    // The exchange clears the flag as it reads it, so the tutorial hears of a play-on once.
    if (std::exchange(notifyPlayOn, false)) TutorialManager::getInstance()->onTutorNotify(TNPlayOn{});
}

void BoosterBehaviour::applyThirdBall() {
    AudioData::playSnd("PlusFiveBubblesBoosterActivation");
    decUsedBooster(BOOSTER_THIRD_BALL);
    setLockedBy(BOOSTER_THIRD_BALL, true);
    active[BOOSTER_THIRD_BALL] = false;
    playOnce(sceneElement(kThirdBallEffect), "res/ui/extra_ball_bonus_anim", "animation0",
             [this] { onAnimCompleteThirdBall(); });
}

void BoosterBehaviour::onAnimCompleteThirdBall() {
    playOnce(sceneElement(kUnblockEffect), "res/ui/Thirdball_appearance_effect", "complete_effect");
    field()->activateThirdBall();
    // The lock is released only after the third ball has been activated, and the next booster
    // starts after that, without waiting for the unblock effect.
    setLockedBy(BOOSTER_THIRD_BALL, false);
    applyNext();
}

void BoosterBehaviour::applyAim() {
    field()->activateAim();
    decUsedBooster(BOOSTER_AIM);
    active[BOOSTER_AIM] = false;
    // The aim has no effect whose end could move the queue on, so it does this itself.
    applyNext();
}

void BoosterBehaviour::applyTornado(bool keep) {
    active[BOOSTER_TORNADO] = keep;
    addTornado(BALL_LIGHTNING);
}

void BoosterBehaviour::incBallPlaced(int levelCount, int fieldCount) {
    // With a levelCount of 60, the bomb comes once 30 or fewer are left. Clearing the active flag
    // keeps it from coming again.
    const bool halfGone = static_cast<float>(fieldCount) <= kBombAtShareLeft * static_cast<float>(levelCount);
    if (!active[BOOSTER_TORNADO] || !halfGone) return;
    active[BOOSTER_TORNADO] = false;
    addTornado(BALL_BOMB);
}

void BoosterBehaviour::addTornado(BALL_TYPE kind) {
    // Held weakly, because the ball may be gone by the time the tornado reaches it.
    const WeakPtr<BallItem> chosen = field()->getRandomBallFromField();
    if (!chosen) return;
    const Size stage = stageSize();
    const Vec2 target = positionOf(chosen);
    const auto leaveGift = [chosen, kind] {
        // The chosen ball may have left the grid during the flight; then there is no gift, but the
        // field is released all the same.
        if (chosen && field()->holdsBall(chosen)) field()->swapBalls(chosen, createTornadoGift(kind));
        field()->setFieldMoveBlocked(false);
    };

    Sprite* tornado = Sprite::create();
    tornado->setPosition(stage.width, 0);
    addChild(tornado);
    // The target is computed once, so the field must not move until the gift is left.
    field()->setFieldMoveBlocked(true);
    tornado->runAction(act::forever(BallItem::createFrameAnim("tornado_part_", false)));
    // The tornado arrives after 1 s, leaves its gift at 1.5 s and is gone at 2.5 s; removing it
    // also ends the endless frame animation.
    tornado->runAction(act::sequence(whirl(0, target, stage.width), act::callAfter(0.5f, leaveGift),
                                     whirl(target.y, {stage.width / 2, stage.height}, stage.width), act::removeSelf()));
    AudioData::playSnd("Fairy_Potion_Activation");
}
