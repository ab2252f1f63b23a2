#pragma once

#include "engine/Engine.h"

/// The ring around a boss. It fills from below as an attack draws near, and its lamp flashes when it is full.
class BossMeter final : public engine::Node {
public:
    static constexpr float kFull = 100;

    BossMeter();

    void show(float percent);

private:
    engine::RefPtr<engine::Sprite> progress;
    engine::RefPtr<engine::Node> light;
};
