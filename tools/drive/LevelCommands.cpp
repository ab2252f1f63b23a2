#include "tools/drive/LevelCommands.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "map/ComicsController.h"
#include "shooter/balls/BallChameleon.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tools/drive/bot/Bot.h"
#include "tools/drive/soak/Soak.h"
#include "tutorial/MapFeatureTutors.h"
#include "tutorial/ShotTutors.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

// How far from the cannon a thumb comes down. On a boss level it also sets how hard a shot turns the field.
constexpr float kThumbDistance = 300;
// A field that turns by itself brings better shots round to whoever waits.
constexpr int kMostWaits = 8;
constexpr float kWait = 0.4f;
// Degrees.
constexpr float kAimError = 2;

ShooterGame& requireField() {
    if (ShooterGame* game = runningField()) return *game;
    throw DriveError("no level runs");
}

/// Whether what a player sees now is what a shot will meet.
bool isSettled(const ShooterGame& game) {
    if (game.getBallHolder()->isScrolling() || game.getSpin() != game.getLevelData().rotation) return false;
    return std::ranges::none_of(game.getBalls(), [](const BallItem* ball) {
        return ball->getType() == BALL_CHAMELEON && dynamic_cast<const BallChameleon&>(*ball).isChanging();
    });
}

bool isReady() {
    const ShooterGame* game = runningField();
    return game && game->isRunning() && game->isGamePhysicActive() && game->canShoot() && WindowController::isEmpty() &&
           isSettled(*game);
}

/// False when the level has ended instead.
bool awaitNextShot(Driver& driver) {
    driver.until("the next shot", [] { return requireField().isGameComplete() || isReady(); });
    return !requireField().isGameComplete();
}

bool isAtRest(const Window* popup) { return popup->isShown() && popup->isShowDone() && !popup->isHiding(); }

bool isResultShown() {
    constexpr std::array kResults{"level_complete_pop", "level_complete_with_pearls_pop", "level_fail_pop",
                                  "more_bubbles_pop"};
    return std::ranges::any_of(kResults, [](const char* id) {
        const Window* popup = WindowController::getWindow(id);
        return popup && isAtRest(popup);
    });
}

/// Closes whatever is open until a scene stands by itself. The map's entry brings the daily bonus back for as long as
/// it is due, and closing it at once takes nothing: it is taken as a player takes it, and its flight is seen out.
void clearTheWay(Driver& driver) {
    driver.until("a scene without popups", [] {
        if (isComicPlaying()) ComicsController::getInstance()->skipChapter();
        const BaseGameScene* layer = GameController::getCurrentLayer();
        if (!layer || !layer->isRunning()) return false;
        Window* bonus = WindowController::getWindow("daily_bonus_pop");
        if (bonus && bonus->isShown() && PlayerData::getInstance()->isDailyBonusActive()) {
            if (isAtRest(bonus)) bonus->animationHide();
            return false;
        }
        WindowController::closeAll();
        return WindowController::isEmpty() && !isComicPlaying() && GameController::getCurrentLayer();
    });
}

void tapThroughToFirstShot(Driver& driver) {
    driver.until("the first shot", [&driver] {
        if (isComicPlaying()) ComicsController::getInstance()->skipChapter();
        const Window* intro = WindowController::getWindow("popup_level_intro");
        const auto& listed = WindowController::getWindows();
        const auto front =
            std::find_if(listed.rbegin(), listed.rend(), [](const Window* each) { return each->isShown(); });
        // A notice that came on the way, such as a connect's result, sorts above the level's own popups and takes
        // their taps, also where the level has no intro.
        const int own = intro ? intro->priority : Window::kOrdinaryPriority;
        if (front != listed.rend() && (*front)->priority > own && !(*front)->isHiding()) {
            driver.back();
        } else if (intro && isAtRest(intro)) {
            driver.tap(*intro->require("Button_closePopUp"));
        }
        return isReady();
    });
}

/// The words of the inventory for the boosters that a player can take along.
std::optional<BOOSTERS> boosterNamed(const std::string& word) {
    constexpr std::array<std::pair<const char*, BOOSTERS>, BOOSTER_COUNT> kNames{
        {{"booster_balls", BOOSTER_BALLS},
         {"booster_bomb", BOOSTER_BOMB},
         {"booster_tornado", BOOSTER_TORNADO},
         {"booster_piranha", BOOSTER_PIRANHA},
         {"booster_thirdball", BOOSTER_THIRD_BALL},
         {"booster_aim", BOOSTER_AIM}}};
    for (const auto& [name, booster] : kNames) {
        if (word == name) return booster;
    }
    return std::nullopt;
}

/// `level N [PREFIX] [BOOSTER]...`: the boosters are taken along as if chosen before the level, and paid for.
void openLevel(Driver& driver, const Arguments& arguments) {
    driver.until("the game to start", PlayerData::isInit);
    const int number = arguments.integer(0);
    std::string mapPrefix;
    std::vector<BOOSTERS> boosters;
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (const auto booster = boosterNamed(arguments.word(i))) {
            boosters.push_back(*booster);
        } else {
            mapPrefix = arguments.word(i);
        }
    }
    // The very first launch opens level 1 by itself, and that must not count as an attempt at it.
    UserProfileSave* profile = UserProfileSave::getInstance();
    const bool opensByItself = !profile->first_launch && number == 1 && mapPrefix.empty() && boosters.empty();
    if (!opensByItself) {
        if (!profile->first_launch) profile->setFirstLaunch(true);
        const RefPtr params = ShooterSceneLoadingParams::create();
        params->level = number;
        params->piranhaChosen = std::erase(boosters, BOOSTER_PIRANHA) > 0;
        params->piranhaAvailable = params->piranhaChosen;
        params->boosters = boosters;
        switchToLevel(driver, *params, mapPrefix);
    }
    tapThroughToFirstShot(driver);
}

// No step passes between press and release, so that a turning field is where the aim expects it.
bool fire(Driver& driver, float degrees) {
    const ShooterGame& game = requireField();
    const int firedBefore = game.getShotsFired();
    const Vec2 thumb = thumbFor(game, degrees);
    input().touchBegan(thumb);
    input().touchEnded(thumb);
    driver.step();
    return game.getShotsFired() > firedBefore;
}

/// The cannon refuses an aim whose first dot lies on a bubble, so one near the muzzle has to be aimed around.
void fireAsNearAsPossible(Driver& driver, float degrees) {
    constexpr float kFlattest = 2 * ShooterGame::kFlattestAim;
    for (float offset = 0; offset < 90; ++offset) {
        for (const float angle : {degrees + offset, degrees - offset}) {
            if (!isReady() || fire(driver, std::clamp(angle, kFlattest, 180 - kFlattest))) return;
        }
    }
    throw DriveError("the cannon fires in no direction");
}

bot::Plan planShot(Driver& driver, int places, std::minstd_rand& chance) {
    const ShooterGame& game = requireField();
    bot::Plan plan = bot::choose(game, places, chance);
    for (int waits = 0; game.getSpin() != 0 && !plan.clearsBubbles && waits < kMostWaits; ++waits) {
        driver.wait(kWait);
        plan = bot::choose(game, places, chance);
    }
    return plan;
}

/// Does what a tutorial on show asks, as a player would: taps the pointer, closes the screen once it lets itself be
/// closed, swaps where it says. True when it asks for a shot along its line, which `degrees` then holds.
bool followTutorial(Driver& driver, float& degrees) {
    if (TutorialController::getInstance()->isActive()) {
        if (Node* pointer = Driver::findNode("step_focus/tap_area"); pointer && pointer->isVisibleInTree()) {
            driver.tap(pointer->convertToWorldSpace(pointer->getContentSize().center()));
            // A bonus that has none in stock offers itself for sale, which the bot declines.
            driver.wait(1);
            if (!WindowController::isEmpty()) driver.back();
        }
    }
    TutorialBase* tutor = TutorialManager::getInstance()->getCurrentTutor();
    if (const auto* aiming = dynamic_cast<AimingTutor*>(tutor)) {
        degrees = aiming->getAimAngle();
        return true;
    }
    if (const auto* knot = dynamic_cast<KnotTutor*>(tutor); knot && knot->isKnotShown()) {
        driver.wait(KnotTutor::kCloseDelay);
        driver.tap(director().getVisibleSize().center());
    } else if (dynamic_cast<BallSwapTutor*>(tutor)) {
        if (Node* swap = Driver::findNode("touch_panel")) driver.tap(swap->getWorldPosition());
    }
    return false;
}

void playOneShot(Driver& driver, float aimError, std::minstd_rand& chance) {
    const ShooterGame& game = requireField();
    if (float taught = 0; followTutorial(driver, taught)) {
        fire(driver, taught);
        return;
    }
    if (!isReady()) return;
    bot::Plan plan = planShot(driver, std::min(game.getPlaceCount(), game.getShotsLeft()), chance);
    for (int swaps = plan.place; swaps > 0; --swaps) {
        driver.tap(game.getCannonPlace(1)->getWorldPosition());
        if (!awaitNextShot(driver)) return;
    }
    if (plan.place > 0 && game.getSpin() != 0) plan = planShot(driver, 1, chance);
    fireAsNearAsPossible(driver, plan.degrees + aimError);
}

/// The combo event's screen stands over the level with the event's explanation open, which a player reads and closes.
Window* comboExplanation() {
    if (!dynamic_cast<ComboEventTutor*>(TutorialManager::getInstance()->getCurrentTutor())) return nullptr;
    Window* popup = WindowController::getWindow("info_combo");
    return popup && isAtRest(popup) ? popup : nullptr;
}

/// As `awaitNextShot`, closing the combo event's explanation on the way.
bool awaitNextShotReading(Driver& driver) {
    driver.until("the next shot", [] { return requireField().isGameComplete() || isReady() || comboExplanation(); });
    if (Window* popup = comboExplanation()) {
        driver.tap(*popup->require("Button_closePopUp"));
        return awaitNextShotReading(driver);
    }
    return !requireField().isGameComplete();
}

/// Plays until a result shows, or once `shotLimit` shots (when given) are fired, at once after the last.
Json autoplay(Driver& driver, float largestAimError, std::optional<int> shotLimit) {
    std::minstd_rand hand(driver.getOptions().seed + static_cast<uint32_t>(director().getTotalFrames()));
    std::uniform_real_distribution<float> tremor(-largestAimError / 2, largestAimError / 2);
    const ShooterGame& game = requireField();
    const int firedBefore = game.getShotsFired();
    const auto limitReached = [&] { return shotLimit && game.getShotsFired() - firedBefore >= *shotLimit; };
    while (!limitReached() && awaitNextShotReading(driver)) playOneShot(driver, tremor(hand) + tremor(hand), hand);
    if (!limitReached()) driver.until("the result", isResultShown);
    return Json::object({{"won", game.isGameWinResult()},
                         {"score", game.getScore()},
                         {"shotsLeft", game.getShotsLeftAtEnd()},
                         {"shotsFired", game.getShotsFired()},
                         {"goal", game.getGoalProgress()}});
}

Json describeBall(const BallItem* ball) {
    if (!ball) return {};
    return Json::object(
        {{"kind", static_cast<int>(ball->getType())}, {"color", static_cast<int>(ball->getBallColor())}});
}

/// What a cell holds in each layer.
Json cellState(const Arguments& arguments) {
    const ShooterGame& game = requireField();
    const Cell cell{arguments.integer(0), arguments.integer(1)};
    return Json::object({{"main", describeBall(game.getBallFromField(cell, BallItem::kMainLayer))},
                         {"upper", describeBall(game.getBallFromField(cell, BallItem::kUpperLayer))}});
}

/// How many bubbles of each kind the field holds, by kind number; kinds that are not there are left out.
Json kindCounts() {
    const ShooterGame& game = requireField();
    std::map<int, int> counts;
    for (const int layer : {BallItem::kMainLayer, BallItem::kUpperLayer}) {
        for (const BallItem* ball : game.getBalls(layer)) ++counts[static_cast<int>(ball->getType())];
    }
    Json kinds = Json::object();
    for (const auto& [kind, count] : counts) kinds.set(std::to_string(kind), count);
    return Json::object({{"kinds", kinds}});
}

}  // namespace

void addLevelCommands(Commands& commands, Driver& driver) {
    commands.addQuery("cell", [](const Arguments& a) { return cellState(a); });
    commands.addQuery("kinds", [](const Arguments&) { return kindCounts(); });
    commands.addOrder("level", [&driver](const Arguments& a) { openLevel(driver, a); });
    commands.addOrder("shoot", [&driver](const Arguments& a) {
        const auto degrees = static_cast<float>(a.number(0));
        if (!awaitNextShot(driver)) throw DriveError("the level has ended");
        if (!fire(driver, degrees)) throw DriveError(format("the cannon does not fire at %g degrees", degrees));
        awaitNextShot(driver);
    });
    commands.addQuery("soak", [&driver](const Arguments& a) { return Soak(driver).play(a.integer(0)); });
    commands.addQuery("autoplay", [&driver](const Arguments& a) {
        const float aimError = a.size() > 0 ? static_cast<float>(std::abs(a.number(0))) : kAimError;
        return autoplay(driver, aimError, a.size() > 1 ? std::optional(a.integer(1)) : std::nullopt);
    });
}

ShooterGame* runningField() {
    return GameController::isSceneReady(SCENE_TYPE::LEVEL) ? ShooterScene::getShooterGame() : nullptr;
}

bool isComicPlaying() { return PlayerData::isInit() && ComicsController::getInstance()->isPlaying(); }

void switchToLevel(Driver& driver, ShooterSceneLoadingParams& params, const std::string& mapPrefix) {
    clearTheWay(driver);
    GameController* controller = GameController::getInstance();
    if (GameController::isCurrent(SCENE_TYPE::LEVEL)) {
        controller->activateScene(SCENE_TYPE::MAIN_MENU, false);
        clearTheWay(driver);
    }
    controller->mapPrefix = mapPrefix;
    controller->activateScene(SCENE_TYPE::LEVEL, false, &params);
}

Vec2 thumbFor(const ShooterGame& game, float degrees) {
    return game.convertToWorldSpace(game.getCannonPos() + Vec2::forAngle(toRadians(degrees)) * kThumbDistance);
}

void untilReady(Driver& driver) { driver.until("the level to take a shot", isReady); }

Json levelState() {
    const ShooterGame* game = runningField();
    if (!game) return {};
    Json cannon = Json::array();
    for (int place = 0; place < std::min(game->getPlaceCount(), game->getShotsLeft()); ++place) {
        const BulletData shot = game->getBulletByIndex(place);
        cannon.push(static_cast<int>(shot.isBonus() ? COLOR_NONE : shot.color));
    }
    Json bubbles = Json::array();
    for (const int layer : {BallItem::kMainLayer, BallItem::kUpperLayer}) {
        for (const BallItem* ball : game->getBalls(layer)) {
            bubbles.push(Json::array({ball->getGridPos().col, ball->getGridPos().row, static_cast<int>(ball->getType()),
                                      static_cast<int>(ball->getBallColor())}));
        }
    }
    return Json::object({{"number", game->getLevelData().number},
                         {"score", game->getScore()},
                         {"shotsLeft", game->getShotsLeft()},
                         {"goal", game->getGoalProgress()},
                         {"ready", isReady()},
                         {"cannon", cannon},
                         {"bubbles", bubbles}});
}
