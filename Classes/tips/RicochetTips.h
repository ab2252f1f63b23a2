#pragma once

#include "engine/Engine.h"

class ColorCombination;

/// The overlay that points out a direct or a one-bounce shot; points are in world space. It draws nothing.
class RicochetTips final : public engine::Node {
public:
    static RicochetTips* create() { return engine::make<RicochetTips>(); }

    void show(engine::Vec2 /*target*/, engine::Vec2 /*bounce*/, engine::Vec2 /*cannon*/,
              const ColorCombination* /*group*/) {}
    void show(engine::Vec2 /*target*/, engine::Vec2 /*cannon*/, const ColorCombination* /*group*/) {}
    void releaseTutor() {}
};
