/*
 * Shows the piranha's charge as water in a bowl and plays the clips of the fish in it. Each
 * description passed to updateData picks a water level, a clip and the extras of a full bowl.
 * fillTo only sets the goal; update then moves the water a step per frame and unschedules itself
 * on arrival. Clips go through one timeline, which exists between showAnimations and
 * hideAnimations; outside that time they are skipped while the water still moves.
 */
#include "shooter/boosters/PiranhaAquarium.h"

#include "data/AudioData.h"

using namespace engine;

namespace {

constexpr int kSplashFrame = 585;
constexpr auto kJumpClip = "jump_out";

void fishJumpInto() { AudioData::playSnd("FishJumpInto"); }

void setGlobalZOrderRecursive(Node* node, float z) {
    node->walk([z](Node& each) { each.setGlobalZOrder(z); });
}

}  // namespace

PiranhaAquarium* PiranhaAquarium::create(Node* parent) {
    auto* aquarium = make<PiranhaAquarium>();
    aquarium->prepareAnims();
    parent->addChild(aquarium);
    return aquarium;
}

void PiranhaAquarium::prepareAnims() {
    root = loadLayoutOrEmpty("res/piranha/Piranha_Aquarium");
    progress = root->require<Sprite>("progress");
    fullAdd = root->require("full_add");
    fish = root->require("piranha_fish");
    // Kept before the first reset, because updateFill crops the sprite and always measures from
    // the whole picture.
    fullPicture = progress->getTextureRect();
    addChild(root);
    reset();
}

void PiranhaAquarium::reset() {
    drain();
    // drain has just set the water sinking; this cancels it and the bowl is empty at once.
    filling = false;
    fill = 0;
    updateFill();
    fishHome = true;
    progress->setVisible(false);
    fishPlayIdleAnim();
}

void PiranhaAquarium::updateData(const PiranhaDesc& desc) {
    switch (desc.state) {
        case PiranhaState::Empty:
            if (desc.previousState == PiranhaState::Reset) {
                drain();
                fishPlayFirstAppearAnim();
            } else {
                // A fish that wasn't home is coming back from an attack, so it reappears; one
                // already home just idles.
                fishHome ? fishPlayIdleAnim() : playFlyingAnim(true);
            }
            break;
        case PiranhaState::FirstCharge:
        case PiranhaState::Charging:
            progress->setVisible(true);
            fullAdd->setVisible(false);
            fillTo(desc.fill);
            fishPlayHappyAnim();
            break;
        case PiranhaState::Full:
            progress->setVisible(true);
            fullAdd->setVisible(true);
            // The reported fill may be above 1 here, so the full bowl is asked for outright.
            fillTo(1);
            showParticles();
            playPulseAnim();
            AudioData::playSnd("FishChargeFull");
            break;
        case PiranhaState::Attacking:
            drain();
            playFlyingAnim(false);
            break;
        case PiranhaState::Reset: return;
    }
    // Set after the switch, because the Empty case needs the value left by the previous
    // description.
    fishHome = desc.state == PiranhaState::Empty;
}

void PiranhaAquarium::resetBonus(const PiranhaDesc& desc) {
    // Accepts only a fresh description, and settles the fish without the jump that updateData
    // would play for it.
    if (desc.state != PiranhaState::Empty || desc.previousState != PiranhaState::Reset) return;
    drain();
    fishPlayIdleAnim();
    fishHome = true;
}

void PiranhaAquarium::drain() {
    // Ends the pulse, or the wait before it. It may stop in mid-swell, so the scale is put back by
    // hand.
    root->stopAllActions();
    root->setScale(1);
    clearParticles();
    fullAdd->setVisible(false);
    fillTo(0);
}

void PiranhaAquarium::fillTo(float target) {
    targetFill = std::clamp(target, 0.0f, 1.0f);
    // If the water is already at the goal the step is negative, and the first update stops it
    // there.
    fillStep = fill < targetFill ? kFillStepSize : -kFillStepSize;
    filling = true;
    scheduleUpdate();
}

void PiranhaAquarium::update(float /*dt*/) {
    if (!filling) return unscheduleUpdate();
    // The last step is cut to land exactly on the goal, which is why the comparison below can use
    // equality. From 0.398 towards 0.4, a step of 0.005 gives 0.4, not 0.403.
    fill = fillStep > 0 ? std::min(fill + fillStep, targetFill) : std::max(fill + fillStep, targetFill);
    updateFill();
    if (fill == targetFill) {
        filling = false;
        unscheduleUpdate();
    }
}

// Only the lower part of the picture shows, so the water rises from the bottom.
void PiranhaAquarium::updateFill() {
    // A picture 200 high at a fill of 0.25 shows its lowest 50 rows.
    const float height = fullPicture.size.height * fill;
    progress->setTextureRect({fullPicture.minX(), fullPicture.maxY() - height, fullPicture.size.width, height});
}

void PiranhaAquarium::showParticles() {
    Node* place = root->getChildByName("particles");
    if (particles || !place) return;
    particles = ParticleSystem::create("res/Default/defaultParticle.plist");
    particles->setScale(2.6f, 2.2f);
    place->addChild(particles);
}

void PiranhaAquarium::clearParticles() {
    if (particles) particles->removeFromParent();
    particles.reset();
}

void PiranhaAquarium::showAnimations() {
    // A second call changes nothing. Clips asked for earlier were skipped, so the fish starts out
    // idle.
    if (fishTimeline) return;
    fishTimeline = Timeline::runOn(fish, "res/piranha/piranha_animation");
    fishPlayIdleAnim();
}

void PiranhaAquarium::hideAnimations() {
    if (fishTimeline) fishTimeline->stop();
    fishTimeline.reset();
    clearParticles();
}

void PiranhaAquarium::playFish(const char* clip, void (PiranhaAquarium::*then)()) {
    // Without a timeline `then` isn't called either.
    if (!fishTimeline) return;
    fishTimeline->setLastFrameCallback([this, then] { (this->*then)(); });
    fishTimeline->play(clip, false);
}

void PiranhaAquarium::fishPlayIdleAnim() {
    fish->setVisible(true);
    if (!fishTimeline) return;
    // Drops the splash sound and the follow-up of an earlier clip, which must not fire while idle
    // loops.
    fishTimeline->setFrameCallback(kSplashFrame, kJumpClip, {});
    fishTimeline->setLastFrameCallback({});
    fishTimeline->play("idle", true);
}

void PiranhaAquarium::fishPlayFirstAppearAnim() {
    AudioData::playSnd("FishJumpOut");
    if (fishTimeline) fishTimeline->setFrameCallback(kSplashFrame, kJumpClip, fishJumpInto);
    playFish(kJumpClip);
}

void PiranhaAquarium::fishPlayAppearanceAnim() {
    fish->setVisible(true);
    playFish("appearence");
}

void PiranhaAquarium::playPulseAnim() {
    fishPlayFirstAppearAnim();
    // The endless pulse starts after 4 seconds, from a callback on the same node, so drain stops
    // both the wait and the pulse.
    root->runAction(act::callAfter(4, [this] {
        root->runAction(act::forever(act::sequence(act::scaleTo(1.5f, 1.2f), act::scaleTo(1.5f, 1), act::delay(1.5f))));
    }));
}

void PiranhaAquarium::playFlyingAnim(bool appear) {
    // The fish is hidden only when its clip has ended, and stays so until fishPlayAppearanceAnim
    // shows it again.
    if (!appear) return playFish("disappear", &PiranhaAquarium::hidePiranha);
    if (fishTimeline) fishTimeline->pause();
    // The bowl swells and shrinks for 1.4 seconds before the fish appears.
    root->runAction(act::sequence(act::scaleTo(0.7f, 1.3f), act::scaleTo(0.7f, 1),
                                  act::call([this] { fishPlayAppearanceAnim(); })));
}

void PiranhaAquarium::hidePiranha() { fish->setVisible(false); }

void PiranhaAquarium::showPiranhaOnTop(bool onTop) { setGlobalZOrderRecursive(fish, onTop ? 1.0f : 0.0f); }
