#include "Window/RewardFlight.h"

#include "Window/WindowController.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"

using namespace engine;

namespace {

constexpr Vec2 kOtherCounter{384, 0};  ///< on the top bar, for what has no counter of its own

}  // namespace

Vec2 rewardCounterPosition(const Node& node, GameResourceType type) {
    const BaseGameScene* scene = GameController::getCurrentLayer();
    Node* top = scene ? scene->topBar.get() : nullptr;
    if (!top) {
        ENGINE_CHECK(!GameController::isCurrent(SCENE_TYPE::MAP));
        return node.convertToNodeSpace({WindowController::getVisibleSize().width / 2, 0});
    }

    Node* counter = nullptr;
    if (type == GameResourceType::Coins) counter = top->findNode("Button_addGold/gold");
    if (type == GameResourceType::Pearls) counter = top->findNode("Button_addPearls/gold");
    const Vec2 world = counter ? counter->convertToWorldSpace(counter->getContentSize().center())
                               : top->convertToWorldSpace(kOtherCounter);
    return node.convertToNodeSpace(world);
}
