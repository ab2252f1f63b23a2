/*
 * Runs emitters from small plist files for a fixed number of steps, then checks how many particles
 * live and where one of them is drawn.
 */
#include "tests/engine/render/PixelTest.h"

namespace engine {
namespace {

using ParticleSystemTest = PixelTest;

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsLimitWithoutTouchingTheGamesChance) {
    overlay.write("spray.plist", R"({"image": "white.png", "max": 20, "rate": 30, "duration": 1, "life": [2, 0.1],
                             "speed": [50, 20], "angle": [90, 180], "startSize": [4, 2]})");
    random::seed(7);
    // Notes what seed 7 yields, then seeds again; the same pair at the end proves that the
    // particles drew nothing from the game's generator.
    const std::pair untouched(random::range(0, 1 << 30), random::next48());
    random::seed(7);

    const RefPtr<ParticleSystem> spray = add(ParticleSystem::create("spray.plist"), {100, 100});
    // At 60 steps a second, 21 steps emit 0.35 * 30 = 10.5, so 10 particles.
    steps(21);
    EXPECT_EQ(spray->getParticleCount(), 10u);
    steps(45);
    EXPECT_EQ(spray->getParticleCount(), 20u);
    EXPECT_FALSE(spray->isActive());
    steps(120);
    EXPECT_EQ(spray->getParticleCount(), 0u);
    spray->resetSystem();
    steps(21);
    EXPECT_EQ(spray->getParticleCount(), 10u);
    EXPECT_EQ(std::pair(random::range(0, 1 << 30), random::next48()), untouched);
}

TEST_F(ParticleSystemTest, ParticlesFlyFadeAndStayBehindTheirEmitter) {
    overlay.write("one.plist",
                  R"({"image": "white.png", "max": 1, "rate": 1000, "duration": -1, "life": [2, 0], "speed": [50, 0],
        "angle": [90, 0], "startSize": [10, 0], "startColor": [200, 0, 0, 255], "endColor": [0, 0, 200, 255]})");
    ParticleSystem* emitter = add(ParticleSystem::create("one.plist"), {50, 50});
    emitter->setRotation(90);
    steps(30);
    emitter->setPosition(20, 150);
    steps(30);
    // After one second of a two-second life the particle has flown 50 units right and its colour
    // is halfway; moving the emitter did not drag it along.
    EXPECT_TRUE(shows({{{100, 50}, {100, 0, 100}}, {{110, 50}, kDark}}));
}

}  // namespace
}  // namespace engine
