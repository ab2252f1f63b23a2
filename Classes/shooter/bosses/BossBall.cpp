// A boss's view, and how it leaves.
#include "shooter/bosses/BossBall.h"

#include "app/GameController.h"
#include "data/AudioData.h"
#include "map/LocationsController.h"
#include "quests/QuestController.h"
#include "shooter/bosses/BossMeter.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/AnimatedSprite3D.h"

using namespace engine;

namespace {

constexpr float kLiveModelZ = 92;
constexpr float kViewSide = 256;
constexpr float kViewDepth = 200;
constexpr float kViewPitch = 10;
constexpr float kModelHeight = 381;  // a model's middle lies this far above its origin
constexpr float kMeterScale = 1.4f;
constexpr float kBoomScale = 1.5f;
constexpr int kBoomZ = 101;
constexpr float kFadeTime = 0.3f;

}  // namespace

BossBall::BossBall(const Traits& traits) : SpecialBall(BALL_BOSS), traits(traits) {}

BossBall::~BossBall() = default;

bool BossBall::init(int col, int row) {
    using namespace shooter_event;
    if (!initBall({}, col, row)) return false;
    prepareAnims();
    scheduleUpdate();

    // One handler serves the end of the game; an event without GameProgressInfo is ignored.
    const auto onEnd = [this](const Event& event) {
        if (const auto* info = event.get<GameProgressInfo>()) onGameComplete(info->win);
    };
    listen(
        kBallPlaced, [this](const Event& event) { incShoot(event.get<BallItem>()); }, kCountsTheShot);
    listen(
        kBallDisplaced, [this](const Event& event) { checkShoot(event.get<BallItem>()); }, kCountsTheShot);
    // An ordinary shot and a cannon ball end their checks with different events, but both lead to
    // the same armour step.
    listen(
        kBallCheckComplete, [this] { onFieldChecked(); }, kCountsTheShot);
    listen(
        kCannonBallCheckComplete, [this] { onFieldChecked(); }, kCountsTheShot);
    listen(kGameCompleteEffect, onEnd, kCountsTheShot);
    return true;
}

void BossBall::initPhysicProp() {
    constexpr float kMass = 0.55f;
    constexpr float kVelocityLimit = 500;
    createDampedBody(kMass, kVelocityLimit);
    body->setEnabled(true);
}

void BossBall::prepareAnims() {
    showLayout(getCsdName());
    animNode->setTag(TAG_BOSS_CONTAINER);
    // Everything starts hidden, and initWithData shows only the parts that suit the boss.
    for (Node* child : animNode->getChildren()) child->setVisible(false);

    // Index 8 gives models/boss08_anm.c3b and models/boss08_tex.png, but the timing entry is
    // boss_08, with an underscore.
    const std::string files = format("models/boss%02i", getBossIndex());
    model = AnimatedSprite3D::create(files + "_anm.c3b", files + "_tex.png");
    // The empty model keeps the pointer valid, so the code below can use it without a null check.
    if (!model) model = make<AnimatedSprite3D>();  // reported already; the fight goes on unseen
    model->loadTiming("models/timing.json", format("boss_%02i", getBossIndex()));
    model->playIdle("idle");
    createOffscreenView();
}

void BossBall::createOffscreenView() {
    auto* frameBuffer = make<RenderTarget>(Size(kViewSide, kViewSide));
    viewSprite = Sprite::createWithSpriteFrame(frameBuffer->getFrame());
    // A render target's rows run from the bottom up, so the picture is flipped back.
    viewSprite->setScaleY(-1);
    viewSprite->setPositionY(kModelHeight);

    Camera* camera = Camera::createOrthographic({kViewSide, kViewSide}, -kViewDepth, kViewDepth);
    // This camera draws only what carries its flag; switchViewMode gives that to the model when
    // the picture is to be shown.
    camera->setCameraFlag(kUserCamera1);
    camera->setRenderTarget(frameBuffer);
    // An orthographic view starts at its lower left corner. Moving it back by half its side, 128,
    // centres it on the boss before the tilt.
    camera->setPosition3D({-kViewSide / 2, -kViewSide / 2, 0});
    camera->setRotation3D({kViewPitch, 0, 0});
    addChild(camera);
}

// Needs init to have run, as it fills the layout and places the model made there.
void BossBall::initWithData(const BossData& data) {
    bossData = data;
    shotsToAttack = bossData.attack;
    shotCount = 0;
    armour = bossData.in_sphere;

    // An armoured boss gets its sphere, any other the plain holder with its backing.
    if (useArmor()) {
        createSphere();
    } else {
        Node* holder = animNode->require("holder");
        holder->setVisible(true);
        animNode->require("place_bg")->setVisible(true);
        placeModelIn(holder);
        model->setGlobalZOrder(kLiveModelZ);
    }
    switchViewMode(true);

    // An attack value below 1 means no meter at all, so alarmNode stays null and must be checked
    // before use.
    if (shotsToAttack < 1) return;
    alarmNode = make<BossMeter>();
    alarmNode->setScale(kMeterScale);
    animNode->addChild(alarmNode);
    updateProgress(0);
}

// Model and picture share one holder, so that either can stand in for the other in the same place.
void BossBall::placeModelIn(Node* holder) {
    holder->addChild(model);
    holder->addChild(viewSprite);
}

void BossBall::switchViewMode(bool live) {
    // Exactly one of the two shows in the scene: the model through the default camera, or the
    // sprite with the model drawn into its texture.
    model->setCameraMask(live ? kDefaultCamera : kUserCamera1);
    viewSprite->setVisible(!live);
}

bool BossBall::onLostRoot(bool, bool) {
    // A killed boss is told again when the won field lets go of all its bubbles.
    if (std::exchange(lost, true)) return false;
    if (animTimeline && !animTimeline->isPlaying()) animTimeline->gotoFrameAndPlay(0, false);

    const std::string& prefix = GameController::getInstance()->mapPrefix;
    // Only the level that is currently the furthest available counts for the quest; replaying
    // another one adds nothing.
    if (field()->getLevelData().number == LocationsController::getInstance()->getCurAvailableLevelId(prefix)) {
        QuestController::getInstance()->UpdateQuest(QuestType::Bosses, {.count = 1});
    }
    hideDamageParticles();
    for (const char* name : {"place_bg_sphere", "place_bg"}) animNode->require(name)->setVisible(false);
    playDefeat();
    return false;
}

void BossBall::onGameComplete(bool won) {
    if (won) {
        playDefeat();
    } else {
        model->play("loss", "idle");
    }
}

// The moves are named from the player's side: "win" is the boss's defeat.
void BossBall::playDefeat() {
    // Both the lost root and the won game lead here, in either order. The first call plays the
    // move and the flag stops the second, so there is one explosion.
    if (std::exchange(defeatShown, true)) return;
    if (alarmNode) alarmNode->setVisible(false);
    // The boss may be gone before the move ends, so the callback holds it weakly.
    model->playWithCallBack("win", [self = WeakPtr(this)] {
        if (self) self->onCharAnimComplete();
    });
}

void BossBall::onCharAnimComplete() {
    // If the boss has left its parent or its container has been taken over, there is nothing left
    // to blow up.
    if (!getParent() || !getChildByTag(TAG_BOSS_CONTAINER)) return;
    Sprite* boom = createFrameEffect("boss_boom_");
    boom->setPosition(getPosition());
    boom->setRotation(getRotation());
    boom->setScale(kBoomScale);
    // The explosion hangs on the parent, so it neither fades nor disappears with the boss 0.3
    // seconds later.
    getParent()->addChild(boom, kBoomZ);
    AudioData::playSnd("BossDisappear");

    switchViewMode(true);  // the camera stays behind when the model flies off
    // initWithData sets this height only for a boss without armour, so it is set here for both.
    model->setGlobalZOrder(kLiveModelZ);
    // Actions and timeline end first, so that neither goes on animating the parts hidden below.
    animNode->stopAllActions();
    animTimeline.reset();
    // Only the holder stays visible.
    for (Node* child : animNode->getChildren()) {
        if (child->getName() != "holder") child->setVisible(false);
    }
    // Sent before the fade, while the boss and its container are still in place for the listeners.
    send(shooter_event::kBallLostRoot);
    runAction(act::sequence(act::fadeOut(kFadeTime), act::removeSelf()));
}
