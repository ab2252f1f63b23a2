/*
 * Runs a ghost's cycle of counting shots, asking for a bubble and chewing it, and then its ways of
 * leaving. A placed ball makes it send kActivateGhostBall; incMoves advances the count and at the
 * limit sends kCatchEmitterBall, which catchBall or resetStateFull answers. When a ghost that has
 * activations is lost without falling, it asks for kPushEmitterBall and waits for disappearAnim
 * before it pops.
 */
#include "shooter/balls/BallGhost.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr std::array<const char*, kColorCount> kLayouts{
    "res/ghost_balls/ghost_ball_red",   "res/ghost_balls/ghost_ball_blue",   "res/ghost_balls/ghost_ball_yellow",
    "res/ghost_balls/ghost_ball_green", "res/ghost_balls/ghost_ball_violet",
};

// By the number of shots counted: it looks hungrier with each.
constexpr std::array<const char*, 4> kHungerClips{"idle", "idle_2", "idle_3", "idle_4"};

constexpr float kBiteSeconds = 0.8f;
constexpr float kLingerSeconds = 0.2f;
constexpr int kChewAction = 1;

}  // namespace

BallGhost* BallGhost::create(int color, int col, int row) {
    auto* ball = make<BallGhost>();
    // With an empty frame name initBall has no picture to miss and cannot fail, so its result is
    // not checked.
    ball->initBall({}, col, row, 1.0f);
    ball->color = clampColor(color);
    ball->initListeners();
    ball->prepareAnims(kLayouts.at(ball->color));
    ball->scheduleUpdate();
    return ball;
}

void BallGhost::initListeners() {
    listen(
        shooter_event::kBallPlaced, [this] { onBallPlaced(); }, shooter_event::kAfterMatch);
}

void BallGhost::prepareAnims(const std::string& layout) {
    showLayout(layout);
    loopFromRandomFrame("idle");
}

void BallGhost::onBallPlaced() {
    // A ghost already queued for the drop still answers if it has swallowed or requested a bubble;
    // one hit by a bonus shot does not.
    if (!hitByBonus && (!queuedForDrop || activations > 0)) send(shooter_event::kActivateGhostBall);
}

void BallGhost::incMoves() {
    if (!checkActive()) return;
    ++moves;
    AudioData::playSnd("GhostBubbleActivation");
    // One counted shot gives "idle_2" and three give "idle_4"; from four on, which needs a higher
    // limit, it is "idle" again.
    loopFromRandomFrame(moves < std::ssize(kHungerClips) ? kHungerClips[moves] : "idle");
    if (moves < ACTIVATION_MOVES_COUNT) return;

    moves = 0;
    // Activations count requests, not arrivals. With a maximum of 1 the first request already
    // makes the ghost full, and checkActive then stops the counting.
    full = ++activations >= BALLS_CAPTURED_MAX_COUNT;
    bringToFront();
    send(shooter_event::kCatchEmitterBall);
}

void BallGhost::catchBall(const BallItem* ball) {
    if (!ball) return;
    capturedColors.push_back(ball->getBallColor());
    AudioData::playSnd("GhostBubbleDevour");
    // The colour is recorded even for a lost ghost, but its leaving animation must not be replaced
    // by a bite.
    if (lost) return;

    animTimeline->play("bite", false);
    const char* nextClip = capturedColors.size() < BALLS_CAPTURED_MAX_COUNT ? "idle" : "sleep";
    runAction(act::callAfter(kBiteSeconds, [this, nextClip] { animTimeline->play(nextClip, true); }), kChewAction);
}

void BallGhost::resetStateFull() {
    if (activations > 0) --activations;
    full = false;
    loopFromRandomFrame("idle");
}

bool BallGhost::touch(COLOR_BALLS shotColor, const BallItem* source, int distance) {
    if (isBonusShot(source)) hitByBonus = true;
    return BallItem::touch(shotColor, source, distance);
}

bool BallGhost::onLostRoot(bool physics, bool) {
    // A second call must not ask for the captured bubbles again.
    if (lost) return false;
    lost = true;
    stopListening();
    field()->removeBallByType(BALL_GHOST, this);

    if (physics && !hitByBonus) {
        unscheduleUpdate();
        startFalling(false);
        return true;
    }
    stopActionByTag(kChewAction);  // or its next clip would cut the last one short
    bringToFront();
    if (activations == 0 || field()->isGameWinResult()) {
        bubbleDead();
    } else {
        send(shooter_event::kPushEmitterBall);  // the field answers with `disappearAnim`
    }
    return false;
}

void BallGhost::disappearAnim(float delay) {
    loopFromRandomFrame("idle");
    stopAllActions();
    // This has to follow stopAllActions, which would otherwise cancel the pending pop.
    runAction(act::callAfter(delay, [this] { bubbleDead(); }));
}

void BallGhost::bubbleDead() {
    AudioData::playSnd("GhostBubblePop");
    animTimeline->setClipEndCallback(
        "match", [this] { runAction(act::sequence(act::delay(kLingerSeconds), act::removeSelf())); });
    animTimeline->play("match", false);
}

void BallGhost::update(float dt) {
    if (!rooted || !isOnScreen()) {
        updateToWorldRotation();
    } else if (!field()->hasBossSpawnMark()) {
        BallItem::update(dt);
    }
}

// Negating the parent's rotation cancels it: a parent at 30 gives -30, so the ghost stays upright.
void BallGhost::updateToWorldRotation() { setRotation(-getParent()->getNodeToWorldTransform().rotation()); }
