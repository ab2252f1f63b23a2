// The way into an attempt and out of it again: brief, comics, intro, timer, restart and quitting.
#include "Window/LessonWindows.h"
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "map/ComicsController.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/AnimatedSprite3D.h"
#include "shooter/scene/ShooterScene.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {

constexpr auto kLevelTimer = "level_timer";
constexpr float kRestartDelay = 0.05f;

struct ModeLook {
    const char* brief;
    const char* music;
};

// Any mode other than Classic and Rescue gets the boss look, so a new mode needs its own line
// here.
constexpr ModeLook lookOf(LevelMode mode) {
    if (mode == LevelMode::Classic) return {"brief_clear_top", "clear_mode_amb"};
    if (mode == LevelMode::Rescue) return {"brief_save_kittens", "save_mode_amb"};
    return {"brief_kill_boss", "boss_mode_amb"};
}

}  // namespace

LevelSave* ShooterScene::levelRecord(int level) {
    // The record is looked up with the current map's prefix as well as the number, so the result
    // depends on which map is active.
    return PlayerData::getInstance()->getLevel(level, GameController::getInstance()->mapPrefix);
}

void ShooterScene::logStartLevel(int level) {
    SocialManager* social = SocialManager::getInstance();
    social->AnalyticsReportLevelStart(level);

    const SocialManager::EventParams common{
        {"level", PlayerInventory::GetLevelNameForAnalytics(level)},
        {"easy", levelData().easy ? "true" : "false"},
        {"install_time", format("%.0f", std::trunc(UserProfileSave::getInstance()->install_time))},
    };
    // A copy, so that action_time goes out with this event and not with the first-play one below.
    SocialManager::EventParams timed = common;
    timed["action_time"] = std::to_string(Environment::get().now());
    social->logEventWithMapParam("PlayLevel", timed, "all");

    LevelSave* record = levelRecord(level);
    // The saved flag means that the level has been started before, and the member holds the
    // opposite. It must be read before setFirstPlay, or no start would count as the first.
    firstPlay = !record->first_play;
    if (firstPlay) {
        record->setFirstPlay(true);
        social->logEventWithMapParam("Unic_playlevel", common, "all");
    }
    clearJson();
}

void ShooterScene::beginAttempt() {
    const LevelData& level = levelData();
    // The old countdown is stopped first, because a level without a timer starts none and would
    // otherwise go on with the previous one.
    stopLevelTimer();
    if (level.mode == LevelMode::Boss && level.timer > 0) startLevelTimer(level.timer);
    AudioData::playMsc(lookOf(level.mode).music);
    view.miu->play("start", "idle");
    view.laska->play("start", "idle");
}

void ShooterScene::showBrief() { WindowController::create(lookOf(levelData().mode).brief); }

// The brief calls this as it closes.
void ShooterScene::returnTouch() {
    BaseGameScene::returnTouch();
    if (!game) return;
    // A chapter below 1 means no comics. Chapter 2 is remembered as "level_comics_2", so levels
    // that share a chapter show it once between them.
    const int chapter = levelData().introComics;
    const std::string seenKey = format("level_comics_%i", chapter);
    if (chapter < 1 || PlayerData::getBoolParam(seenKey, false)) return createIntroPopup();

    ComicsController* comics = ComicsController::getInstance();
    comics->showOnScene(this);
    comics->startComixWithCallback(chapter, [this] { createIntroPopup(); });
    // Stored when the comics start, not when they end, so a player who leaves halfway does not get
    // them again.
    PlayerData::storeBoolParam(seenKey, true);
}

void ShooterScene::createIntroPopup() {
    // This can also be called by the comics when they end, long after the brief closed, so the
    // game is checked again.
    if (!game) return;
    if (WindowLevelIntro::getLayouts().contains(levelData().infoPopup)) {
        WindowController::create("popup_level_intro", false, levelData());
    } else {
        startPlay();
    }
}

void ShooterScene::startPlay(bool offerHint) {
    // While a window is open, play is put off and the timer tries again until none is left. The
    // retry passes no argument, so it uses the default of offerHint and not the value given here.
    if (!WindowController::isEmpty()) return schedule(kStartPlayTimer, {}, [this](float) { startPlay(); });
    // The timer repeats, so without this it would activate the game again and again.
    unschedule(kStartPlayTimer);
    game->activateGameLogic(true);
    if (offerHint) game->activateTipsShot();
}

void ShooterScene::proceedTutorial(bool wait) {
    // Cleared even when the level has no tutorial, which a number of 0 or less means.
    tutorialTouch = false;
    if (levelData().tutorial <= 0) return;
    TutorialController* tutorial = TutorialController::getInstance();
    tutorial->showOnHolder(view.backHolder, levelData().tutorial);
    if (wait) tutorial->waitForStart();
}

bool ShooterScene::isTutorSkippedOnCurrentLevel() const { return game && levelRecord(levelData().number)->info_popup; }

void ShooterScene::startLevelTimer(float seconds) {
    levelTimeLeft = seconds;
    schedule(kLevelTimer, {}, [this](float dt) { updateLevelTimer(dt); });
}

void ShooterScene::stopLevelTimer() { unschedule(kLevelTimer); }

void ShooterScene::updateLevelTimer(float dt) {
    levelTimeLeft -= dt;
    // Fractions are cut off: 125.7 seconds show as 02:05, and 00:00 stands through the last
    // second. Minutes wrap at 60.
    const int seconds = static_cast<int>(levelTimeLeft);
    view.timerLabel->setString(format("%02d:%02d", seconds / 60 % 60, seconds % 60));
    // A game that ended in some other way also stops the countdown here, at the next tick.
    if (levelTimeLeft <= 0 || game->isGameComplete()) {
        stopLevelTimer();
        game->setGameComplete(true);
    }
}

// Popups ask for a restart from inside their own close, which the restart's closing of all popups must not re-enter.
void ShooterScene::gameRestart() {
    scheduleOnce("restart", kRestartDelay, [this] { perfomGameRestart(); });
}

void ShooterScene::perfomGameRestart() {
    if (!game) return;
    PlayerInventory* inventory = PlayerInventory::getInstance();
    // The piranha is disarmed before the lives are checked, so this happens even when the restart
    // ends at the window for filling lives.
    setBoosterPiranha(inventory->getResource(InventoryResourceType::BoosterPiranha)->available, false);
    if (inventory->getResAmount(InventoryResourceType::Lives) < 1) {
        WindowController::create("fill_lives_pop", true);
        return;
    }

    const int level = levelData().number;
    const int lossesForEasier = GameData::getInstance()->getIntParam("looses_for_easiest_game");
    // Reaching the limit is enough: with a limit of 3, the third loss sends the restart through
    // prepareLevel. Below it the level stays as it is and just a new start is logged.
    levelRecord(level)->loose_count >= lossesForEasier ? prepareLevel(level) : logStartLevel(level);

    WindowController::closeAll();
    // The abandoned attempt may have ended while the restart waited, and shut the field to touches.
    WindowController::getModalLayer()->setTouchEnabled(false);
    hideProgressStars();
    game->activateGameLogic(false);
    applyNextAttemptBoosters();
    showRecolorDialog(false);
    // These members describe a single attempt. Left set, they would carry the old outcome into the
    // new one.
    resultHandled = false;
    winGuaranteeUsed = false;
    levelStartTime = Environment::get().now();

    game->resetGame(true);
    game->startGame(false);
    // onEmitterUpdate hides the emitter when the shots run out, so an attempt that follows has to
    // bring it back.
    events().dispatch(shooter_event::kEmitterShow);
    if (game->isBossMode()) view.progressLabel->setString("0/1");
    beginAttempt();
    game->getBoosterBehaviour()->resetPiranha();
}

void ShooterScene::applyNextAttemptBoosters() {
    // Taken and cleared in one step, so the chosen boosters serve one attempt and the next restart
    // finds an empty mask.
    const unsigned mask = std::exchange(nextAttemptBoosters, 0);
    std::vector<BOOSTERS> boosters;
    for (BOOSTERS booster : {BOOSTER_BALLS, BOOSTER_BOMB, BOOSTER_TORNADO, BOOSTER_AIM, BOOSTER_THIRD_BALL}) {
        if (mask & boosterBit(booster)) boosters.push_back(booster);
    }
    setBoosters(boosters);
    // An empty mask leaves the piranha as perfomGameRestart has just set it. With a mask that
    // holds other boosters but no piranha, the piranha is on offer but not armed.
    if (mask != 0) setBoosterPiranha(true, mask & boosterBit(BOOSTER_PIRANHA));
}

void ShooterScene::replay(Node* sender) {
    if (sender) closeGameMenu();
    if (!game->isGameWinResult()) WindowController::create("level_replay_pop");
    AudioData::fadeOut();
}

// Goes back by one step: an open window is closed and nothing more happens. After a win, only a
// call with a sender leads to the map. Before that, the question about quitting appears while
// shots are left; with none left and no win, the call has no effect.
void ShooterScene::quite(Node* sender) {
    if (!WindowController::isEmpty()) return WindowController::closeLastWindow();
    if (!game) return;
    if (sender) closeGameMenu();
    if (game->isGameWinResult()) {
        if (sender) GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true);
    } else if (game->getShotsLeft() > 0) {
        WindowController::create("level_quite_pop");
    }
}
