// How layout files write points, sizes and colours.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/files/Json.h"

namespace engine {

inline Vec2 toVec2(const Json& pair) { return {pair[0].asFloat(), pair[1].asFloat()}; }
inline Size toSize(const Json& pair) { return {pair[0].asFloat(), pair[1].asFloat()}; }

// A missing channel counts as 255, so an absent list gives white.
inline Color3B toColor3(const Json& list) {
    return {toChannel(list[0].asFloat(255)), toChannel(list[1].asFloat(255)), toChannel(list[2].asFloat(255))};
}

inline Color4B toColor4(const Json& list) {
    // Alpha follows the same rule: three numbers alone give an opaque colour, and [255, 0, 0, 128]
    // a red one at about half opacity.
    const Color3B color = toColor3(list);
    return {color.r, color.g, color.b, toChannel(list[3].asFloat(255))};
}

}  // namespace engine
