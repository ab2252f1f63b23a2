#pragma once

#include <span>

#include "engine/Engine.h"

/// Where things stand when the player arrives at the next level on the map: the pin beside that level's marker, and
/// the height of the map that the view brings to its middle. Geometry only, in map units unless said otherwise, so
/// that it holds at every screen size.
namespace arrival {

/// The pin beside a marker: where its origin stands from the marker's avatar place, and its lean.
struct PinPose {
    engine::Vec2 offset;
    float rotation = 0;

    bool operator==(const PinPose&) const = default;
};

/// What the pin draws at that origin and lean, as high as it hops.
engine::Rect pinBox(engine::Vec2 origin, float rotation);

/// How the pin stands at a marker whose avatar place and footprint are given: where it covers nothing of the marker,
/// of what else is `taken` (the markers around, daily quests' icons), beyond the map's width or under the drawer of
/// panels at its right edge. To the marker's right, else its left, leaning towards it; else upright above it; else
/// wherever nearest the marker; and where nothing near is free, where it covers least.
PinPose pinPose(engine::Vec2 avatar, const engine::Rect& own, std::span<const engine::Rect> taken, float mapWidth);

/// The view of the map as an arrival finds it. Buttons and covers are in the view's units, whose origin is the view's
/// lower left corner; the map's units are the view's, moved by the scroll.
struct View {
    float height = 0;
    float innerHeight = 0;
    /// What floats over the map at the bottom: a number partly under one of these would read as another number.
    std::span<const engine::Rect> buttons;
    /// Whatever else hides the map, such as the top bar.
    std::span<const engine::Rect> covers;
};

/// The height of the map to bring to the middle of the view: the target, or the nearest to it, no more than a marker's
/// height away, at which no plank lies partly under a button, and `open` (the next marker and the pin) lies clear of
/// the buttons and covers. The target when there is none.
float focus(float target, const engine::Rect& open, std::span<const engine::Rect> planks, const View& view);

}  // namespace arrival
