// The piranha: matched groups charge it, and once released a shoal leaps up and eats bubbles.
#include "data/AudioData.h"
#include "data/GameData.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

// A burst of fewer than three bubbles adds nothing to the charge.
constexpr int kSmallestGroup = 3;
constexpr Vec2 kMeterPosition{720, 64};

// Longer than any attack; the last piranha ends it early.
constexpr float kAttackCooldown = 9;
constexpr float kFishScale = 0.2f;
constexpr Vec2 kMouthToCenter{0, -48};
constexpr int kBiteFrame = 248;
constexpr int kBiteSounds = 3;

void piranhaEatTheBall() { AudioData::playSnd(format("FishBite%i", random::range(1, kBiteSounds))); }
void piranhaJumpOut() { AudioData::playSnd("FishBiteOut"); }
void piranhaJumpInto() { AudioData::playSnd("FishBiteInto"); }

// Wraps the start of a clip as an action. It doesn't wait for the clip to end, so the pace of a
// sequence comes from the moves and delays around it.
Action* playClip(Timeline* timeline, const char* clip) {
    return act::call([timeline, clip] { timeline->play(clip, false); });
}

}  // namespace

// A fresh description is Empty with Reset before it. The aquarium looks for exactly that pair to
// tell a reset from the end of an attack.
void BoosterBehaviour::resetPiranha() {
    piranhaDesc = {};
    piranhaFill = 0;
    piranhasRunning = 0;
    events().dispatch(shooter_event::kResetPiranha, piranhaDesc);
}

void BoosterBehaviour::updatePiranha(BALL_TYPE type, COLOR_BALLS color, int count, Vec2 worldPos) {
    // A need of zero already counts as charged, so this guard also keeps the division below from
    // dividing by zero.
    if (!piranhaEnabled || isPiranhaCharged() || type != BALL_PLAIN || count < kSmallestGroup) return;
    // The first group fixes the colour of the whole charge; later groups tint only their own
    // trail.
    if (piranhaFill == 0) piranhaDesc.color = color;
    piranhaFill += count;

    // With 10 needed, groups of 4, 3 and 5 give FirstCharge at 0.4, Charging at 0.7 and Full at
    // 1.2. A first group that is large enough goes straight to Full.
    PiranhaState state = piranhaDesc.state == PiranhaState::Empty ? PiranhaState::FirstCharge : PiranhaState::Charging;
    if (isPiranhaCharged()) state = PiranhaState::Full;
    piranhaDesc.advance(state, static_cast<float>(piranhaFill) / static_cast<float>(piranhaNeeded));

    showChargeTrail(color, worldPos);
    AudioData::playSnd("FishCharge");
    events().dispatch(shooter_event::kStartUpdatePiranha);
}

// The meter hears of the charge only when the trail reaches it.
void BoosterBehaviour::showChargeTrail(COLOR_BALLS color, Vec2 worldPos) {
    const Color3B tint = GameData::getDrawColor(BALL_PLAIN, color);
    ParticleSystem* trail = ParticleSystem::create("res/particles/piranha_particle.plist");
    trail->setImage("res/particles/piranha_particle.png");
    trail->setStartColor({tint.r, tint.g, tint.b});
    trail->setEndColor({tint.r, tint.g, tint.b});
    trail->setPosition(worldPos);
    ShooterScene::getSceneInstance()->addChild(trail);

    // The trail belongs to the scene and may outlive this node, hence the weak pointer. The
    // description is read on arrival, so two trails launched close together both report the newer
    // charge.
    const auto tellMeter = [self = WeakPtr(this)] {
        if (self) events().dispatch(shooter_event::kUpdatePiranha, self->piranhaDesc);
    };
    trail->runAction(
        act::sequence(act::moveTo(0.8f, kMeterPosition), act::callAfter(0.1f, tellMeter), act::removeSelf()));
}

void BoosterBehaviour::applyPiranha() {
    // The fill stays full during the attack, so updatePiranha turns away groups that burst
    // meanwhile.
    if (!isPiranhaCharged() || isPiranhaActing()) return;
    ShooterGame::BallList prey;
    // With nothing to eat, the method leaves before changing any state, and the charge is kept for
    // later.
    if (field()->getRandomBallsFromField(prey, piranhaEats) == 0) return;

    piranhaDesc.advance(PiranhaState::Attacking, 0);
    events().dispatch(shooter_event::kUpdatePiranha, piranhaDesc);
    active[BOOSTER_PIRANHA] = true;
    // Counts the bubbles really found, which may be fewer than asked for. It must be set before
    // the fish leave, as each one counts it down on finishing.
    piranhasRunning = static_cast<int>(prey.size());
    field()->setFieldMoveBlocked(true);
    field()->setShotCooldown(kAttackCooldown);
    for (BallItem* ball : prey) sendPiranha(ball);
}

void BoosterBehaviour::sendPiranha(BallItem* prey) {
    constexpr auto kLayout = "res/piranha/piranha_animation";
    const Vec2 start{random::real(0, stageSize().width), 0};
    // Aims 48 units below the bubble, so that the mouth rather than the middle of the fish meets
    // it.
    const Vec2 target = positionOf(prey) + kMouthToCenter;
    const float leapSeconds = random::real(1, 2.25f);

    Node* fish = loadLayoutOrEmpty(kLayout);
    fish->setPosition(start);
    fish->setScale(start.x <= target.x ? -kFishScale : kFishScale, kFishScale);
    addChild(fish);
    Timeline* timeline = Timeline::runOn(fish, kLayout);
    timeline->play("flying_up", true);

    // The first control point lies straight above the start and the second level with the target,
    // so the fish rises steeply and arrives flat. From (100, 0) to (300, 500) they are (100, 100)
    // and (200, 500).
    Action* leap = act::sequence(
        act::callAfter(0.5f, piranhaJumpOut), playClip(timeline, "flying_up"),
        act::bezierTo(leapSeconds, {start.x, 0.2f * target.y}, {std::midpoint(start.x, target.x), target.y}, target));
    Action* bite = act::sequence(act::call([timeline] {
                                     timeline->setTimeSpeed(0.5f);
                                     timeline->setFrameCallback(kBiteFrame, "bite", piranhaEatTheBall);
                                 }),
                                 playClip(timeline, "bite"));
    // Another piranha may have cut this one's bubble loose in the meantime.
    Action* swallow = act::callAfter(1, [prey = WeakPtr(prey)] {
        // The weak pointer covers a bubble already freed, and holdsBall one that still exists but
        // has left the field.
        if (prey && field()->holdsBall(prey)) field()->removeBall(prey);
    });
    Action* dive = act::sequence(playClip(timeline, "flying_down"), act::moveTo(leapSeconds / 1.8f, {target.x, 0}),
                                 act::call(piranhaJumpInto));
    // A fish whose bubble is gone still finishes and reports, otherwise the count would never
    // reach zero. The slowest run takes 0.5 + 2.25 + 1 + 1.25 = 5 seconds, well within the
    // cooldown.
    fish->runAction(act::sequence(leap, bite, swallow, dive, act::call([this] { checkPiranhaAnimationsFinished(); }),
                                  act::removeSelf()));
}

void BoosterBehaviour::checkPiranhaAnimationsFinished() {
    // Of three fish, the first two leave the count at 2 and 1 and return here; the third brings it
    // to 0 and ends the attack for all.
    if (!isPiranhaActing() || --piranhasRunning > 0) return;
    active[BOOSTER_PIRANHA] = false;
    field()->setFieldMoveBlocked(false);
    field()->setShotCooldown(0);
    field()->checkStack();

    piranhaFill = 0;
    piranhaDesc.advance(PiranhaState::Empty, 0);
    // Overwrites the Attacking that advance has just stored. Since it isn't Reset, the aquarium
    // plays the fish's return instead of its first jump.
    piranhaDesc.previousState = PiranhaState::Empty;
    events().dispatch(shooter_event::kUpdatePiranha, piranhaDesc);
}
