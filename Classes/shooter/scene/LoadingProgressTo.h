/*
 * Animates a loading bar by noting its percentage at the start and blending from there to the
 * target.
 */
#pragma once

#include "engine/Engine.h"

/// Moves a loading bar from wherever it stands to a percentage.
class LoadingProgressTo final : public engine::Action {
public:
    static LoadingProgressTo* create(float seconds, float percent) {
        return engine::make<LoadingProgressTo>(seconds, percent);
    }
    LoadingProgressTo(float seconds, float percent) : Action(seconds), to(percent) {}

    void start(engine::Node* node) override {
        Action::start(node);
        bar = dynamic_cast<engine::ui::LoadingBar*>(node);
        // Read here rather than in the constructor, since the bar may have changed in between.
        if (ENGINE_CHECK(bar)) from = bar->getPercent();
    }

    void update(float progress) override {
        // Going from 40 to 80, a progress of 0.25 sets 50.
        if (bar) bar->setPercent(std::lerp(from, to, progress));
    }

private:
    engine::ui::LoadingBar* bar = nullptr;
    float from = 0;
    float to;
};
