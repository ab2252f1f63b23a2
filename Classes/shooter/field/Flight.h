#pragma once

#include <functional>
#include <vector>

#include "engine/Engine.h"

/// The straight lines and ricochets that a shot and its aim line share. Points are in the field node's space.
namespace flight {

/// Less than half a cell, so that a shot cannot pass through a bubble between two frames.
inline constexpr float kMaxStep = 27.0f;

/// How far the centre of a shot can go.
struct Bounds {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    bool hasCeiling = false;  // without one, the top row stops the shot
};

enum class Contact { None, SideWall, Bottom, Ceiling };

struct Shot {
    engine::Vec2 position;
    engine::Vec2 direction;

    /// Moves on by `distance`, turning at whatever it meets.
    Contact advance(float distance, const Bounds& bounds);
};

struct AimTrace {
    std::vector<engine::Vec2> dots;
    std::optional<engine::Vec2> aimTarget;
};

/// The dots of an aim line, up to `dotLimit` of them or to the first point that is not free.
AimTrace traceAim(Shot shot, const Bounds& bounds, size_t dotLimit, const std::function<bool(engine::Vec2)>& isFree);

}  // namespace flight
