#pragma once

#include "shooter/field/ShooterGame.h"

/// Checks what must hold of the field however it is played. A breach throws a DriveError.
class FieldAudit {
public:
    /// Notes the bubbles of the running attempt, and checks that none of an earlier one is still alive.
    void watch();
    /// The attempt has been thrown away, and its bubbles must go with it.
    void endAttempt();

    /// For a field that takes a shot: grid, scene, counts and cannon agree with each other.
    static void checkAtRest(const ShooterGame& game);

private:
    std::map<const BallItem*, engine::WeakPtr<BallItem>> current;
    std::vector<engine::WeakPtr<BallItem>> discarded;
    uint64_t discardedAt = 0;
};
