/*
 * Emits, moves and draws particles by a recipe read from a JSON file. Entering the scene schedules
 * update, which emits what is due, moves the particles and removes the expired ones; draw then
 * derives size, spin and colour from each particle's age. A particle's position counts from its
 * birthplace, and draw makes up for any movement of the emitter since. The number of particles
 * never exceeds the recipe's maximum, on which the arithmetic in update depends.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/files/Json.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

constexpr int kMostParticles = 4096;

Vec2 vectorOf(const Json& pair) { return {pair[size_t{0}].asFloat(), pair[1].asFloat()}; }

// The fallback applies to each channel separately, so a colour given as three numbers with
// fallback 255 is opaque.
Color4B colorOf(const Json& channels, uint8_t fallback) {
    const auto channel = [&](size_t i) { return toChannel(channels[i].asFloat(fallback)); };
    return {channel(0), channel(1), channel(2), channel(3)};
}

Color4B mix(Color4B from, Color4B to, float t) {
    const auto channel = [t](float a, float b) { return toChannel(std::lerp(a, b, t)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace

ParticleSystem::ParticleSystem(const std::string& file) {
    // Emitters differ from each other, and yet every run looks the same.
    static std::mt19937 seeds;
    chance.seed(seeds());
    read(file);
}

ParticleSystem* ParticleSystem::create(const std::string& file) { return make<ParticleSystem>(file); }

void ParticleSystem::read(const std::string& file) {
    const std::optional<Json> loaded = Json::load(file);
    // Leaves the recipe at its defaults, whose maximum of 0 lets nothing be emitted.
    if (!loaded || !loaded->isObject()) return reportMissing("particles", file);
    const Json& json = *loaded;
    const auto spread = [&](std::string_view key, Spread fallback = {}) {
        const Json& value = json[key];
        if (value.isNull()) return fallback;
        // A plain number means no variation; a pair holds the value and its spread.
        return value.isNumber() ? Spread{value.asFloat()} : Spread{vectorOf(value).x, vectorOf(value).y};
    };

    recipe.max = std::clamp(json["max"].asInt(), 0, kMostParticles);
    recipe.rate = json["rate"].asFloat();
    // Without a duration the value is negative, which update takes as endless.
    recipe.duration = json["duration"].asFloat(-1);
    recipe.life = spread("life");
    recipe.speed = spread("speed");
    recipe.angle = spread("angle");
    recipe.startSize = spread("startSize");
    // Falls back on the start size, which must therefore be read first; particles then keep their
    // size.
    recipe.endSize = spread("endSize", recipe.startSize);
    recipe.startSpin = spread("startSpin");
    recipe.endSpin = spread("endSpin");
    recipe.area = vectorOf(json["area"]);
    recipe.gravity = vectorOf(json["gravity"]);
    recipe.startColor = colorOf(json["startColor"], 255);
    recipe.endColor = colorOf(json["endColor"], 255);
    recipe.colorSpread = colorOf(json["colorSpread"], 0);
    recipe.blend = json["blend"].asString() == "add" ? BlendMode::Add : BlendMode::Normal;
    setImage(json["image"].asString());
}

void ParticleSystem::setImage(std::string_view image) { frame = SpriteFrameCache::instance().get(image); }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::resetSystem() {
    particles.clear();
    elapsed = owed = 0;
    active = true;
}

float ParticleSystem::pick(Spread range) {
    // Evenly spread on both sides of the value: 90 with a spread of 10 gives 80 to 100.
    return range.value + range.spread * std::uniform_real_distribution<float>(-1, 1)(chance);
}

void ParticleSystem::emit() {
    const auto vary = [this](Color4B color) {
        // Each channel varies on its own, so the hue can shift as well as the brightness.
        const auto channel = [this](float value, float spread) { return toChannel(pick({value, spread})); };
        const Color4B spread = recipe.colorSpread;
        return Color4B{channel(color.r, spread.r), channel(color.g, spread.g), channel(color.b, spread.b),
                       channel(color.a, spread.a)};
    };
    const Vec2 direction = Vec2::forAngle(toRadians(pick(recipe.angle)));
    particles.push_back({.birthplace = getPosition(),
                         .position = {pick({0, recipe.area.x}), pick({0, recipe.area.y})},
                         .velocity = direction * pick(recipe.speed),
                         .age = 0,
                         .life = pick(recipe.life),
                         .startSize = std::max(pick(recipe.startSize), 0.0f),
                         .endSize = std::max(pick(recipe.endSize), 0.0f),
                         .startSpin = pick(recipe.startSpin),
                         .endSpin = pick(recipe.endSpin),
                         .startColor = vary(recipe.startColor),
                         .endColor = vary(recipe.endColor)});
}

void ParticleSystem::update(float dt) {
    if (active) {
        // Carries fractions over between frames: rate 30 at 0.05 seconds owes 1.5, so one is
        // emitted and 0.5 stays. The cap is the room left, so a full system saves up no burst for
        // later. The unsigned subtraction relies on there never being more particles than the
        // maximum.
        owed = std::min(owed + recipe.rate * dt, static_cast<float>(recipe.max - particles.size()));
        for (; owed >= 1; --owed) emit();
        elapsed += dt;
        if (recipe.duration >= 0 && elapsed >= recipe.duration) active = false;
    }
    for (Particle& particle : particles) {
        particle.age += dt;
        particle.velocity += recipe.gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Runs after ageing, so survivors have an age below their life. That keeps the division in
    // draw away from a life of zero, and its result below 1.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld) {
    if (!renderer.isRecording() || !frame) return;
    const Affine parentToNode = getNodeToParentTransform().inverse();
    // Centred on the origin, so that particles turn and grow about their middle.
    const Quad unitSquare{{-0.5f, -0.5f, 1, 1}, frame->getUvRect()};
    for (const Particle& particle : particles) {
        const float t = particle.age / particle.life;
        // Born at x 100 with the emitter now at 130, a particle is offset by -30 in the parent's
        // space. The inverse turns that into the node's own space, since toWorld will apply the
        // node's transform again.
        const Vec2 centre = particle.position + parentToNode.applyToVector(particle.birthplace - getPosition());
        const Vec2 side = Vec2::forAngle(-toRadians(std::lerp(particle.startSpin, particle.endSpin, t))) *
                          std::lerp(particle.startSize, particle.endSize, t);
        // The second axis is the first turned by a quarter, so one vector carries both rotation
        // and size.
        const Affine placed{side.x, side.y, -side.y, side.x, centre.x, centre.y};
        renderer.addQuads(*this, toWorld * placed, frame->getTexture(), {&unitSquare, 1},
                          tintOf(*this, mix(particle.startColor, particle.endColor, t)), recipe.blend);
    }
}

}  // namespace engine
