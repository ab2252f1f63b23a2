// The actions that are made of other actions.
#include "engine/actions/Actions.h"

namespace engine::act {
namespace {

using Actions = std::vector<RefPtr<Action>>;

// Takes a reference to each action; one that occurs several times stays in the list several times.
Actions withoutNulls(const std::vector<Action*>& actions) {
    Actions held(actions.begin(), actions.end());
    std::erase(held, nullptr);
    return held;
}

std::vector<Action*> reversesOf(const Actions& actions) {
    std::vector<Action*> reverses;
    // Inserting at the front turns the order round. An action without a reverse leaves a null,
    // which sequence and spawn drop.
    for (const auto& action : actions) reverses.insert(reverses.begin(), action->reverse());
    return reverses;
}

float totalDuration(const Actions& actions) {
    float total = 0;
    for (const auto& action : actions) total += action->getDuration();
    return total;
}

/// Every step that the progress has passed is brought to its end, however many fall into one frame.
class Sequence final : public Action {
public:
    // The base is initialised first, so the durations are summed before the list is moved away.
    explicit Sequence(Actions list) : Action(totalDuration(list)), steps(std::move(list)) {}

    void start(Node* node) override {
        Action::start(node);
        current = 0;
        currentBegin = 0;
        currentStarted = false;
    }

    void update(float progress) override {
        const float now = progress * getDuration();
        while (current < steps.size()) {
            Action& action = *steps[current];
            // A step starts only when its turn comes, so it notes the state that the steps before
            // it have left.
            if (!std::exchange(currentStarted, true)) action.start(target);
            const float end = currentBegin + action.getDuration();
            // At progress 1 each remaining step is finished, whatever the rounding of the sums.
            // With steps of 1 s and 2 s, progress 0.5 means 1.5 s: the first gets its end, the
            // second starts and is shown at 0.5 / 2 = 0.25.
            if (progress < 1 && now < end - kTimeTolerance) {
                // The tolerance can end the previous step a little early, which would make this
                // difference negative.
                if (action.getDuration() > 0) action.update(std::max(now - currentBegin, 0.0f) / action.getDuration());
                return;
            }
            // The position moves on before the last update, so a callback that the step runs
            // already finds the next step current.
            ++current;
            currentBegin = end;
            currentStarted = false;
            action.update(1);
        }
    }

    Action* reverse() const override { return sequence(reversesOf(steps)); }

private:
    Actions steps;
    size_t current = 0;
    float currentBegin = 0;
    bool currentStarted = false;
};

// Hands its own progress to each part unchanged, which is right only because spawn() has made the
// parts equally long.
class Spawn final : public Action {
public:
    Spawn(float longest, Actions list) : Action(longest), parts(std::move(list)) {}

    void start(Node* node) override {
        Action::start(node);
        for (const auto& part : parts) part->start(node);
    }

    void update(float progress) override {
        for (const auto& part : parts) part->update(progress);
    }

    Action* reverse() const override { return spawn(reversesOf(parts)); }

private:
    Actions parts;  // all equally long
};

// Has no end to measure progress against, so it overrides step and drives the inner action by its
// own time.
class Forever final : public Action {
public:
    explicit Forever(Action* action) : Action(std::numeric_limits<float>::infinity()), inner(action) {}

    void start(Node* node) override {
        Action::start(node);
        time = 0;
        inner->start(node);
    }

    void step(float dt) override {
        const float period = inner->getDuration();
        time += dt;
        // With a period of 1 s, a time of 1.03 s ends the round, restarts the action and shows it
        // at 0.03. A frame longer than the period still ends one round only, and the clamp drops
        // the rest. A period of 0 gives one round per step and is never divided by.
        if (time >= period - kTimeTolerance) {
            inner->update(1);
            inner->start(target);
            time = std::clamp(time - period, 0.0f, period);
        }
        if (time > kTimeTolerance && time < period) inner->update(time / period);
    }

    bool isDone() const override { return false; }

private:
    RefPtr<Action> inner;
    float time = 0;
};

/// Runs an action along a curve of its progress.
class Warp final : public Action {
public:
    Warp(Easing curve, Action* action) : Action(action->getDuration()), curve(std::move(curve)), inner(action) {}

    void start(Node* node) override {
        Action::start(node);
        inner->start(node);
    }

    // The end is rounded so that a curve that misses 0 or 1 by a hair still lands exactly.
    void update(float progress) override { inner->update(progress < 1 ? curve(progress) : std::round(curve(1))); }

    Action* reverse() const override {
        // The curve is turned by half a circle to match the reversed action. For t squared, a
        // quarter of the way back gives 1 - 0.75 * 0.75 = 0.4375, which is the place where the
        // forward run was at 0.75. Without an inner reverse, ease returns null.
        return ease([forward = curve](float t) { return 1 - forward(1 - t); }, inner->reverse());
    }

private:
    Easing curve;
    RefPtr<Action> inner;
};

}  // namespace

// An empty list makes an action of duration 0 that does nothing.
Action* sequence(const std::vector<Action*>& steps) { return make<Sequence>(withoutNulls(steps)); }

Action* spawn(const std::vector<Action*>& parts) {
    Actions padded = withoutNulls(parts);
    float longest = 0;
    for (const auto& part : padded) longest = std::max(longest, part->getDuration());
    for (auto& part : padded) {
        // Parts of 1 s and 3 s become 3 s each, the first followed by a delay of 2 s.
        if (part->getDuration() < longest) part = sequence(part.get(), delay(longest - part->getDuration()));
    }
    return make<Spawn>(longest, std::move(padded));
}

// The same object stands in the list several times, which works because the steps run one after
// another and each turn starts it anew. A negative count gives an empty sequence.
Action* repeat(Action* action, int times) { return sequence(std::vector(std::max(times, 0), action)); }
Action* forever(Action* action) { return action ? make<Forever>(action) : nullptr; }
Action* ease(Easing curve, Action* action) { return action ? make<Warp>(std::move(curve), action) : nullptr; }

Action* reverseTime(Action* action) {
    return ease([](float t) { return 1 - t; }, action);
}

Action* thereAndBack(Action* action) { return sequence(action, action ? action->reverse() : nullptr); }

Action* callAfter(float seconds, std::function<void()> callback) {
    return sequence(delay(seconds), call(std::move(callback)));
}

}  // namespace engine::act
