// What a tutorial screen costs over the level scene: the same level drawn without and with a screen, its darkness
// and its hole on top. The overlay is painted once when the screen shows, so both should cost about the same.
// The screen stays shown and is only hidden for the plain case, so that the cases may take turns
// (--benchmark_enable_random_interleaving) on a machine whose load drifts.
//
// And what chameleons cost while their new colour spreads over them through a mask, each on a canvas of its own:
// levels of 1 to 30 chameleons that all change at once, drawn during the masked part of the change only.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "shooter/balls/BallChameleon.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/Classes/tutorial/ProbeTutor.h"
#include "tools/drive/Commands.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr Size kScreen{480, 852};
constexpr int kLevel = 5;
// The levels of chameleons are numbered from here by their count, among the last backgrounds.
constexpr int kChameleonLevels = 160;
constexpr int kChameleonCounts[] = {1, 5, 6, 12, 30};

/// Rows of plain bubbles of two colours keep the level going; the chameleons hang below them, in view.
void writeChameleonLevel(TemporaryFolder& overlay, int chameleons) {
    constexpr int kColumns = 10;
    Json balls = Json::array();
    for (int col = 0; col <= kColumns; ++col) {
        balls.push(Json::object({{"color", col % 2}, {"type", 0}, {"pos", format("%d,0", col)}}));
    }
    for (int i = 0; i < chameleons; ++i) {
        const int row = 1 + i / kColumns;
        balls.push(Json::object({{"color", 2 + i % 3}, {"type", 1}, {"pos", format("%d,%d", i % kColumns, row)}}));
    }
    const Json level = Json::object({{"level", Json::object({{"mode", "classic"},
                                                             {"stackSize", 999},
                                                             {"condition", 11},
                                                             {"star1", 1},
                                                             {"star2", 2},
                                                             {"star3", 3},
                                                             {"has_bonus", Json::array({false, false, false})},
                                                             {"balls", balls}})}});
    overlay.write(format("levels/%03d.json", kChameleonLevels + chameleons), level.dump());
}

/// The game in this process, in a level, ready for its first shot.
class Level {
public:
    Level() {
        ProbeTutor::writeLayout(overlay);
        for (const int count : kChameleonCounts) writeChameleonLevel(overlay, count);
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

    /// Fires straight up by touch and steps until the shot has ended; false when no level is being played.
    bool shoot() {
        ShooterGame* field = ShooterScene::getShooterGame();
        if (!field || !commands->execute("until ready")["ok"].asBool()) return false;
        const Vec2 above = field->convertToWorldSpace(field->getCannonPos() + Vec2(0, 400));
        input().touchBegan(above);
        input().touchEnded(above);
        for (int frame = 0; frame < 600 && field->getFlyingShot(); ++frame) step();
        return true;
    }

    /// Opens a level of chameleons, without the probe screen.
    void openChameleons(int count) {
        TutorialManager::getInstance()->hideCurretTutorial(probe.get());
        run(format("level %d", kChameleonLevels + count));
    }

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

/// A step of the game and its drawing, waiting for the card to finish.
void drawFrame() {
    Renderer& renderer = director().getRenderer();
    renderer.recordNextFrame(kScreen);
    level().step();
    renderer.render();
    glFinish();
}

/// The first frame is not counted.
void drawFrames(benchmark::State& state) {
    drawFrame();
    for (auto _ : state) drawFrame();
    state.counters["drawCalls"] = director().getRenderer().getDrawCalls();
}

void plainLevel(benchmark::State& state) {
    level().showTutorial(false);
    drawFrames(state);
}

void levelWithTutorial(benchmark::State& state) {
    level().showTutorial(true);
    drawFrames(state);
}

/// The chameleons whose new colour spreads over them through a mask now, on a canvas of their own.
int maskedChameleons() {
    const ShooterGame* field = ShooterScene::getShooterGame();
    if (!field) return 0;
    return static_cast<int>(std::ranges::count_if(field->getBalls(), [](BallItem* ball) {
        return dynamic_cast<BallChameleon*>(ball) && std::ranges::any_of(ball->getChildren(), [](Node* child) {
                   return dynamic_cast<RenderTexture*>(child) != nullptr;
               });
    }));
}

bool anyChanging() {
    const ShooterGame* field = ShooterScene::getShooterGame();
    return field && std::ranges::any_of(field->getBalls(), [](BallItem* ball) {
               const auto* chameleon = dynamic_cast<BallChameleon*>(ball);
               return chameleon && chameleon->isChanging();
           });
}

/// Only the frames in which masks spread are timed; between them the game shoots until the next change, and draws
/// the 0.4 s that a change waits before its mask.
void chameleonReveal(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    level().openChameleons(count);
    int most = 0;
    int drawCalls = 0;
    for (auto _ : state) {
        while (maskedChameleons() == 0) {
            if (anyChanging()) {
                drawFrame();
            } else if (!level().shoot()) {
                level().openChameleons(count);
            }
        }
        most = std::max(most, maskedChameleons());
        const auto start = std::chrono::steady_clock::now();
        drawFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        drawCalls = std::max(drawCalls, director().getRenderer().getDrawCalls());
    }
    state.counters["masked"] = most;
    state.counters["drawCalls"] = static_cast<double>(drawCalls);
}

}  // namespace

BENCHMARK(plainLevel)->Name("Level/Plain")->Unit(benchmark::kMillisecond);
BENCHMARK(levelWithTutorial)->Name("Level/WithTutorial")->Unit(benchmark::kMillisecond);
BENCHMARK(chameleonReveal)
    ->Name("Level/ChameleonReveal")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (const int count : kChameleonCounts) bench->Arg(count);
    });
