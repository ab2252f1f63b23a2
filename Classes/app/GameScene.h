#pragma once

#include "app/BaseGameScene.h"
#include "engine/Engine.h"

/// The engine scene around one BaseGameScene layer, named like it. There is one for each scene type, kept for the
/// whole process.
class GameScene final : public engine::Scene {
public:
    static GameScene* create(BaseGameScene* layer);
    static GameScene* createWithPhysics(BaseGameScene* layer);
    /// The layer of the scene on screen; null during the first scenes and under the loading overlay.
    static BaseGameScene* runningLayer();

    BaseGameScene* getLayer() const { return layer.get(); }
    void hideLayout() { layer->hide(); }
    void showLayout() { layer->show(); }

private:
    engine::RefPtr<BaseGameScene> layer;
};
