// Score, stars, goal, shots and combos: what the HUD makes of the field's events.
#include "data/AudioData.h"
#include "data/GameData.h"
#include "game/events/ComboData.h"
#include "quests/QuestController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/AnimatedSprite3D.h"
#include "shooter/scene/LoadingProgressTo.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr int kStars = 3;
constexpr int kBarrels = 5;
constexpr float kBarSeconds = 0.2f;
constexpr float kStarPop = 1.5f;
// Just before the flying star arrives.
constexpr float kStarLightsAfter = 2.9f;

constexpr int kLowShots = 5;
constexpr int kLowShotsPulseTag = 1;
constexpr int kLowShotsTutorialStep = 3;

constexpr int kFirstComboShown = 3;
constexpr float kDoubleScoreSplashSeconds = 3;
constexpr float kStraightUp = 90;

float scorePercent(int score, int threeStars) {
    // The product is widened to 64 bits because a score above 21,474,836 times 100 does not fit in
    // 32. The division drops fractions: 1250 of 3000 gives 41. The result can pass 100, and a
    // limit of 0 gives an empty bar instead of a division by zero.
    return threeStars > 0 ? static_cast<float>(int64_t{score} * 100 / threeStars) : 0;
}

}  // namespace

void ShooterScene::onGameEvent(const GameProgressInfo& info) {
    const LevelData& level = levelData();
    view.scoreLabel->setString(std::to_string(info.score));
    // The limits are tested separately, so one big shot that passes several of them sends off a
    // star for each.
    if (info.score >= level.star3) showProgressStar(3);
    if (info.score >= level.star2) showProgressStar(2);
    if (info.score >= level.star1) showProgressStar(1);

    // Stops the fill that may still be running, so that two of them do not pull the bar to
    // different values.
    view.progressBar->stopAllActions();
    view.progressBar->runAction(LoadingProgressTo::create(kBarSeconds, scorePercent(info.score, level.star3)));
    if (level.mode != LevelMode::Boss) {
        // Progress is capped at the goal: 7 of 5 shows as 5/5. In boss levels the label is written
        // by onBallLostRoot and the restart.
        view.progressLabel->setString(format("%i/%i", std::min(info.goalProgress, level.condition), level.condition));
    }
    onEmitterUpdateCount(info.shotsLeft);
    updateLowShotsWarning(info);
    updateBonusStates(info.shotsLeft);
}

void ShooterScene::updateLowShotsWarning(const GameProgressInfo& info) {
    Node* counter = view.stackCounter;
    const bool low = info.shotsLeft <= kLowShots && info.goalProgress < levelData().condition;
    // With the pulse already running there is nothing to do, so the sound and the lesson come once
    // per warning and not with each event.
    if (low && counter->getActionByTag(kLowShotsPulseTag)) return;

    // The pulse scales and tints relative to the current look, so the counter must be white and at
    // scale 1 before it starts again. The same reset ends the warning when extra shots arrive or
    // the goal is met.
    counter->stopAllActions();
    counter->setColor(kWhite);
    counter->setScale(1);
    if (!low) return;

    Action* swellToRed = act::spawn(act::scaleBy(0.4f, 1.7f), act::tintBy(0.4f, 0, -255, -255));
    counter->runAction(act::forever(act::thereAndBack(swellToRed)), kLowShotsPulseTag);
    AudioData::playSnd("LessThan5Bubbles");
    TutorialController::getInstance()->showOnHolder(view.backHolder, kLowShotsTutorialStep);
}

Node* ShooterScene::progressStar(int number) const {
    return view.progressBar->require(format("progress_delimetr_%i/star", number));
}

// Called with every score event past the limit. The first call sends the flying star and leaves
// the star on the bar waiting with a running action, which makes later calls return until it is
// lit. After that, the third star pops at further events and the first two stay still.
void ShooterScene::showProgressStar(int number) {
    Node* star = progressStar(number);
    if (star->getNumberOfRunningActions() > 0) return;
    if (!star->isVisible()) {
        showStarFlight(number, star->getWorldPosition());
        star->runAction(
            act::sequence(act::delay(kStarLightsAfter), act::show(), act::thereAndBack(act::scaleBy(0.5f, kStarPop))));
    } else if (number == kStars) {
        star->runAction(act::thereAndBack(act::scaleBy(0.15f, kStarPop)));
    }
}

void ShooterScene::hideProgressStars() {
    for (int number = 1; number <= kStars; ++number) {
        Node* star = progressStar(number);
        // A star may still be waiting for its flight to end. Without the stop it would light up in
        // the next attempt.
        star->stopAllActions();
        star->setVisible(false);
        star->setScale(1);
    }
}

// Unlike onEmitterUpdateCount, this also hides the emitter at 0 shots; onEmitterShow is what
// brings it back.
void ShooterScene::onEmitterUpdate(int shots) {
    onEmitterUpdateCount(shots);
    if (shots <= 0) view.mainContainer->require("emitter")->setVisible(false);
}

void ShooterScene::onEmitterUpdateCount(int shots) { view.stackCounter->setString(std::to_string(shots)); }

void ShooterScene::onEmitterShow() { view.mainContainer->require("emitter")->setVisible(true); }

// The angle is measured so that 90 points straight up and leaves the gun unturned; 60 turns it by
// 30 degrees.
void ShooterScene::onEmitterMove(float angle) { view.gunHolder->setRotation(kStraightUp - angle); }

void ShooterScene::onEmitterShoot() {
    QuestController::getInstance()->UpdateQuest(QuestType::Shots, {.count = 1});
    view.miu->play("fire", "idle");
    showShotEffects();
    TutorialController::getInstance()->obtainShot();
}

// Looks like a shot but is not counted as one: neither the quest nor the tutorial hears of it.
void ShooterScene::onEmitterFakeShoot(float angle) {
    onEmitterMove(angle);
    showShotEffects();
}

void ShooterScene::showShotEffects() {
    if (ENGINE_CHECK(view.shotParticle)) view.shotParticle->resetSystem();
    view.gunTimeline->gotoFrameAndPlay(0, false);
}

void ShooterScene::onBallSwap() {
    view.laska->play("change", "idle");
    AudioData::playSnd("Martha_meow");
    // The swap can change which bullets are found, so the slots' pictures are refreshed. The 0
    // keeps the shots hint as it is.
    updateBonusStates(0);
}

void ShooterScene::onSuccessShot() { game->addSuccessfulShot(); }

void ShooterScene::calculateLeftOverBalls() {
    if (!game) return;
    leftOverBallsLastLine = game->getLeftOverBallsLastLine();
    leftOverLines = game->getLeftOvertLines();
}

void ShooterScene::onComboUpdate(int step) {
    const GameData* config = GameData::getInstance();
    // The double score begins one step for each entry in comboSteps. With five entries the counter
    // shows steps 3 and 4, and step 5 brings the message and the splash.
    const int doubleScoreStep = static_cast<int>(config->comboSteps.size());
    view.comboLabel->setString(format("combo: %i", step));
    if (step >= kFirstComboShown && step < doubleScoreStep) {
        view.comboCounter->require<ui::Text>("combo_counter/label_count")->setString(std::to_string(step));
        if (!view.comboTimeline->isPlaying()) view.comboTimeline->gotoFrameAndPlay(0, false);
    }
    // An exact match, so the celebration plays when the step is reached and not again as the combo
    // grows beyond it.
    if (step == doubleScoreStep) {
        showWowMessage("res/wowhints/DoubleScore.png", true, {});
        showBackSplash(kDoubleScoreSplashSeconds);
        AudioData::playSnd("TreasuresDoubleScore");
    }
    updateBarrelMarkers();
    // The wave follows the step held in the game data, not the argument, and goes off once that
    // falls below the limit.
    showDoubleScoreWave(config->comboStep >= doubleScoreStep);
}

void ShooterScene::updateBarrelMarkers() {
    const Node* markers = view.mainContainer->require("scoreMarkers");
    for (int barrel = 1; barrel <= kBarrels; ++barrel) {
        const int points = GameData::getInstance()->getBarrelPoints(barrel);
        markers->require<ui::Text>(format("score%i", barrel))->setString(std::to_string(points));
    }
}

void ShooterScene::onComboEventShow() {
    const ComboData* combo = game->getComboData();
    if (!combo) return;
    view.comboEventCounter->require<ui::Text>("combo_event/label_count")->setString(std::to_string(combo->getCount()));
    onShowCombo();
}

// Until the player has seen the combo event's tutorial, aiming waits for the counter, at whose end it may start.
void ShooterScene::onShowCombo() {
    constexpr auto kClip = "show_combo";
    view.comboEventCounter->setVisible(true);
    Timeline* timeline = view.comboEventTimeline;
    // A clip in progress is left to finish with the callback it was started with; the new count
    // has already been written by the caller.
    if (timeline->isPlaying()) return;
    if (TutorialManager::getInstance()->isTutorHasShowed("combo_event_tutor")) {
        // Clears the callback that an earlier showing may have left, so the tutorial is not
        // notified again.
        timeline->setClipEndCallback(kClip, nullptr);
    } else {
        // Held until onAnimCompleteComboEvent releases it, so the callback has to be set before
        // the clip plays, or aiming would go on waiting.
        game->setComboEventAnimate(true);
        timeline->setClipEndCallback(kClip, [this] { onAnimCompleteComboEvent(); });
    }
    timeline->play(kClip, false);
}

void ShooterScene::onAnimCompleteComboEvent() {
    // The tutorial is told first, so it can react before aiming is released.
    TutorialManager::getInstance()->onTutorNotify(TNComboEventIncrement{});
    game->setComboEventAnimate(false);
}
