/*
 * Converts between cells and points of a grid whose odd rows sit half a cell to the right and
 * whose rows count downwards, towards negative y.
 */
#include "shooter/field/HexGrid.h"

using namespace engine;

std::ostream& operator<<(std::ostream& out, Cell cell) { return out << '(' << cell.col << ", " << cell.row << ')'; }

namespace hex {

Vec2 centerOf(Cell cell) {
    const float firstCenter = isOddRow(cell.row) ? kCellWidth : kCellWidth / 2;
    return {firstCenter + kCellWidth * cell.col, -kRowHeight * cell.row};
}

Cell cellAt(Vec2 point) {
    // Adding a half before the cast rounds to the nearest row: a y of -2.4 row heights gives 2.9,
    // so row 2.
    const int row = static_cast<int>(-(point.y / kRowHeight + (point.y > 0 ? 0.5f : -0.5f)));
    const float widths = point.x / kCellWidth;
    return {static_cast<int>(isOddRow(row) ? std::floor(widths - 0.5f) : std::ceil(widths - 1.0f)), row};
}

bool areNeighbours(Cell a, Cell b) {
    const auto around = neighbours(a);
    return std::ranges::find(around, b) != around.end();
}

}  // namespace hex
