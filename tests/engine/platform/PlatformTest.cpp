/*
 * Checks what lies between the engine and the desktop: the step clock, fitting the picture into a
 * window, the lock on the data folder and the SDL main loop. The first three are tried directly
 * with plain values. For the loop, a fixture acts as the application on a headless screen, puts
 * SDL events into the queue and collects everything the game hears in one string, so both content
 * and order are compared.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Screen.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

TEST(StepClock, RunsSixtyStepsASecondAtAnyRateButNeverRaces) {
    for (const int rate : {25, 30, 50, 60, 75, 144}) {
        StepClock clock;
        int steps = 0;
        // Ten seconds of frames at each rate must give 600 steps, with one step of tolerance for
        // rounding.
        for (int frame = 0; frame < 10 * rate; ++frame) steps += clock.advance(1.0 / rate);
        EXPECT_NEAR(steps, 600, 1) << rate;
    }
    StepClock clock;
    EXPECT_EQ(clock.advance(30), StepClock::kMostStepsAtOnce);
    // Follows the 30-second gap on the same clock, so time beyond the cap must have been dropped,
    // or these frames would catch up with several steps. They are uneven but average a sixtieth of
    // a second, and each still gives exactly one step.
    for (const double seconds : {0.015, 0.0183, 0.014, 0.0193}) EXPECT_EQ(clock.advance(seconds), 1);
}

TEST(Screen, TheGameKeepsItsShapeInAnyWindow) {
    EXPECT_EQ(fitShape({480, 852}, {960, 1704}), Rect(0, 0, 960, 1704));
    // Height is the tighter side: 426 / 852 halves the shape to 240 wide, and the remaining 760 is
    // split into 380 on either side.
    EXPECT_EQ(fitShape({480, 852}, {1000, 426}), Rect(380, 0, 240, 426));
    EXPECT_EQ(fitShape({480, 852}, {480, 1000}), Rect(0, 74, 480, 852));
}

TEST(DataFolder, BelongsToOneGameAtATime) {
    const TemporaryFolder folder;
    const std::string home = folder.path();
    setenv("HOME", home.c_str(), true);
    // A relative path here is passed over, and the folder under HOME is used instead.
    setenv("XDG_DATA_HOME", "relative", true);
    const std::string path = DataFolder::defaultPath();
    EXPECT_EQ(path, home + "/.local/share/velmora");
    {
        // `claim` returns nothing on success and a message on failure. The claim lasts as long as
        // its object, so the second one is refused inside this block and a new one succeeds after
        // it.
        DataFolder first;
        EXPECT_EQ(first.claim(path), std::nullopt);
        EXPECT_NE(DataFolder().claim(path).value_or("").find("already running"), std::string::npos);
    }
    EXPECT_EQ(DataFolder().claim(path), std::nullopt);
    EXPECT_NE(DataFolder().claim(path + "/game.lock/below").value_or("").find("cannot be written"), std::string::npos);
}

/// Writes down what the loop tells the game.
class MainLoopTest : public testing::Test, public Application {
protected:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { heard += "background "; }
    void applicationWillEnterForeground() override { heard += "foreground "; }

    MainLoopTest() {
        director().setDesignResolutionSize({400, 800});
        Scene* scene = Scene::create();
        director().runWithScene(scene);
        const auto note = [this](const char* what) {
            return [this, what](const Touch& touch) {
                heard += format("%s(%.0f,%.0f) ", what, touch.location.x, touch.location.y);
                return true;
            };
        };
        touches = input().listenTouch(scene, {note("began"), note("moved"), note("ended"), note("cancelled")});
        keys = input().listenKey(scene, [this](KeyCode) { heard += "back "; });
        // One frame runs before any event is sent, so the tests start with the scene already
        // handed to the loop.
        loop.runFrame(1);
    }

    // SDL copies the event into its queue, so passing the address of a parameter is fine. Nothing
    // is heard until the loop next runs.
    static void send(SDL_Event event) { SDL_PushEvent(&event); }
    static void click(Uint32 type, Uint8 button, int x, int y) {
        send({.button = {.type = type, .button = button, .x = x, .y = y}});
    }
    static void change(Uint8 what) { send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }

    // Built before the constructor's body runs, which already uses the director. The window is a
    // quarter of the design size in each direction, so coordinates grow by four.
    MainLoop loop{*this, *std::get<Screen*>(Screen::openHeadless({100, 200}))};
    Listener touches;
    Listener keys;
    std::string heard;
};

TEST_F(MainLoopTest, TheLeftButtonIsTheFingerAndEscapeIsBack) {
    send({.motion = {.type = SDL_MOUSEMOTION, .x = 1, .y = 1}});
    click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5);
    click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 25, 50);
    send({.motion = {.type = SDL_MOUSEMOTION, .x = 50, .y = 150}});
    click(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 150);
    send({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_ESCAPE}}});
    loop.runFrame(1);
    // SDL counts y from the top and the game from the bottom: (25, 50) becomes 25 * 4 = 100 and
    // (200 - 50) * 4 = 600. The motion without a button and the right click leave no trace.
    EXPECT_EQ(heard, "began(100,600) moved(200,200) ended(200,200) back ");
}

TEST_F(MainLoopTest, MinimisingAndClosingGoToTheBackgroundOnce) {
    click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 25, 50);
    change(SDL_WINDOWEVENT_MINIMIZED);
    // Repeated on purpose: the second one must not add another "background".
    change(SDL_WINDOWEVENT_MINIMIZED);
    const uint64_t frames = director().getTotalFrames();
    // Three frames are asked for while minimised, and the director's count must not move.
    loop.runFrame(3);
    EXPECT_EQ(director().getTotalFrames(), frames);

    change(SDL_WINDOWEVENT_RESTORED);
    send({.type = SDL_QUIT});
    // Returns because a quit event is waiting. The window was restored just before, so quitting
    // reports the background a second time.
    loop.run();
    EXPECT_EQ(heard, "began(100,600) cancelled(100,600) background foreground background ");
}

}  // namespace
}  // namespace engine
