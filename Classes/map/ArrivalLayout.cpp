#include "map/ArrivalLayout.h"

#include <cmath>
#include <optional>

using namespace engine;

namespace arrival {

namespace {

// The pin of "res/Player_marker": a round head on a point, hopping up and down.
constexpr Vec2 kHeadCentre{10, 90};
constexpr float kHeadRadius = 47.5f;
constexpr Vec2 kTip{10, 30};
constexpr float kHop = 14;

// Beside its marker the pin leans towards it, its point at the marker's side.
constexpr float kLean = 15;
constexpr float kAside = 95;
constexpr float kBelowAvatar = -70;
// Where both sides and the place above are taken, the pin looks for room this far around, in steps of this.
constexpr Rect kSearched{-200, -160, 400, 280};
constexpr float kSearchStep = 10;
// Nearer the middle than this, the pin stands upright.
constexpr float kUpright = 30;
// The drawer of panels at the map's right edge starts here at every screen size.
constexpr float kDrawerLeft = 607;
// Leaving the map or reaching under the drawer is worse than covering a marker.
constexpr float kEdgeWeight = 3;
// How far the pin keeps from the other markers, so that it does not seem to cut them.
constexpr float kClearance = 6;

constexpr PinPose kPreferred[] = {{{kAside, kBelowAvatar}, kLean}, {{-kAside, kBelowAvatar}, -kLean}, {{0, 0}, 0}};

// The view brings a height of the map this much higher or lower at most, in steps of this.
constexpr float kMostShift = 160;
constexpr float kShiftStep = 4;

Vec2 rotated(Vec2 point, float degrees) {
    const float angle = toRadians(degrees);
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    return {point.x * cos + point.y * sin, -point.x * sin + point.y * cos};
}

Rect around(Vec2 centre, float radius) { return {centre - Vec2(radius, radius), {2 * radius, 2 * radius}}; }

float overlap(const Rect& a, const Rect& b) {
    const float width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return width > 0 && height > 0 ? width * height : 0;
}

float outside(const Rect& box, float left, float right) {
    const float beyond = std::max(left - box.minX(), 0.0f) + std::max(box.maxX() - right, 0.0f);
    return std::min(beyond, box.size.width) * box.size.height;
}

bool meetsAny(const Rect& box, std::span<const Rect> others) {
    return std::ranges::any_of(others, [&box](const Rect& other) { return overlap(box, other) > 0; });
}

Rect moved(Rect box, float up) {
    box.origin.y += up;
    return box;
}

}  // namespace

Rect pinBox(Vec2 origin, float rotation) {
    const Rect resting = around(origin + rotated(kHeadCentre, rotation), kHeadRadius);
    const Rect hopping = around(origin + rotated(kHeadCentre + Vec2(0, kHop), rotation), kHeadRadius);
    const Vec2 tip = origin + rotated(kTip, rotation);
    return unite(unite(resting, hopping), {tip, {0.01f, 0.01f}});
}

PinPose pinPose(Vec2 avatar, const Rect& own, std::span<const Rect> taken, float mapWidth) {
    const auto boxOf = [avatar](const PinPose& pose) { return pinBox(avatar + pose.offset, pose.rotation); };
    const auto cost = [&](const Rect& box) {
        float total = kEdgeWeight * outside(box, 0, std::min(mapWidth, kDrawerLeft)) + overlap(box, own);
        const Rect kept{box.origin - Vec2(kClearance, kClearance),
                        {box.size.width + 2 * kClearance, box.size.height + 2 * kClearance}};
        for (const Rect& other : taken) total += overlap(kept, other);
        return total;
    };
    const auto gap = [&own](const Rect& box) {
        const float across = std::max({own.minX() - box.maxX(), box.minX() - own.maxX(), 0.0f});
        const float up = std::max({own.minY() - box.maxY(), box.minY() - own.maxY(), 0.0f});
        return std::hypot(across, up);
    };
    for (const PinPose& pose : kPreferred) {
        if (cost(boxOf(pose)) == 0) return pose;
    }

    // The free place nearest the marker, else the one that covers least.
    std::optional<std::pair<float, PinPose>> nearest;
    std::pair<float, PinPose> least{cost(boxOf(kPreferred[0])), kPreferred[0]};
    for (float x = kSearched.minX(); x <= kSearched.maxX(); x += kSearchStep) {
        for (float y = kSearched.minY(); y <= kSearched.maxY(); y += kSearchStep) {
            const float lean = std::abs(x) <= kUpright ? 0 : std::copysign(kLean, x);
            const PinPose pose{{x, y}, lean};
            const Rect box = boxOf(pose);
            if (const float covered = cost(box); covered > 0) {
                if (covered < least.first) least = {covered, pose};
            } else if (const float away = gap(box) + pose.offset.length() / 1000; !nearest || away < nearest->first) {
                nearest = {away, pose};
            }
        }
    }
    return nearest ? nearest->second : least.second;
}

float focus(float target, const Rect& open, std::span<const Rect> planks, const View& view) {
    const auto scrolled = [&view](float height) {
        // As the scroll view clamps its container to the ends of the map.
        return std::min(std::max(view.height / 2 - height, view.height - view.innerHeight), 0.0f);
    };
    const auto clear = [&](float height) {
        const float up = scrolled(height);
        if (meetsAny(moved(open, up), view.buttons) || meetsAny(moved(open, up), view.covers)) return false;
        return std::ranges::none_of(planks,
                                    [&](const Rect& plank) { return meetsAny(moved(plank, up), view.buttons); });
    };
    for (float shift = 0; shift <= kMostShift; shift += kShiftStep) {
        for (const float height : {target + shift, target - shift}) {
            if (clear(height)) return height;
        }
    }
    return target;
}

}  // namespace arrival
