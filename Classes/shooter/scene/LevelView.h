#pragma once

#include <array>

#include "engine/Engine.h"
#include "shooter/field/LevelData.h"

class AnimatedSprite3D;
class PiranhaAquarium;

/// The nodes and timelines that the level scene works with. They exist from its `show` to its `hide`.
struct LevelView {
    template <class T = engine::Node>
    using Held = engine::RefPtr<T>;

    Held<> backHolder;
    Held<> mainContainer;
    Held<engine::ui::ImageView> gameBg;
    Held<engine::ui::ImageView> bossBg;
    Held<engine::ui::ImageView> bossBgColor;
    Held<> splashLayer;
    Held<> doubleScoreEffect;

    Held<> gunHolder;
    Held<engine::Timeline> gunTimeline;
    Held<engine::ParticleSystem> shotParticle;
    Held<engine::ui::Text> stackCounter;
    Held<AnimatedSprite3D> miu;
    Held<AnimatedSprite3D> laska;

    Held<> hudHolder;
    Held<> modeIcon;
    Held<engine::ui::Text> scoreLabel;
    Held<engine::ui::Text> comboLabel;
    Held<engine::ui::Text> progressLabel;
    Held<engine::ui::Text> timerLabel;
    Held<engine::ui::LoadingBar> progressBar;

    Held<> bottom;
    Held<> comboCounter;
    Held<engine::Timeline> comboTimeline;
    Held<> comboEventCounter;
    Held<engine::Timeline> comboEventTimeline;
    std::array<Held<engine::Sprite>, LevelData::kBonusSlots> bonusBacks;
    Held<PiranhaAquarium> aquarium;

    /// The recolour dialog: its overlay on the field, which takes every touch while visible, and its panel.
    Held<> hudInterractLayer;
    Held<> bonusControls;
};
