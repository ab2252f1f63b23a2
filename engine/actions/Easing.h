#pragma once

#include "engine/core/Std.h"

namespace engine {

/// Maps linear progress from 0 to 1 onto eased progress.
using Easing = std::function<float(float)>;

namespace easing {

float linear(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float expoIn(float t);
float expoOut(float t);
float elasticOut(float t);
float bounceOut(float t);

/// t to the power of the rate, and of its reciprocal.
Easing in(float rate);
Easing out(float rate);
Easing inOut(float rate);

/// By the name that a timeline uses, such as "quadInOut"; linear for an unknown one.
Easing named(std::string_view name);

}  // namespace easing
}  // namespace engine
