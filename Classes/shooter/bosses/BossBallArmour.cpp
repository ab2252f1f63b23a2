// A boss's armour: a sphere that cracks in stages, breaks, and leaves the boss open to one last shot.
#include "data/AudioData.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/ShooterGame.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr char kSphereLayout[] = "res/boss_sphere/sphere_braking";
constexpr std::array kCrackClips{"first_crack", "second_crack", "third_crack", "fourth_crack"};
// The four clips lead from stage 1 to stage 5, so this has to stay one above the number of clips.
constexpr int kBrokenStage = 5;
constexpr int kWholeFrame = 0;
constexpr int kBrokenFrame = 110;

constexpr int kTagBehindSphere = 1;
constexpr float kSphereScale = 0.6f;
constexpr float kSeatDrop = 640;
constexpr float kShatterSpeed = 0.75f;
constexpr float kGlowFadeTime = 0.5f;
constexpr float kShineScale = 2.4f;
constexpr float kShortestShinePause = 1.5f;
constexpr Vec2 kDamageParticleScale{2.6f, 2.2f};

/// However many levels the armour has, they are spread over the same stages, from 0 (whole) to broken.
int stageOf(int level, int armour) { return static_cast<int>(int64_t{level} * kBrokenStage / (int64_t{armour} + 1)); }

}  // namespace

// Puts the boss's model inside the sphere and hides its usual animation until breakSphere shows it
// again. The armour must not be zero here, since it is used as a divisor.
void BossBall::createSphere() {
    animNode->setVisible(false);
    animNode->setTag(kTagBehindSphere);
    sphereNode = loadLayoutOrEmpty(kSphereLayout);
    sphereNode->setScale(kSphereScale);
    sphereTimeline = Timeline::runOn(sphereNode, kSphereLayout);
    sphereTimeline->gotoFrameAndPause(kWholeFrame);
    addChild(sphereNode, 0, TAG_BOSS_CONTAINER);

    Node* seat = sphereNode->require("boss");
    // Cancels the sphere's own scale for the model: 0.6 times 1 / 0.6 is 1.
    seat->setScale(1 / kSphereScale);
    seat->setPositionY(seat->getPositionY() - kSeatDrop);
    placeModelIn(seat);

    sphereLevel = kBrokenStage / armour;
    setSphereLevel(1);
    showSphereShine();
}

// Only notes the hit, because whether it does damage is known no sooner than onFieldChecked. Once
// the sphere is broken, a shot right next to the boss completes the game instead. The result is
// false on every path.
bool BossBall::touch(COLOR_BALLS, const BallItem* source, int distance) {
    if (!useArmor()) return false;
    if (source && (isBonusShot(source) || source->getType() == BALL_PLAIN)) hitPending = true;
    if (distance != kNextToShot || !isSphereBroken()) return false;

    hitPending = false;
    armour = 0;
    onLostRoot(false, false);
    field()->completeGame();
    if (source) field()->dropBallOnCord(source->getGridPos(), true, nullptr);
    return false;
}

void BossBall::onFieldChecked() {
    const bool burstAGroup = field()->getMatchCount() >= ShooterGame::kMinGroup;
    // The exchange is evaluated first, so the hit is used up even if no group burst and cannot
    // count for a later shot. However many touches set the flag, one check adds at most one level.
    if (std::exchange(hitPending, false) && (burstAGroup || field()->isPiranhaActing())) incSphereDamage();
}

void BossBall::incSphereDamage() {
    if (useArmor() && !isSphereBroken()) setSphereLevel(sphereLevel + 1);
}

void BossBall::setSphereLevel(int level) {
    // With an armour of 3, levels 0 to 4 give stages 0, 1, 2, 3 and 5: the breaking level, armour
    // + 1, comes out as exactly kBrokenStage.
    const int stage = stageOf(level, armour);
    // Needs the old sphereLevel for its starting stage, so the field is updated only at the end.
    playSphereAnimTo(stageOf(sphereLevel, armour), stage);
    if (level > armour) {
        breakSphere();
    } else if (stage != 1 && stage != sphereLevel) {
        AudioData::playSnd("BossFrozenFieldCrack");
    }
    sphereLevel = level;
}

void BossBall::breakSphere() {
    animNode->setVisible(true);
    auto* shards = animNode->require<Armature>("sphere_broke");
    shards->setVisible(true);
    shards->setSpeedScale(kShatterSpeed);
    shards->play("Animation1", false);
    AudioData::playSnd("BossFrozenFieldBroken");
    showDamageParticles();
    animNode->require("place_bg_sphere")->runAction(act::fadeOut(kGlowFadeTime));
    TutorialManager::getInstance()->onTutorNotify(TNSphereBossLostArmor{});
}

// Each clip leads from its stage to the next, and starts the one after it.
void BossBall::playSphereAnimTo(int from, int to) {
    // Without this, the callback of the last step would stay set and fire again. A step from 3 to
    // 5 plays "third_crack", then "fourth_crack", and ends here.
    if (from >= to) {
        sphereTimeline->setLastFrameCallback({});
    } else if (from == 0) {
        // No clip leads from stage 0 to 1, so the whole sphere is shown and the chain goes on from
        // 1.
        sphereTimeline->gotoFrameAndPause(kWholeFrame);
        playSphereAnimTo(1, to);
    } else {
        sphereTimeline->setLastFrameCallback([self = WeakPtr(this), from, to] {
            if (self) self->playSphereAnimTo(from + 1, to);
        });
        // Stages that have a clip start at 1 and the array at 0.
        playSphereAnim(from - 1);
    }
}

void BossBall::playSphereAnim(int stage) { sphereTimeline->play(kCrackClips.at(stage), false); }

void BossBall::hideSphere() {
    if (useArmor()) sphereTimeline->gotoFrameAndPause(kBrokenFrame);
}

// Shows one gleam and books the next after 1.5 to 3 seconds. The chain ends by itself at the first
// call that finds the sphere broken or the boss defeated.
void BossBall::showSphereShine() {
    if (!useArmor() || isSphereBroken() || defeatShown) return;
    Sprite* shine = createFrameEffect("highlight_boss_sphere_0");
    shine->setPosition(getAnchorPointInPoints());
    shine->setScale(kShineScale);
    addChild(shine);
    const float pause = random::real(kShortestShinePause, 2 * kShortestShinePause);
    runAction(act::sequence(act::delay(pause), act::call([this] { showSphereShine(); })));
}

void BossBall::showDamageParticles() {
    if (damageParticles) return;
    ParticleSystem* sparks = ParticleSystem::create("res/Default/defaultParticle.plist");
    sparks->setPosition(getAnchorPointInPoints());
    sparks->setScaleX(kDamageParticleScale.x);
    sparks->setScaleY(kDamageParticleScale.y);
    sparks->setRotation(getRotation());
    sparks->setGlobalZOrder(-1);
    addChild(sparks);
    damageParticles = sparks;
}

void BossBall::hideDamageParticles() {
    if (damageParticles) damageParticles->removeFromParent();
}
