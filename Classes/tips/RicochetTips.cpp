/*
 * Lays the parts of a shot hint over the playing field. Both forms of show cut the holes, place
 * the hand and stretch a line along each leg of the shot; the straight form hides the second line,
 * its marker and the text. create must come first, as it finds the nodes that they move.
 */
#include "tips/RicochetTips.h"

#include <algorithm>
#include <cmath>

#include "shooter/balls/BallItem.h"
#include "shooter/field/ColorCombination.h"
#include "tutorial/TutorialHighlight.h"

using namespace engine;

namespace {

constexpr auto kLayout = "res/tips/ricochet_shot_tips";
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

RicochetTips* RicochetTips::create() {
    auto* tips = make<RicochetTips>();
    tips->initNode(kLayout);
    tips->line0 = tips->layout->require("shot_line_00");
    tips->line1 = tips->layout->require("shot_line_01");
    tips->target0 = tips->layout->require("target_place_00");
    tips->target1 = tips->layout->require("target_place_01");
    return tips;
}

void RicochetTips::show(Vec2 target, Vec2 bounce, Vec2 cannon, const ColorCombination* group) {
    // The layout is gone after releaseTutor, and the call then does nothing.
    if (!layout) return;
    showHoles(group, cannon);
    moveTo(target0, target);
    moveTo(target1, bounce);
    pointAt(bounce, cannon);
    textPanel->setPositionX(bounce.x < cannon.x ? kTextXLeftWall : kTextXRightWall);
    updateLineTransform(line0, target, bounce);
    updateLineTransform(line1, bounce, cannon);
}

void RicochetTips::show(Vec2 target, Vec2 cannon, const ColorCombination* group) {
    if (!layout) return;
    pointAt(target, cannon);
    showHoles(group, cannon);
    moveTo(target0, target);
    for (Node* unused : {target1, textPanel, line1}) unused->setVisible(false);
    updateLineTransform(line0, target, cannon);
}

void RicochetTips::showHoles(const ColorCombination* group, Vec2 cannon) {
    cursorTimeline->play("show", true);
    if (group) {
        const auto& balls = group->getBalls();
        for (size_t i = 0; i < balls.size(); ++i) {
            Node* ballHole = hole(format("ball_hole_%02zu", i));
            // Bubble i keeps hole i even when bubbles before it are skipped. The layout sets how
            // many holes there are; bubbles beyond the last get none.
            if (!ballHole) break;
            if (balls[i] && group->checkVisiblelWorldBall(balls[i].get()))
                pokeHoleAt(ballHole, balls[i]->getWorldCenter());
        }
    }
    // The layout's gun hole stands over the cannon of a 768 x 1024 screen; the cannon says where it is on this one.
    pokeHoleAt(hole("gun_hole"), cannon);
}

void RicochetTips::pointAt(Vec2 point, Vec2 cannon) {
    moveTo(cursor, point);
    cursor->setScaleX(point.x < cannon.x ? -1 : 1);
}

void RicochetTips::updateLineTransform(Node* line, Vec2 from, Vec2 to) {
    if (!line) return;
    const Vec2 start = from + (to - from) * 0.1f;
    const Vec2 end = from + (to - from) * 0.9f;
    const float width = line->getContentSize().width;
    // From (0, 0) to (100, 0) the line runs from x 10 to 90, so a sprite 40 wide is scaled by 2.
    if (width > 0) line->setScaleX(start.distance(end) / width);

    // A point straight above the start, at least 1 higher, so v is never 0. The law of cosines
    // then gives the angle at the start between straight up and the line.
    const Vec2 top(start.x, std::max(start.y, end.y) + 1);
    const float m = start.distance(end);
    const float o = end.distance(top);
    const float v = top.distance(start);
    float angle = 0;
    if (m > 0) {
        // Rounding can carry the cosine of a near-vertical line past 1.
        const float cosine = std::clamp((v * v + m * m - o * o) / (2 * m * v), -1.0f, 1.0f);
        angle = std::acos(cosine) * kDegreesPerRadian;
        // acos cannot tell left from right, so the sign comes from x. A line to the right has 90
        // and ends at 90 + 360 - 90 = 360, no turn; one to the left ends at -180.
        angle = start.x < end.x ? angle + 360 : -angle;
    }
    line->setRotation(angle - 90);
    line->setPosition(start);
}
