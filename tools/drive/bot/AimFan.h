#pragma once

#include <optional>
#include <vector>

#include "shooter/field/Flight.h"
#include "shooter/field/HexGrid.h"

class FieldModel;
class ShooterGame;

/// Follows shots at every angle, frame by frame as the game would, through a field that may be turning and past
/// totems and lightning gates.
class AimFan {
public:
    /// A run of angles that all land in one cell.
    struct Opening {
        Cell cell;
        float degrees = 0;  // the middle of the run
        float width = 0;
        int ricochets = 0;
    };

    explicit AimFan(const ShooterGame& game);

    /// The widest opening for each cell that can be reached.
    std::vector<Opening> openings(const FieldModel& field, float degreesApart) const;

private:
    struct Totem {
        engine::Vec2 position;
        float sign = 1;
    };
    struct Gate {
        engine::Vec2 from;
        engine::Vec2 to;
    };

    /// None for a shot that is lost, or that bounces more often than a player could foresee.
    std::optional<Opening> trace(float degrees, const FieldModel& field) const;
    /// The sum of the directions in which the totems in reach pull a field point.
    std::optional<engine::Vec2> pullAt(engine::Vec2 fieldPoint) const;
    bool isInGate(engine::Vec2 fieldPoint) const;

    engine::Vec2 cannon;
    flight::Bounds bounds;
    std::vector<engine::Affine> toField;  // by frame of the flight
    std::vector<Totem> totems;
    std::vector<Gate> gates;
};
