#pragma once

#include <array>
#include <compare>
#include <iosfwd>

#include "engine/Engine.h"

/// A place in the field. Row 0 is the top; odd rows are shifted right by half a cell.
struct Cell {
    int col = 0;
    int row = 0;

    bool operator==(const Cell&) const = default;

    /// Grid order: by row, then by column.
    std::strong_ordering operator<=>(const Cell& other) const {
        return row != other.row ? row <=> other.row : col <=> other.col;
    }
};

std::ostream& operator<<(std::ostream& out, Cell cell);

/// The geometry of the field. Points are in the ball holder's space, where row 0 lies at y = 0 and rows go down.
namespace hex {

inline constexpr int kColumns = 11;
inline constexpr int kSides = 6;
inline constexpr float kCellWidth = 64.35f;
inline constexpr float kRowHeight = 55.728737f;

/// The cell of a bubble that is not on the field.
inline constexpr Cell kNowhere{-1, -1};

constexpr bool isOddRow(int row) { return (row & 1) != 0; }

/// The last column that lies wholly between the walls.
constexpr int lastColumn(int row) { return isOddRow(row) ? kColumns - 2 : kColumns - 1; }

/// Whether the cell is below the ceiling and wholly between the walls.
constexpr bool isInside(Cell cell) { return cell.row >= 0 && cell.col >= 0 && cell.col <= lastColumn(cell.row); }

engine::Vec2 centerOf(Cell cell);
Cell cellAt(engine::Vec2 point);

/// Clockwise from the right. Every flood uses this order, so it decides the rhythm of a burst.
constexpr std::array<Cell, kSides> neighbours(Cell cell) {
    const auto [c, r] = cell;
    const int p = r & 1;
    return {{{c + 1, r}, {c + p, r + 1}, {c - 1 + p, r + 1}, {c - 1, r}, {c - 1 + p, r - 1}, {c + p, r - 1}}};
}

bool areNeighbours(Cell a, Cell b);

}  // namespace hex
