#pragma once

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "tests/support/TemporaryFolder.h"

/// A running, empty 768 x 1024 scene over the game's baked data. Files written to `overlay` are found first.
class EngineTest : public testing::Test {
public:
    static std::string assetsFolder();

protected:
    EngineTest();

    static void steps(int count);
    static void wait(float seconds);
    static void tap(engine::Vec2 point);

    /// Adds the node to the scene.
    template <class T>
    T* add(T* node) {
        scene->addChild(node);
        return node;
    }

    TemporaryFolder home;
    TemporaryFolder overlay;
    engine::RefPtr<engine::Scene> scene;
};
