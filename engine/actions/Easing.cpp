/*
 * Supplies the curves that turn linear progress into eased progress, as plain functions, as
 * factories for a given rate, and by name. The name lookup holds one "in" curve for each family
 * and derives the other ways from it by mirroring.
 */
#include "engine/actions/Easing.h"

#include "engine/core/Geometry.h"

namespace engine::easing {
namespace {

constexpr float kOvershoot = 1.70158f;  // takes a "back" curve ten per cent past its end
constexpr float kElasticPeriod = 0.3f;

// Each family is given by its "in" curve; the other two follow from it.
Easing outOf(const Easing& curve) {
    return [curve](float t) { return 1 - curve(1 - t); };
}

Easing inOutOf(const Easing& curve) {
    // Two half-size copies: for t squared, 0.25 gives 0.25 / 2 = 0.125, and 0.75 gives 1 - 0.125 =
    // 0.875.
    return [curve](float t) { return t < 0.5f ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2; };
}

}  // namespace

float linear(float t) { return t; }
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return (1 - std::cos(t * kPi)) / 2; }
float backIn(float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
float backOut(float t) { return 1 - backIn(1 - t); }
float backInOut(float t) { return inOutOf(backIn)(t); }
// The power is still about 0.001 at 0, so the start is returned outright.
float expoIn(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
float expoOut(float t) { return 1 - expoIn(1 - t); }

float elasticOut(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t) * std::cos(t * 2 * kPi / kElasticPeriod); }

float bounceOut(float t) {
    // A fall and three rebounds, each a parabola a quarter as high as the one before.
    constexpr float kSpan = 2.75f;
    const float x = t * kSpan;
    if (x < 1) return x * x;
    // The rebounds span 1 to 2, 2 to 2.5 and 2.5 to 2.75, which puts their peaks at 1.5, 2.25 and
    // 2.625.
    const float halfWidth = x < 2 ? 0.5f : x < 2.5f ? 0.25f : 0.125f;
    const float fromPeak = x - (3 - 3 * halfWidth);
    return 1 - halfWidth * halfWidth + fromPeak * fromPeak;
}

Easing in(float rate) {
    return [rate](float t) { return std::pow(t, rate); };
}

Easing out(float rate) { return in(1 / rate); }
Easing inOut(float rate) { return inOutOf(in(rate)); }

Easing named(std::string_view name) {
    if (name == "step") return [](float t) { return t < 1 ? 0.0f : 1.0f; };
    static const std::pair<std::string_view, Easing> families[] = {
        {"sine", sineIn},
        {"quad", in(2)},
        {"cubic", in(3)},
        {"expo", expoIn},
        {"back", backIn},
        {"elastic", outOf(elasticOut)},
        {"bounce", outOf(bounceOut)},
    };
    for (const auto& [family, curve] : families) {
        if (!name.starts_with(family)) continue;
        const std::string_view way = name.substr(family.size());
        // Any ending other than "In" or "Out", even none, gives the in-out curve.
        return way == "In" ? curve : way == "Out" ? outOf(curve) : inOutOf(curve);
    }
    return linear;
}

}  // namespace engine::easing
