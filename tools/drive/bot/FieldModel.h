#pragma once

#include <vector>

#include "shooter/field/BallDataStack.h"
#include "shooter/field/LevelData.h"

class ShooterGame;

/// The field as a player reads it: a plain copy on which shots can be tried without touching the game.
class FieldModel {
public:
    struct Outcome {
        int burst = 0;
        int fallen = 0;
        int goals = 0;      // top cells emptied, kittens freed, hits on a boss's armour
        int uncovered = 0;  // ice or dirt taken off, nests broken
        int group = 0;      // the size of the shot's group when that is too small to burst
        int crowding = 0;   // bubbles of other colours that a shot which stays lies against
        bool wasted = false;
        bool wins = false;
    };

    explicit FieldModel(const ShooterGame& game);

    /// Whether a flying shot passes through the cell.
    bool isOpen(Cell cell) const { return (mode == LevelMode::Boss || isBetweenWalls(cell)) && at(cell).isEmpty(); }
    bool canLandIn(Cell cell) const { return isOpen(cell) && (mode == LevelMode::Boss || hex::isInside(cell)); }

    /// Lands the shot and settles the field.
    Outcome play(Cell landing, BulletData shot);

private:
    struct Spot {
        bool filled = false;
        bool perch = false;    // a vulture sits above it
        bool deadly = false;   // spikes, a Tesla field or a vulture take a shot that lands here
        bool covered = false;  // under ice or dirt
        bool blastProof = false;
        bool marked = false;
        BALL_TYPE type = BALL_PLAIN;
        COLOR_BALLS color = COLOR_NONE;

        bool isEmpty() const { return !filled && !perch; }
    };

    static bool isBetweenWalls(Cell cell) { return cell.row >= 0 && cell.col < hex::kColumns; }
    bool holds(Cell cell) const;
    const Spot& at(Cell cell) const;
    Spot& edit(Cell cell) { return spots[(cell.row - corner.row) * width + cell.col - corner.col]; }
    std::vector<Cell> filledCells() const;
    void markDangers(const ShooterGame& game);

    /// The filled cells connected to the seeds through spots that pass the test.
    template <class Test>
    std::vector<Cell> flood(const std::vector<Cell>& seeds, Test passes);
    void matchColor(Cell landing, COLOR_BALLS color, Outcome& outcome);
    void disturb(Cell cell, Outcome& outcome);
    void blast(Cell cell, Outcome& outcome);
    void blastAround(Cell center, int radius, Outcome& outcome);
    void take(Cell cell, Outcome& outcome);
    void dropUnrooted(Outcome& outcome);
    bool touchesBoss(Cell cell) const { return mode == LevelMode::Boss && hex::areNeighbours(cell, bossCell); }

    LevelMode mode;
    int goalsLeft;
    Cell bossCell;
    bool bossArmored = false;
    bool bossExposed = false;
    Cell corner;
    int width = 0;
    int height = 0;
    std::vector<Spot> spots;
};
