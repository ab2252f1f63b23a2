#pragma once

#include <map>
#include <vector>

#include "shooter/field/HexGrid.h"

/// A sparse grid without bounds (a boss field grows in every direction) that is walked in grid order.
/// `T` is a pointer of some kind; an empty one stands for a free cell.
template <typename T>
class BallMatrix {
public:
    const T& at(Cell cell) const {
        static const T none{};
        const auto found = cells.find(cell);
        return found == cells.end() ? none : found->second;
    }

    void set(Cell cell, T value) { cells[cell] = std::move(value); }
    void erase(Cell cell) { cells.erase(cell); }
    void clear() { cells.clear(); }

    int size() const { return static_cast<int>(cells.size()); }
    auto begin() const { return cells.begin(); }
    auto end() const { return cells.end(); }

    /// A copy to walk while the grid changes.
    std::vector<std::pair<Cell, T>> snapshot() const { return {cells.begin(), cells.end()}; }

    int occupiedRows() const {
        int rows = 0;
        const Cell* previous = nullptr;
        for (const auto& entry : cells) {
            if (!previous || previous->row != entry.first.row) ++rows;
            previous = &entry.first;
        }
        return rows;
    }

private:
    std::map<Cell, T> cells;
};
