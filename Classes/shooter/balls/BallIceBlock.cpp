/*
 * Charges a block of ice and takes it through spreading. After a shot it sends kGenerateIceBlock;
 * animationGenerate then starts a chain of timed callbacks that ends with kAppearanceIceBlock. The
 * spreading flag guards that chain: a block that is lost or cleared halfway drops the flag, tells
 * the field that generating is over, and sends nothing more.
 */
#include "shooter/balls/BallIceBlock.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr char kBlockFrame[] = "ball_ice_block_7.png";
constexpr float kBlockScale = 0.89f;
constexpr float kFullChargeSeconds = 0.1f;

}  // namespace

BallIceBlock* BallIceBlock::create(int col, int row, int maxCount) {
    auto* block = make<BallIceBlock>(maxCount);
    if (!block->initBall(kBlockFrame, col, row, kBlockScale)) return nullptr;
    block->initListeners();
    return block;
}

void BallIceBlock::initListeners() {
    listen(
        shooter_event::kBallPlaced, [this] { onBallPlaced(); }, shooter_event::kAfterMatch);
}

bool BallIceBlock::checkActive() const {
    // A block made by another one is active wherever it is on screen; one from the level must
    // first come below the top bar.
    return rooted && isOnScreen() && !hitByBonus && (appeared || isBelowFieldTop());
}

std::vector<BallItem*> BallIceBlock::getNeighbours() const {
    std::vector<BallItem*> plain;
    for (const Cell next : hex::neighbours(cell)) {
        BallItem* ball = field()->getBallFromField(next);
        if (ball && ball->isUnclaimedPlain()) plain.push_back(ball);
    }
    return plain;
}

void BallIceBlock::onBallPlaced() {
    if (!maySpread()) return;
    updateEffect();
    send(shooter_event::kGenerateIceBlock);
}

void BallIceBlock::updateEffect() {
    removeChild(chargeSprite);
    chargeSprite.reset();
    // A count of 0 shows no charge, and 1 to 3 pick the picture of that number.
    if (countShot < 1 || countShot > MAX_COUNT_SHOT) return;

    chargeSprite = Sprite::create(format("ball_ice_block_charge_%i.png", countShot));
    chargeSprite->setPosition(getContentSize().center());
    addChild(chargeSprite);
}

void BallIceBlock::animationGenerate() {
    // Nothing here clears this again, so maySpread stays false and the block spreads once at most.
    generated = true;
    spreading = true;
    updateEffect();
    runAction(act::callAfter(kFullChargeSeconds, [this] { onCompleteAnimationGenerate(); }));
}

void BallIceBlock::onCompleteAnimationGenerate() {
    countShot = 0;
    updateEffect();
    // The block may have been lost during the short delay, so the flag is tested again.
    if (spreading) showEffectThen("ball_ice_block_anim_charge_", kBlockScale, [this] { onCompleteEffectAppearance(); });
}

void BallIceBlock::onCompleteEffectAppearance() {
    // Clearing the flag while reading it sends the event once and leaves abandonSpreading nothing
    // to undo later.
    if (std::exchange(spreading, false)) send(shooter_event::kAppearanceIceBlock);
}

void BallIceBlock::abandonSpreading() {
    if (std::exchange(spreading, false)) field()->setIceGenerating(false);
}

void BallIceBlock::showAnimationAppearance(COLOR_BALLS frozenColor) {
    appeared = true;
    clearPhysicsJoint();
    // The block wears the frozen bubble's picture and scale until the effect ends and
    // onCompleteAnimationAppearance swaps in the ice.
    setImage(colorFrame(frozenColor));
    setScale(kPictureScale);
    AudioData::playSnd("IceBlockAppearance");
    showEffectThen("ball_ice_block_", kBlockScale, [this] { onCompleteAnimationAppearance(); });
}

void BallIceBlock::onCompleteAnimationAppearance() {
    setImage(kBlockFrame);
    setScale(kBlockScale);
    updateEffect();
}

bool BallIceBlock::touch(COLOR_BALLS, const BallItem* source, int) {
    // The block never matches, but a bonus hit still ends its charging and spreading through
    // maySpread and checkActive.
    if (isBonusShot(source)) hitByBonus = true;
    return false;
}

bool BallIceBlock::onLostRoot(bool physics, bool keepVelocity) {
    stopListening();
    abandonSpreading();
    field()->removeBallByType(BALL_ICE_BLOCK, this);
    return BallItem::onLostRoot(physics, keepVelocity);
}

void BallIceBlock::preclear() {
    // Comes first because the base method stops all actions: the delayed callback would never run,
    // and the field would go on waiting for this block.
    abandonSpreading();
    BallItem::preclear();
}
