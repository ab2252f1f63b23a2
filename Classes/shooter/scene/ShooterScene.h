#pragma once

#include <string>
#include <vector>

#include "app/BaseGameScene.h"
#include "game/base/ResourceTypes.h"
#include "shooter/ShooterEvents.h"
#include "shooter/boosters/Boosters.h"
#include "shooter/scene/LevelView.h"

class BallItem;
class GameScene;
class LevelSave;
class PiranhaAquarium;
class ShooterGame;
struct PiranhaDesc;

/// The scene in which levels are played: the ship around the field, the HUD, and the road from brief to result.
///
/// It is made on the first level and kept. `show` builds the view and a field, `hide` drops both, so between levels
/// `getShooterGame()` is null. The field never calls the scene: it sends the events of ShooterEvents.h.
/// The class is spread over one source file a topic, in the order of the private sections below.
class ShooterScene final : public BaseGameScene {
public:
    static GameScene* createScene();
    static ShooterScene* create();
    /// Null before the first level.
    static ShooterScene* getSceneInstance();
    /// Null outside a level.
    static ShooterGame* getShooterGame();
    /// Starts decoding the level's sheets, for a switch to it that has begun.
    static void decodeSheetsAhead();

    void show() override;
    void hide() override;
    void returnTouch() override;
    void onShowPopUp(bool darken) override;
    void onClosePopUp() override;
    void onDataUpdate() override;
    void menu() override;
    void quite(engine::Node* sender) override;

    /// A child of the field area, by name.
    engine::Node* getSceneElement(const std::string& name) const;
    /// A live boss is drawn in 3D and would show through whatever covers it.
    void setVisibleBoss(bool visible);
    void setPlayAnimationCharacters(const std::string& name, bool loop);

    // Before an attempt.
    void prepareLevel(int level);
    void setBoosters(const std::vector<BOOSTERS>& boosters);
    /// With `use`, spends a piranha and arms it; without, `available` decides whether its button offers one.
    void setBoosterPiranha(bool available, bool use);
    /// The boosters that the next restart takes along, as a mask of `boosterBit` values.
    void setNextAttemptBoosters(unsigned mask) { nextAttemptBoosters = mask; }
    void gameRestart();
    /// Switches the field on, as soon as no popup is left: one may have come up behind the brief or the intro. The
    /// shot hint is offered with it, unless the caller offers it later, once a lesson may have started.
    void startPlay(bool offerHint = true);

    // During it.
    void updateBonusPanel();
    /// `slot` counts from 1, like the buttons.
    void showBuyBonus(int slot);
    void fakeClickOnPiranha() { piranha(); }
    /// Null before the first level.
    PiranhaAquarium* getPiranhaAquarium() const { return view.aquarium.get(); }
    void callBallSwap();
    bool isTutorSkippedOnCurrentLevel() const;

    // After it.
    /// The player has given up and paid for it: however the field ends now, or has ended meanwhile, is of no account.
    void abandonAttempt();
    void showFailPopUp();
    /// Whether the reward popup has opened to show the gift that this win credited; if not, the caller goes on to the
    /// map.
    bool showLevelReward();
    /// The player plays on, so the level will end once more.
    void clearResultHandled() { resultHandled = false; }
    void calculateLeftOverBalls();

    int getFailCount() const { return failCount; }
    void incFailCount() { ++failCount; }
    int getPlayOnCount() const { return playOnCount; }
    bool isWinGuaranteeUsed() const { return winGuaranteeUsed; }
    void setWinGuaranteeUsed() { winGuaranteeUsed = true; }
    int64_t getLevelStartTime() const { return levelStartTime; }
    int getLeftOverBallsLastLine() const { return leftOverBallsLastLine; }
    int getLeftOverLines() const { return leftOverLines; }

private:
    static constexpr auto kStartPlayTimer = "start_play";

    // Life, buttons, events and touches
    void init();
    void onEnter() override;
    void onExit() override;
    void registerFunctions() override;
    void addCustomEventListeners() override;
    std::string getActMenuPath() const override;
    /// Both call the handler only while a level is shown.
    void listenInLevel(const char* name, void (ShooterScene::*handler)());
    template <class Argument>
    void listenInLevel(const char* name, void (ShooterScene::*handler)(Argument));
    void onCheckVisibleBoss();
    void notifyLevelCompleteAd();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    const LevelData& levelData() const;

    // View
    void findViewNodes();
    void fitViewToScreen();
    void initBackgrounds();
    void initComboCounters();
    void publishFieldMetrics();
    void initSpriteCashe();
    void initCharacters();
    bool loadTimeJson(const std::string& file);
    static void parseTiming(AnimatedSprite3D* sprite, const engine::Json& moves);

    // Level file
    void applyLevelBonuses(LevelData& data);
    void showLevelBackground(int level);
    void showLevelStartHud();

    // HUD
    void onGameEvent(const GameProgressInfo& info);
    void updateLowShotsWarning(const GameProgressInfo& info);
    void showProgressStar(int number);
    void hideProgressStars();
    engine::Node* progressStar(int number) const;
    void onEmitterUpdate(int shots);
    void onEmitterUpdateCount(int shots);
    void onEmitterShow();
    void onEmitterMove(float angle);
    void onEmitterShoot();
    void onEmitterFakeShoot(float angle);
    void showShotEffects();
    void onBallSwap();
    void onSuccessShot();
    void onComboUpdate(int step);
    void updateBarrelMarkers();
    void onComboEventShow();
    void onShowCombo();
    void onAnimCompleteComboEvent();

    // Effects
    void showDoubleScoreWave(bool on);
    void initSplashEffect(float scale);
    void showBackSplash(float duration);
    void stopSplashEffect();
    void onBallsStartFalling(int count);
    void showWowMessage(const std::string& picture, bool withGlow, engine::Vec2 relative);
    void showStarFlight(int number, engine::Vec2 target);
    void onBallLostRoot(BallItem& ball);

    // Bonuses and boosters. Slots count from 0 here.
    void showBonusAvailability(const LevelData& data);
    void updateBonusStates(int shotsLeft);
    void showBonusStock(int slot);
    void updateBonusHint(int shotsLeft);
    engine::ui::Button* bonusButton(int slot) const;
    void chargeBonusShot(int slot);
    void bonus3();
    void startBonusTutorial(int slot);
    void animateBonusTutorial(engine::Node* node);
    void stopBonusTutorial(int slot);
    void initPiranha();
    void piranha();
    void offerPiranha();
    void onPiranhaUpdate(const PiranhaDesc& state);
    void onPiranhaReset(const PiranhaDesc& state);
    void showAquarium(bool shown);
    void logUseBooster(GameResourceType booster, const char* place = "shooter_scene") const;

    // Recolour dialog
    void showRecolorDialog(bool open);
    void updateRecolorDialog();
    void recolorDialogSelectionUpdate(COLOR_BALLS paint);
    void pickRecolorTarget(engine::Vec2 location);
    void applyBonus();
    void cancelBonus();

    // Flow
    static LevelSave* levelRecord(int level);
    void logStartLevel(int level);
    void showBrief();
    void createIntroPopup();
    void proceedTutorial(bool wait);
    void beginAttempt();
    void startLevelTimer(float seconds);
    void stopLevelTimer();
    void updateLevelTimer(float dt);
    void perfomGameRestart();
    void applyNextAttemptBoosters();
    void replay(engine::Node* sender);

    // Result
    void onGameCompleteEffect(const GameProgressInfo& info);
    void onGameResult(const GameProgressInfo& info);
    void onLevelWon(const GameProgressInfo& info);
    void onLevelLost(const GameProgressInfo& info);
    void showDeBrief(bool win);

    LevelView view;
    engine::RefPtr<ShooterGame> game;
    engine::Json timingDoc;
    engine::Listener touchListener;
    std::vector<int> doubleScoreSounds;

    engine::WeakPtr<BallItem> recolourTarget;
    COLOR_BALLS recolourPaint = COLOR_NONE;

    int failCount = 0;    // lives lost since the scene was entered
    int playOnCount = 0;  // offers of more bubbles in this attempt
    unsigned nextAttemptBoosters = 0;
    int64_t levelStartTime = 0;
    float levelTimeLeft = 0;
    int leftOverBallsLastLine = 0;
    int leftOverLines = 0;
    bool firstPlay = false;
    bool resultHandled = false;
    bool giftCredited = false;  // by this attempt's win, and not yet shown
    bool winGuaranteeUsed = false;
    bool tutorialTouch = false;  // the finger came down during a scripted step
};
