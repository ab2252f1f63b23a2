#pragma once

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "shooter/field/HexGrid.h"

class BallItem;
class ColorCombination;
class RicochetTips;
class ShooterGame;
class SwapTips;

/// Helps on the first levels when the loaded ball has no straight way to its colour: it points out a ricochet or a
/// swap, each once an attempt. Points are in the ball holder's space.
class ShotHints {
public:
    static constexpr int kLastLevel = 15;

    struct Ricochet {
        engine::Vec2 landing;
        engine::Vec2 wall;
    };

    explicit ShotHints(ShooterGame& game) : game(game) {}

    void reset();
    /// Shows the hint that is due, if any.
    void offer();
    void clearRayTrace();

    /// A bubble of the shot's colour that it can reach in a straight line.
    BallItem* checkDirectShot(const BallItem* shot) const;
    std::optional<Ricochet> getRicochetRayTraceBall(const BallItem* target, engine::Vec2 start,
                                                    const engine::Rect& worldField) const;

private:
    struct Ray {
        bool blocked = false;
        std::optional<Cell> firstFreeCell;
    };

    bool showRicochetTips(const BallItem* shot);
    bool showSwapTips(const BallItem* shot, int place);
    void drawRicochetRayTrace(const Ricochet& ricochet, engine::Vec2 start, const ColorCombination& group);

    engine::Vec2 cannonPoint() const;
    engine::Rect visibleField() const;
    /// The groups of the shot's colour that are in view, in random order.
    std::vector<ColorCombination*> visibleGroups(const BallItem* shot) const;
    Ray castRay(const BallItem* target, engine::Vec2 from, engine::Vec2 to) const;
    /// Where a shot that comes the other way would land.
    std::optional<Cell> getRayTraceBall(const BallItem* target, engine::Vec2 from, engine::Vec2 to) const;
    bool checkRayTraceBall(const BallItem* target, engine::Vec2 from, engine::Vec2 to) const;

    ShooterGame& game;
    engine::RefPtr<RicochetTips> ricochetTips;
    engine::RefPtr<SwapTips> swapTips;
    int ricochetHintsShown = 0;
    int swapHintsShown = 0;
};
