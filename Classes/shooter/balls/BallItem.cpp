// A bubble in its cell: its look, the match test, and how it leaves.
#include "shooter/balls/BallItem.h"

#include "data/GameData.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

constexpr std::array<const char*, kColorCount> kColorFrames{"ball_red.png", "ball_blue.png", "ball_yellow.png",
                                                            "ball_green.png", "ball_pink.png"};
constexpr int kFarthestNudge = 3;
constexpr float kBurstDelayPerStep = 0.06f;
constexpr int kLongestBurstWave = 10;
constexpr float kShowsBelowTop = 14;

}  // namespace

BallItem* BallItem::create(int color, int col, int row) {
    BallItem* ball = make<BallItem>();
    ball->color = clampColor(color);
    return ball->initBall(colorFrame(color), col, row) ? ball : nullptr;
}

BallItem::BallItem(BALL_TYPE type) : type(type) {}

BallItem::~BallItem() = default;

ShooterGame* BallItem::field() { return ShooterScene::getShooterGame(); }

const char* BallItem::colorFrame(int color) { return kColorFrames[clampColor(color)]; }

bool BallItem::initBall(const std::string& frame, int col, int row, float scale) {
    // An empty name skips the picture, for kinds that draw themselves in another way. A missing
    // frame returns before the body and the cell are set up.
    if (!frame.empty() && !setImage(frame)) return false;
    setScale(scale);
    initPhysicProp();
    setGridPos(col, row);
    return true;
}

void BallItem::setBallColor(COLOR_BALLS newColor) {
    color = newColor;
    // A value that is no colour is stored, but the old picture stays.
    if (hasColor()) setImage(colorFrame(color));
}

int BallItem::getPoints() const { return GameData::getInstance()->getBallPoints(type); }

void BallItem::setGridPos(int col, int row) {
    cell = {col, row};
    setPosition(hex2nodePos());
}

void BallItem::setGridPosition(Cell target) {
    setGridPos(target.col, target.row);
    placed = true;
}

void BallItem::setPlaced(bool value) {
    placed = value;
    // Clearing the mark ends here and leaves an existing joint as it is; clearPhysicsJoint is a
    // separate step.
    if (!placed) return;
    // Kinds that cannot be cleaned are placed without being pinned here.
    if (canBeCleaned()) pinTo(getParent());
    setTag(0);
}

std::vector<Cell> BallItem::getOccupiedCells() const {
    std::vector<Cell> cells = getOccupants();
    // The count has the last word: offsets beyond getOccupantsCount are cut off. An offset of {1,
    // 0} from cell {4, 2} then becomes {5, 2}.
    cells.resize(getOccupantsCount());
    for (Cell& covered : cells) covered = {cell.col + covered.col, cell.row + covered.row};
    return cells;
}

std::vector<Cell> BallItem::getFreeNeighbourPlaces() const {
    std::vector<Cell> places;
    std::ranges::copy_if(hex::neighbours(cell), std::back_inserter(places),
                         [](Cell next) { return !field()->getBallFromField(next); });
    return places;
}

bool BallItem::isOnScreen() const { return isInsideBounds(); }

Vec2 BallItem::getWorldCenter() const {
    if (getParent()) return getParent()->convertToWorldSpace(getPosition());
    return field() ? field()->fieldToScreenPoint(cell) : getPosition();
}

bool BallItem::isBelowFieldTop() const {
    if (!getParent()) return false;
    // Tests a point 14 units under the centre, in the parent's space, so the bubble counts as
    // visible shortly before its centre passes the line.
    const Vec2 lowerPart = getParent()->convertToWorldSpace(getPosition() - Vec2(0, kShowsBelowTop));
    return lowerPart.y <= ShooterGame::FIELD_TOP_SCREEN_WORLD;
}

void BallItem::updateToWorldRotation() {
    if (isOnScreen() && getParent()) setRotation(-getParent()->getNodeToWorldTransform().rotation());
}

void BallItem::burnBall() {
    Sprite* soot = Sprite::create("res/fireball/black_ball.png");
    soot->setPosition(getContentSize().center());
    // The soot is a child and shrinks with the bubble, so it ends at 0.7 * 0.5 = 0.35 of its
    // picture size.
    soot->setScale(0.7f);
    addChild(soot);
    setScale(0.5f);
}

void BallItem::preclear() {
    removeAllChildren();
    stopAllActions();
}

bool BallItem::touch(COLOR_BALLS shotColor, const BallItem* source, int distance) {
    // Assigned on every call, so a later test replaces an earlier mark. A placeholder passes the
    // question to its big bubble instead of comparing its own colour.
    touched = owner ? owner->touch(shotColor, source, distance) : shotColor == color;
    // A reset at -1 keeps the last real distance, which burstDelay still needs.
    if (distance >= 0) touchDistance = distance;
    if (distance <= kFarthestNudge) nudge(source, distance, BALL_MAX_TOUCHABLE_VELOCITY);
    return touched;
}

bool BallItem::onLostRoot(bool physics, bool keepVelocity) {
    lost = true;
    unscheduleUpdate();
    // Without a body the bubble bursts even when a fall was asked for, so callers must go by the
    // returned value.
    if (physics && body) {
        startFalling(keepVelocity);
        return true;
    }
    burst();
    return false;
}

// The wave moves outwards from the shot: distance 4 waits 0.24 seconds, while 10 and anything
// farther wait 0.6.
float BallItem::burstDelay() const { return std::min(touchDistance, kLongestBurstWave) * kBurstDelayPerStep; }

void BallItem::burst() {
    if (!getParent()) return;
    // The effect is added to the parent because the bubble removes itself after the same delay and
    // would take its own children along.
    showBurst(getParent(), getPosition(), burstDelay(), getBallColor());
    runAction(act::sequence(act::delay(burstDelay()), act::removeSelf()));
}

void BallItem::reportHit() {
    // The exchange sets the flag as it reads it, so further hits of the same shot send nothing.
    if (!std::exchange(successShown, true)) events().dispatch(shooter_event::kSuccessShot);
}

Animation BallItem::loadAnimation(const std::string& entry, const std::string& framePrefix, bool twoDigits) {
    const AnimData data = GameData::getInstance()->getAnimData(entry);
    Animation animation{.secondsPerFrame = data.speed};
    // The configured length is the number after the last frame, not a count: start 1 and length 8
    // load frames 1 to 7.
    for (int number = data.start; number < data.length; ++number) {
        // The width argument pads with zeros, so frame 7 is "07" with two digits and "7" without.
        const std::string frame = format("%s%0*i.png", framePrefix.c_str(), twoDigits ? 2 : 1, number);
        animation.frames.emplace_back(SpriteFrameCache::instance().get(frame));
    }
    return animation;
}

Action* BallItem::createFrameAnim(const std::string& name, bool twoDigits) {
    return act::animate(loadAnimation(name, name, twoDigits));
}

Sprite* BallItem::createFrameEffect(const std::string& name, bool twoDigits) {
    Sprite* effect = Sprite::create();
    effect->runAction(act::sequence(createFrameAnim(name, twoDigits), act::removeSelf()));
    return effect;
}

Sprite* BallItem::getDissapearEffect(int index, float delay) {
    const std::string name = format("smoke%i", index);
    // The entry and the frame prefix differ here: "smoke1" names the animation, and its frames are
    // called "smoke1_01.png" and so on.
    Animation smoke = loadAnimation(name, name + '_', true);
    // The first frame is already on show during the delay. With no frames loaded, a blank sprite
    // keeps front() from being called on an empty list.
    Sprite* effect = smoke.frames.empty() ? Sprite::create() : Sprite::createWithSpriteFrame(smoke.frames.front());
    effect->setRotation(static_cast<float>(random::range(0, 360)));
    effect->runAction(act::sequence(act::delay(delay), act::animate(std::move(smoke)), act::removeSelf()));
    return effect;
}

Color3B BallItem::burstTint(COLOR_BALLS color) {
    // The light shades of the bubbles' own colours, so that a burst stays as bright as the bubble.
    static constexpr std::array<Color3B, kColorCount> kTints = {
        {{0xff, 0x7d, 0x6e}, {0x62, 0xc8, 0xff}, {0xff, 0xf0, 0x6a}, {0xa5, 0xec, 0x4a}, {0xff, 0x92, 0xe6}}};
    // The check also protects the lookup, since a value that is no colour has no entry in the
    // table.
    return isColor(color) ? kTints[color] : kWhite;
}

void BallItem::showBurst(Node* parent, Vec2 position, float delay, COLOR_BALLS color) {
    // Both layers start after the same delay, and each removes itself when its animation ends.
    for (const int index : {1, 3}) {
        Sprite* effect = getDissapearEffect(index, delay);
        effect->setPosition(position);
        effect->setColor(burstTint(color));
        parent->addChild(effect);
    }
}
