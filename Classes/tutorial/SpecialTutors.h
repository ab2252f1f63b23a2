#pragma once

#include <array>

#include "shooter/field/HexGrid.h"
#include "tutorial/PatternTutor.h"

// The screens that explain the special bubbles and the sphere boss inside a level. None of them restricts the game;
// each counts its time from its creation, so a replayed level's screen may close on its first tap.

/// The ghost and the cannon that it steals from.
class GhostTutor final : public PatternTutor {
public:
    static GhostTutor* create(const std::string& name);
    explicit GhostTutor(std::string name);
    void showTutor(engine::Node* holder) override;
};

/// The bubbles that the ghost takes away, and the ghost itself under the hand.
class GhostTakeAwayBallTutor final : public PatternTutor {
public:
    /// The level's cells whose bubbles get the holes, in hole order.
    static constexpr std::array<Cell, 4> kCells = {{{5, 12}, {4, 13}, {5, 13}, {5, 14}}};

    static GhostTakeAwayBallTutor* create(const std::string& name);
    explicit GhostTakeAwayBallTutor(std::string name);
    void showTutor(engine::Node* holder) override;
};

/// The sphere boss whose armour has just broken, so that the next shots hurt it.
class SphereBossKillShotTutor final : public PatternTutor {
public:
    static SphereBossKillShotTutor* create(const std::string& name);
    explicit SphereBossKillShotTutor(std::string name);
    void showTutor(engine::Node* holder) override;

protected:
    void loadTutor() override;
};

/// The diamond, which only falls.
class DiamondTutor final : public PatternTutor {
public:
    static DiamondTutor* create(const std::string& name);
    explicit DiamondTutor(std::string name);
    void showTutor(engine::Node* holder) override;
};
