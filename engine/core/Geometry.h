// Plain values of the plane. y points up and node rotations are clockwise degrees.
#pragma once

#include "engine/core/Std.h"

namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float toRadians(float degrees) { return degrees * (kPi / 180); }
constexpr float toDegrees(float radians) { return radians * (180 / kPi); }

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    /// The unit vector at an angle counter-clockwise from the x axis.
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator*(float f) const { return {x * f, y * f}; }
    constexpr Vec2 operator/(float f) const { return {x / f, y / f}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    constexpr Vec2& operator-=(Vec2 v) { return *this = *this - v; }
    constexpr Vec2& operator*=(float f) { return *this = *this * f; }

    constexpr float dot(Vec2 v) const { return x * v.x + y * v.y; }
    constexpr float cross(Vec2 v) const { return x * v.y - y * v.x; }
    constexpr float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(Vec2 v) const { return (*this - v).length(); }
    /// Radians counter-clockwise from the x axis.
    float angle() const { return std::atan2(y, x); }
    /// The zero vector stays zero.
    Vec2 normalized() const { return lengthSquared() > 0 ? *this / length() : *this; }
    constexpr Vec2 perpendicular() const { return {-y, x}; }
    Vec2 rotated(float radians) const { return *this * std::cos(radians) + perpendicular() * std::sin(radians); }
};

constexpr Vec2 operator*(float f, Vec2 v) { return v * f; }
constexpr Vec2 lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr bool operator==(const Vec3&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float f) const { return {width * f, height * f}; }
    constexpr Size operator/(float f) const { return {width / f, height / f}; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

    constexpr bool operator==(const Rect&) const = default;
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    /// Edges count as inside.
    constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    constexpr bool intersects(const Rect& r) const {
        return minX() <= r.maxX() && r.minX() <= maxX() && minY() <= r.maxY() && r.minY() <= maxY();
    }
};

/// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr bool operator==(const Affine&) const = default;
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The smallest upright rectangle around the transformed one.
    Rect apply(const Rect& rect) const;
    /// `inner` first, then this one.
    constexpr Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    /// The identity for a transform that flattens the plane.
    Affine inverse() const;
    /// Clockwise degrees, like a node's rotation.
    float rotation() const { return -toDegrees(std::atan2(b, a)); }
    float scale() const { return std::sqrt(a * a + b * b); }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Color4B&) const = default;
};

inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};

/// A colour channel or opacity from a computed value, rounded and kept in range.
constexpr uint8_t toChannel(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

std::ostream& operator<<(std::ostream& out, Vec2 v);
std::ostream& operator<<(std::ostream& out, Size size);

}  // namespace engine
