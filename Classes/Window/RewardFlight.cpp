/*
 * Builds the action chains that take a reward node out of a popup, and finds the point on the top
 * bar they aim at. The point from `counterPosition` goes into `toCounter` as its target, so the
 * `space` given must be the parent of the node that flies. Where `sceneHasCounters` is false,
 * `takenInPlace` fills the same time without a target or a callback.
 */
#include "Window/RewardFlight.h"

#include "Window/WindowController.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"

using namespace engine;

namespace {

constexpr Vec2 kOtherCounter{384, 0};  ///< on the top bar, for what has no counter of its own

}  // namespace

namespace RewardFlight {

Vec2 counterPosition(GameResourceType type, const Node* space) {
    const BaseGameScene* scene = GameController::getCurrentLayer();
    Node* top = scene ? scene->topBar.get() : nullptr;
    if (!top) {
        // Reached with no scene or no bar; on the map a bar is expected, so its absence there
        // trips the check.
        ENGINE_CHECK(!GameController::isCurrent(SCENE_TYPE::MAP));
        const Size screen = WindowController::getVisibleSize();
        return space->convertToNodeSpace({screen.width / 2, screen.height});
    }

    Node* counter = nullptr;
    if (type == GameResourceType::Coins) counter = top->findNode("Button_addGold/gold");
    if (type == GameResourceType::Pearls) counter = top->findNode("Button_addPearls/gold");
    // The counter and `space` hang under different parents, so the point passes through world
    // space on its way from one to the other.
    const Vec2 world = counter ? counter->convertToWorldSpace(counter->getContentSize().center())
                               : top->convertToWorldSpace(kOtherCounter);
    return space->convertToNodeSpace(world);
}

Action* toCounter(Vec2 target, std::function<void()> arrived, const Pace& pace) {
    constexpr float kArrivedScale = 0.3f;
    // Each spawn lasts as long as its longest part. With `kCalm` that is 1 s growing, 0.5 resting,
    // 1 flying and 0.2 fading, so `arrived` runs after 2.7 s; with `kBrisk`, after 1.4 s.
    return act::sequence(act::spawn(act::scaleTo(pace.grow, pace.grownScale), act::fadeIn(pace.fadeIn)),
                         act::delay(pace.rest),
                         act::spawn(act::moveTo(pace.flight, target), act::scaleTo(pace.flight, kArrivedScale)),
                         act::fadeOut(pace.fadeOut), act::call([arrived = std::move(arrived)] {
                             // The default `arrived` is empty, and calling an empty std::function
                             // throws.
                             if (arrived) arrived();
                         }),
                         act::removeSelf());
}

bool sceneHasCounters() { return !GameController::isCurrent(SCENE_TYPE::LEVEL); }

Action* takenInPlace(const Pace& pace) {
    constexpr float kSwell = 1.3f;
    // Swell and fade both last `flight + fadeOut`, so the total equals that of `toCounter`; with
    // `kCalm` the scale goes from 2 to 2.6.
    return act::sequence(act::spawn(act::scaleTo(pace.grow, pace.grownScale), act::fadeIn(pace.fadeIn)),
                         act::delay(pace.rest),
                         act::spawn(act::scaleTo(pace.flight + pace.fadeOut, pace.grownScale * kSwell),
                                    act::fadeOut(pace.flight + pace.fadeOut)),
                         act::removeSelf());
}

}  // namespace RewardFlight
