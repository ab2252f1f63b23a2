#pragma once

#include "shooter/BallTypes.h"

enum class PiranhaState {
    Empty,
    FirstCharge,
    Charging,
    Full,
    Attacking,
    Reset,  // only ever a previous state
};

/// How far the piranha is charged, as the booster tells its meter.
struct PiranhaDesc {
    COLOR_BALLS color = COLOR_NONE;  // of the group that started the charge
    float previousFill = 0;
    float fill = 0;  // above 1 when the last group was larger than needed
    PiranhaState previousState = PiranhaState::Reset;
    PiranhaState state = PiranhaState::Empty;

    void advance(PiranhaState newState, float newFill) {
        previousState = state;
        previousFill = fill;
        state = newState;
        fill = newFill;
    }
};

namespace shooter_event {

inline constexpr char kUpdatePiranha[] = "update_piranha";  // PiranhaDesc
inline constexpr char kResetPiranha[] = "reset_piranha";    // PiranhaDesc
inline constexpr char kStartUpdatePiranha[] = "start_update_piranha";

}  // namespace shooter_event
