#pragma once

#include "tips/TipsBase.h"

class ColorCombination;

/// The hint that points out a shot at a group of the loaded ball's colour, off one side wall or straight: holes over
/// the group's visible bubbles and the cannon, the dotted way with its target places, and the hand. Points are in
/// world space.
class RicochetTips final : public TipsBase {
public:
    /// Where the text stands when the shot bounces off the right wall, and off the left one.
    static constexpr float kTextXRightWall = 213;
    static constexpr float kTextXLeftWall = 555;

    static RicochetTips* create();

    /// The one-bounce hint: from the cannon to the wall and on to the target.
    void show(engine::Vec2 target, engine::Vec2 bounce, engine::Vec2 cannon, const ColorCombination* group);
    /// The straight hint.
    void show(engine::Vec2 target, engine::Vec2 cannon, const ColorCombination* group);

    /// Lays a line from the 10 % to the 90 % point of a segment, however short.
    static void updateLineTransform(engine::Node* line, engine::Vec2 from, engine::Vec2 to);

private:
    void showHoles(const ColorCombination* group, engine::Vec2 cannon);
    /// The hand at a point, mirrored when that lies left of the cannon.
    void pointAt(engine::Vec2 point, engine::Vec2 cannon);

    engine::Node* line0 = nullptr;
    engine::Node* line1 = nullptr;
    engine::Node* target0 = nullptr;
    engine::Node* target1 = nullptr;
};
