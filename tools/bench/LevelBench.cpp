// What a tutorial screen costs over the level scene: the same level drawn without and with a screen, its darkness
// and its hole on top. The overlay is painted once when the screen shows, so both should cost about the same.
// The screen stays shown and is only hidden for the plain case, so that the cases may take turns
// (--benchmark_enable_random_interleaving) on a machine whose load drifts.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "tests/Classes/tutorial/ProbeTutor.h"
#include "tools/drive/Commands.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr Size kScreen{480, 852};
constexpr int kLevel = 5;

/// The game in this process, in a level, ready for its first shot.
class Level {
public:
    Level() {
        ProbeTutor::writeLayout(overlay);
        Driver::Options options;
        options.home = home.path();
        options.overlay = overlay.path();
        options.size = kScreen;
        options.store = {{"user_profile", R"({"first_comics":true,"first_launch":true})"}};
        driver.emplace(options);
        commands.emplace(*driver);
        driver->untilScene("MainMenuScene");
        run("level " + std::to_string(kLevel));
        probe = make<ProbeTutor>("bench_tutor");
        TutorialManager::getInstance()->registerTutor(probe.get(), {}, std::make_unique<TNInfoPopupClose>());
        TutorialManager::getInstance()->onTutorNotify(TNInfoPopupClose{});
        run("expect hole hole at ball_0");
    }

    void run(const std::string& line) {
        const Json answer = commands->execute(line);
        if (!answer["ok"].asBool()) throw DriveError(line + ": " + answer["error"].asString());
    }

    void showTutorial(bool shown) { probe->setVisible(shown); }

    void step() { driver->step(); }

private:
    TemporaryFolder home;
    TemporaryFolder overlay;
    std::optional<Driver> driver;
    std::optional<Commands> commands;
    RefPtr<ProbeTutor> probe;
};

Level& level() {
    static Level game;
    return game;
}

/// A step of the game and its drawing, waiting for the card to finish; the first frame is not counted.
void drawFrames(benchmark::State& state) {
    Renderer& renderer = director().getRenderer();
    const auto frame = [&renderer] {
        renderer.recordNextFrame(kScreen);
        level().step();
        renderer.render();
        glFinish();
    };
    frame();
    for (auto _ : state) frame();
    state.counters["drawCalls"] = renderer.getDrawCalls();
}

void plainLevel(benchmark::State& state) {
    level().showTutorial(false);
    drawFrames(state);
}

void levelWithTutorial(benchmark::State& state) {
    level().showTutorial(true);
    drawFrames(state);
}

}  // namespace

BENCHMARK(plainLevel)->Name("Level/Plain")->Unit(benchmark::kMillisecond);
BENCHMARK(levelWithTutorial)->Name("Level/WithTutorial")->Unit(benchmark::kMillisecond);
