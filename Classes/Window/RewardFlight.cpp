#include "Window/RewardFlight.h"

#include "Window/WindowController.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"

using namespace engine;

namespace {

constexpr Vec2 kOtherCounter{384, 0};  ///< on the top bar, for what has no counter of its own

constexpr float kGrownScale = 2.0f;
constexpr float kGrowSeconds = 1;
constexpr float kFadeInSeconds = 0.7f;
constexpr float kRestSeconds = 0.5f;
constexpr float kFlightSeconds = 1;
constexpr float kArrivedScale = 0.3f;
constexpr float kFadeOutSeconds = 0.2f;

}  // namespace

namespace RewardFlight {

Vec2 counterPosition(GameResourceType type, const Node* space) {
    const BaseGameScene* scene = GameController::getCurrentLayer();
    Node* top = scene ? scene->topBar.get() : nullptr;
    if (!top) {
        ENGINE_CHECK(!GameController::isCurrent(SCENE_TYPE::MAP));
        return space->convertToNodeSpace({WindowController::getVisibleSize().width / 2, 0});
    }

    Node* counter = nullptr;
    if (type == GameResourceType::Coins) counter = top->findNode("Button_addGold/gold");
    if (type == GameResourceType::Pearls) counter = top->findNode("Button_addPearls/gold");
    const Vec2 world = counter ? counter->convertToWorldSpace(counter->getContentSize().center())
                               : top->convertToWorldSpace(kOtherCounter);
    return space->convertToNodeSpace(world);
}

Action* toCounter(Vec2 target, std::function<void()> arrived) {
    return act::sequence(act::spawn(act::scaleTo(kGrowSeconds, kGrownScale), act::fadeIn(kFadeInSeconds)),
                         act::delay(kRestSeconds),
                         act::spawn(act::moveTo(kFlightSeconds, target), act::scaleTo(kFlightSeconds, kArrivedScale)),
                         act::fadeOut(kFadeOutSeconds), act::call([arrived = std::move(arrived)] {
                             if (arrived) arrived();
                         }),
                         act::removeSelf());
}

}  // namespace RewardFlight
