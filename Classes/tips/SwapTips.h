#pragma once

#include "engine/Engine.h"

/// The overlay that suggests swapping to the ball in another cannon place. It draws nothing.
class SwapTips final : public engine::Node {
public:
    static SwapTips* create() { return engine::make<SwapTips>(); }

    void show(int /*place*/) {}
    void releaseTutor() {}
};
