#pragma once

#include <vector>

#include "engine/Engine.h"
#include "shooter/field/BallDataStack.h"

/// The dots that march along the aim, and the glow under the cannon: both wear the colour of the next shot.
class AimLine final : public engine::Node {
public:
    static AimLine* create(engine::Node* glow) { return engine::make<AimLine>(glow); }
    explicit AimLine(engine::Node* glow);

    void showColorOf(BulletData shot);
    /// Moves the dots one frame on, and returns how far from the cannon their line starts now.
    float march();
    void show(const std::vector<engine::Vec2>& points);

private:
    std::vector<engine::RefPtr<engine::Sprite>> dots;
    engine::RefPtr<engine::Node> glow;
    std::optional<engine::Color3B> aimColor;
    float dotPhase = 0;
};
