#pragma once

namespace engine {

/// Turns the time that really passes into a number of fixed steps.
class StepClock {
public:
    /// After a longer stall the game has simply been slow; it does not race to catch up.
    static constexpr int kMostStepsAtOnce = 5;

    /// How many steps are due now that so much more time has passed.
    int advance(double seconds);
    double secondsUntilNextStep() const;

private:
    double owed = 0;  // in steps; slightly negative after a step that ran early
};

}  // namespace engine
