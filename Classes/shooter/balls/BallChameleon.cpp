/*
 * Counts shots and, after a configured number of them, gives the bubble another of the field's
 * active colours. Placed and displaced shots both lead to onStep, which either swaps the colour at
 * once or starts a reveal. The reveal is a chain of delayed calls, each painting one mask frame,
 * and ends in setBallColor, which also cleans up after it. The optional reveal is the shared
 * state: while it is set, no steps are counted, and the delayed calls rely on it.
 */
#include "shooter/balls/BallChameleon.h"

#include "data/GameData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr std::array<const char*, kColorCount> kLayouts{
    "res/balls/BallChameleon/chameleon_red",    "res/balls/BallChameleon/chameleon_blue",
    "res/balls/BallChameleon/chameleon_yellow", "res/balls/BallChameleon/chameleon_green",
    "res/balls/BallChameleon/chameleon_pink",
};

// Configurations spell this key with the byte 0xF1 in place of its first two letters c.
constexpr char kStepsKey[] = "\xF1hameleon_\xF1harge_steps_count";
constexpr char kMaskAnimation[] = "chameleon_mask_";
constexpr Vec2 kLookOffset{0, -6};
constexpr float kRevealDelay = 0.4f;
constexpr int kRevealAction = 1;

}  // namespace

BallChameleon* BallChameleon::create(int color, int col, int row) {
    auto* ball = make<BallChameleon>();
    ball->initBall({}, col, row, 1.0f);
    ball->color = clampColor(color);
    ball->prepareAnims();
    ball->loopFromRandomFrame("idle");
    ball->scheduleUpdate();
    ball->stepsPerChange = GameData::getInstance()->getIntParam(kStepsKey);
    ball->initListeners();
    return ball;
}

void BallChameleon::initListeners() {
    using namespace shooter_event;
    // Runs ahead of the listeners that match the shot, whose priority number is higher.
    listen(
        kBallPlaced, [this](const Event& event) { onBallPlaced(event.get<BallItem>()); }, kCountsTheShot);
    listen(
        kBallDisplaced, [this] { onBallDisplaced(); }, kCountsTheShot);
}

void BallChameleon::prepareAnims() {
    showLayout(kLayouts.at(color));
    animNode->setPosition(kLookOffset);
}

// The frame is read before the new layout is shown, so that the idle animation goes on from the
// same pose in the new colour. The field then looks at its combinations again, since they depend
// on the colour.
void BallChameleon::setBallColor(COLOR_BALLS newColor) {
    color = newColor;
    if (hasColor()) {
        clearMask();
        const int frame = animTimeline->getCurrentFrame();
        prepareAnims();
        animTimeline->play("idle", true);
        animTimeline->setCurrentFrame(frame);
    }
    if (field()) field()->analysisCombinations();
}

bool BallChameleon::isAlive() const { return rooted && !lost && isOnScreen() && getParent(); }

// A shot that something has already taken away does not count as a step.
void BallChameleon::onBallPlaced(const BallItem* shot) {
    if (shot && !shot->removed && !field()->isPiranhaActing()) onStep();
}

void BallChameleon::onBallDisplaced() {
    if (!field()->isPiranhaActing()) onStep();
}

void BallChameleon::onStep() {
    if (reveal || !isAlive() || field()->hasBossSpawnMark()) return;
    // With a setting of 3, the first two steps return here and the third changes the colour. A
    // setting of 1 or less changes it on every step.
    if (++stepCount < stepsPerChange) return;

    stepCount = 0;
    const COLOR_BALLS nextColor = clampColor(field()->getActiveColorRandom(color, true));
    // The gradual reveal is only for a bubble below the field's top edge; elsewhere the new colour
    // applies immediately.
    if (checkActive()) {
        createMaskEffect(nextColor);
    } else {
        setBallColor(nextColor);
    }
}

void BallChameleon::createMaskEffect(COLOR_BALLS nextColor) {
    // Both colours hold the same pose, so that only the colour seems to move.
    animTimeline->pause();
    Node* nextLook = loadLayoutOrEmpty(kLayouts.at(nextColor));
    Timeline::runOn(nextLook, kLayouts.at(nextColor))->gotoFrameAndPause(animTimeline->getCurrentFrame());

    reveal = {nextColor, nextLook, nullptr, GameData::getInstance()->getAnimData(kMaskAnimation).start};
    runAction(act::callAfter(kRevealDelay, [this] { updateMaskEffect(); }), kRevealAction);
}

// Paints one frame and schedules the next. The length is compared with the frame number itself:
// with a start of 1 and a length of 10, frames 1 to 9 are painted and the tenth call applies the
// colour.
void BallChameleon::updateMaskEffect() {
    const AnimData mask = GameData::getInstance()->getAnimData(kMaskAnimation);
    SpriteFrame* frame = nullptr;
    if (isAlive() && reveal->maskFrameIndex < mask.length) {
        frame = SpriteFrameCache::instance().get(format("%s%i.png", kMaskAnimation, reveal->maskFrameIndex++));
    }
    if (!frame) {  // whether the reveal is over or cannot go on, the change is made
        applyNextColorCallback();
        return;
    }
    if (!reveal->canvas) showNextLook(frame->getSize());
    paintThrough(frame);
    runAction(act::callAfter(mask.speed, [this] { updateMaskEffect(); }), kRevealAction);
}

// The colour is passed by value, because setBallColor discards the reveal that holds it.
void BallChameleon::applyNextColorCallback() { setBallColor(reveal->nextColor); }

void BallChameleon::showNextLook(Size maskSize) {
    reveal->canvas = RenderTexture::create(maskSize);
    addChild(reveal->canvas);
}

// The canvas is painted afresh for each frame: first the new look, then the mask over it, as the
// mask's blend mode works on what is already there.
void BallChameleon::paintThrough(SpriteFrame* maskFrame) {
    Sprite* mask = Sprite::createWithSpriteFrame(maskFrame);
    mask->setBlendMode(BlendMode::Mask);

    reveal->canvas->clear({0, 0, 0, 0});
    for (Node* node : std::array<Node*, 2>{reveal->nextLook, mask}) {
        node->setPosition(maskFrame->getSize().center() + kLookOffset);
        reveal->canvas->paint(*node);
    }
}

// The pending call has to be stopped before the reveal is dropped, since updateMaskEffect reads it
// without a check.
void BallChameleon::clearMask() {
    if (!reveal) return;
    stopActionByTag(kRevealAction);
    removeChild(reveal->canvas);
    reveal.reset();
}

bool BallChameleon::onLostRoot(bool physics, bool keepVelocity) {
    stopListening();
    clearMask();
    return BallItem::onLostRoot(physics, keepVelocity);
}

void BallChameleon::burnBall() {
    stopListening();
    clearMask();
    BallItem::burnBall();
}
