#pragma once

#include <vector>

#include "engine/Engine.h"
#include "shooter/BallTypes.h"

class BallItem;

/// A group of touching bubbles of one colour: what a shot hint points at.
class ColorCombination {
public:
    ColorCombination(int id, COLOR_BALLS color) : id(id), color(color) {}

    COLOR_BALLS getColor() const { return color; }
    const std::vector<engine::RefPtr<BallItem>>& getBalls() const { return balls; }

    void addBall(BallItem* ball);
    bool removeBall(BallItem* ball);
    void clear();

    /// Whether any member lies in the rectangle (world space), which is kept for `checkVisiblelWorldBall`.
    bool checkVisibleWorld(const engine::Rect& rect);
    bool checkVisiblelWorldBall(const BallItem* ball) const;

private:
    int id;
    COLOR_BALLS color;
    std::vector<engine::RefPtr<BallItem>> balls;
    engine::Rect visibleRect;
};
