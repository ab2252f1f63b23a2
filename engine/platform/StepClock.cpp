#include "engine/platform/StepClock.h"

#include "engine/scene/Director.h"

namespace engine {
namespace {

// Frames of a 60 Hz display come a little early or late. Counted strictly, some would get no step and the next two,
// so the game may run this many steps ahead or behind before it is put right.
constexpr double kSlack = 0.75;

}  // namespace

int StepClock::advance(double seconds) {
    const double passed = std::min<double>(seconds * Director::kStepsPerSecond, kMostStepsAtOnce);
    owed = std::min<double>(owed + passed, kMostStepsAtOnce);
    const double steady = std::round(passed);
    const double steps = std::abs(owed - steady) < kSlack ? steady : std::max(std::round(owed), 0.0);
    owed -= steps;
    return static_cast<int>(steps);
}

double StepClock::secondsUntilNextStep() const { return std::max(1 - owed, 0.0) / Director::kStepsPerSecond; }

}  // namespace engine
