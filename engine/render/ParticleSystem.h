#pragma once

#include <random>
#include <string>
#include <string_view>

#include "engine/render/BlendMode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// An emitter described by a particle file. Particles stay where they were born in the parent's space, so a moving
/// emitter leaves a trail. They are decoration: their chance is their own and never changes the course of a game.
class ParticleSystem final : public Node {
public:
    explicit ParticleSystem(const std::string& file);

    /// Never null: a missing file is reported and gives an emitter that emits nothing.
    static ParticleSystem* create(const std::string& file);

    void setImage(std::string_view image);
    void setStartColor(Color4B color) { recipe.startColor = color; }
    void setEndColor(Color4B color) { recipe.endColor = color; }

    /// Starts again from nothing.
    void resetSystem();
    /// Emits no more; the living particles run their course.
    void stopSystem() { active = false; }
    bool isActive() const { return active; }
    size_t getParticleCount() const { return particles.size(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    struct Spread {
        float value = 0;
        float spread = 0;
    };
    struct Recipe {
        size_t max = 0;
        float rate = 0;
        float duration = 0;
        Spread life, speed, angle, startSize, endSize, startSpin, endSpin;
        Vec2 area, gravity;
        Color4B startColor, endColor, colorSpread;
        BlendMode blend = BlendMode::Normal;
    };
    struct Particle {
        Vec2 birthplace;  // the emitter's position at the time
        Vec2 position, velocity;
        float age, life, startSize, endSize, startSpin, endSpin;
        Color4B startColor, endColor;
    };

    void onEnter() override;
    void read(const std::string& file);
    void emit();
    float pick(Spread range);

    Recipe recipe;
    RefPtr<SpriteFrame> frame;
    std::vector<Particle> particles;
    std::minstd_rand chance;
    float elapsed = 0;
    float owed = 0;  // particles due but not yet emitted
    bool active = true;
};

}  // namespace engine
