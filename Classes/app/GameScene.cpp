/*
 * Wraps a layer in an engine scene of the same name, on request with a downward gravity of 700,
 * and finds the way back from the running scene to its layer.
 */
#include "app/GameScene.h"

using namespace engine;

GameScene* GameScene::create(BaseGameScene* layer) {
    auto* scene = make<GameScene>();
    scene->layer = layer;
    scene->setName(layer->getSceneName());
    scene->addChild(layer);
    return scene;
}

GameScene* GameScene::createWithPhysics(BaseGameScene* layer) {
    constexpr Vec2 kGravity{0, -700};
    GameScene* scene = create(layer);
    scene->enablePhysics(kGravity);
    return scene;
}

BaseGameScene* GameScene::runningLayer() {
    const auto* scene = dynamic_cast<GameScene*>(director().getRunningScene());
    return scene ? scene->getLayer() : nullptr;
}
