/*
 * Points the engine at the baked assets and at two temporary folders, starts a scene to test in,
 * and turns seconds and taps into engine steps and touches.
 */
#include "tests/support/EngineTest.h"

using namespace engine;

std::string EngineTest::assetsFolder() { return VELMORA_DATA_DIR "/assets"; }

EngineTest::EngineTest() {
    files().setPackageRoot(assetsFolder());
    files().setOverlay(overlay.path());
    files().setWritablePath(home.path());
    Environment::get().setLanguageCode("en");
    director().setFrameSize({768, 1024});
    director().setDesignResolutionSize({768, 1024});
    scene = Scene::create();
    director().runWithScene(scene);
    steps(1);
}

void EngineTest::steps(int count) {
    while (count-- > 0) director().step();
}

// Rounds to the nearest whole step, so a wait below half a step advances nothing.
void EngineTest::wait(float seconds) { steps(static_cast<int>(std::lround(seconds * Director::kStepsPerSecond))); }

void EngineTest::tap(Vec2 point) {
    input().touchBegan(point);
    input().touchEnded(point);
}
