/*
 * Bounds a transformed rectangle, inverts a transform and prints points and sizes.
 */
#include "engine/core/Geometry.h"

#include <ostream>

namespace engine {

Rect Affine::apply(const Rect& rect) const {
    const Vec2 half = rect.size.center();
    // Absolute values add up to the farthest corner on each axis: a quarter turn of a 4 by 2
    // rectangle takes half (2, 1) to reach (1, 2).
    const Vec2 reach{std::abs(a * half.x) + std::abs(c * half.y), std::abs(b * half.x) + std::abs(d * half.y)};
    return {apply(rect.center()) - reach, {2 * reach.x, 2 * reach.y}};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

std::ostream& operator<<(std::ostream& out, Vec2 v) { return out << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& out, Size size) { return out << size.width << 'x' << size.height; }

}  // namespace engine
