#pragma once

#include "shooter/field/BallDataStack.h"
#include "shooter/field/BallMatrix.h"

struct GenerateBall {
    COLOR_BALLS color = COLOR_NONE;
    BALL_TYPE type = BALL_PLAIN;
    Cell cell;
};

/// The coloured bubbles of a level while they are given new colours, so that a level played again looks fresh and
/// keeps its shape.
class GenerateMatrix {
public:
    GenerateMatrix(int width, int height) : width(width), height(height) {}

    /// A cell outside the grid is skipped.
    void addBall(COLOR_BALLS color, BALL_TYPE type, Cell cell);
    /// Null for an empty cell.
    const GenerateBall* getBall(Cell cell) const;

    /// Trades each of the level's colours for one of a random palette, and returns that palette.
    ColorList generateRandomBallsToField(const ColorList& levelColors);

private:
    int width;
    int height;
    std::map<Cell, GenerateBall> balls;
};
