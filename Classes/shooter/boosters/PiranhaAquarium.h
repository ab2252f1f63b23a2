#pragma once

#include "engine/Engine.h"
#include "shooter/boosters/PiranhaDesc.h"

/// The piranha's meter in the HUD: a bowl whose water rises with the charge, and the fish that waits in it.
/// It only shows what `BoosterBehaviour` counts. The fish moves only between `showAnimations` and `hideAnimations`.
class PiranhaAquarium final : public engine::Node {
public:
    /// How far the water moves in one frame, as a share of the full bowl.
    static constexpr float kFillStepSize = 0.005f;

    static PiranhaAquarium* create(engine::Node* parent);

    void reset();
    void updateData(const PiranhaDesc& desc);
    void resetBonus(const PiranhaDesc& desc);

    void showAnimations();
    void hideAnimations();
    void fishPlayHappyAnim() { playFish("happy"); }
    void playHappyAnim() { fishPlayHappyAnim(); }
    /// Raises the fish above a tutorial's darkness.
    void showPiranhaOnTop(bool onTop);
    const engine::Node* getFish() const { return fish.get(); }

private:
    void prepareAnims();
    void drain();
    void fillTo(float target);
    void update(float dt) override;
    void updateFill();
    void showParticles();
    void clearParticles();

    void playFish(const char* clip, void (PiranhaAquarium::*then)() = &PiranhaAquarium::fishPlayIdleAnim);
    void fishPlayIdleAnim();
    void fishPlayFirstAppearAnim();
    void fishPlayAppearanceAnim();
    void playPulseAnim();
    void playFlyingAnim(bool appear);
    void hidePiranha();

    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::Sprite> progress;
    engine::RefPtr<engine::Node> fullAdd;
    engine::RefPtr<engine::Node> fish;
    engine::RefPtr<engine::Timeline> fishTimeline;
    engine::WeakPtr<engine::Node> particles;

    engine::Rect fullPicture;
    float fill = 0;
    float targetFill = 0;
    float fillStep = kFillStepSize;  // signed: the direction in which the water moves
    bool filling = false;
    bool fishHome = true;
};
