#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "shooter/ShooterEvents.h"
#include "shooter/balls/BallItem.h"
#include "shooter/field/BallDataStack.h"
#include "shooter/field/BallMatrix.h"
#include "shooter/field/BorderTag.h"
#include "shooter/field/CannonPlaces.h"
#include "shooter/field/ColorCombination.h"
#include "shooter/field/FieldSpin.h"
#include "shooter/field/Flight.h"
#include "shooter/field/HolderSprite.h"
#include "shooter/field/LevelData.h"
#include "shooter/field/ShotHints.h"

class AimLine;
class BallDiamond;
class BallGhost;
class BallIceBlock;
class BallScratchy;
class BallVulture;
class BallVultureNest;
class BoosterBehaviour;
class BossBall;
class ComboData;
class OctopusSprite;
struct GameResourceSet;
enum class GameResourceType;

/// The field of a running level: its bubbles, the cannon below them, the score and the goal.
///
/// Three spaces meet here. *World* points are the scene's. *Screen* points are this node's: walls, cannon and
/// flying or falling bubbles. *Field* points are the ball holder's, which scrolls and spins with the placed bubbles.
/// The class is spread over one source file a topic, in the order of the sections below.
class ShooterGame final : public engine::Node {
public:
    using BallList = std::vector<BallItem*>;
    using ColorCounts = std::array<int, kColorCount>;
    template <typename Kind>
    using KindList = std::vector<engine::RefPtr<Kind>>;

    // Published by the level scene before it creates a field.
    static inline float FIELD_WIDTH = 0;
    static inline float FIELD_SCALE = 1;
    static inline float FIELD_TOP_SCREEN = 0;
    static inline float FIELD_TOP_SCREEN_WORLD = 0;
    static inline float FIELD_BOTTOM_SCREEN = 0;
    /// Where a turning boss field scrapes off what it carries down, a little above the cannon.
    static float lowerLimitY() { return FIELD_BOTTOM_SCREEN * 1.2f; }

    /// The smallest group that bursts.
    static constexpr int kMinGroup = 3;
    static constexpr size_t kAimDots = 14;
    /// The distance from the boss of whichever bubbles are farthest from it.
    static constexpr int kFarthest = -1;
    /// Aims at or beyond this many degrees from the horizontal are too flat to be fired.
    static constexpr float kFlattestAim = 5;

    // ---- Set-up
    /// Builds a field inside the level scene's "main_container".
    static ShooterGame* create(engine::Node* layout);
    explicit ShooterGame(const engine::Node& layout);
    ~ShooterGame() override;

    void initWithLevelData(const LevelData& data);
    void startGame(bool keepFileColors);
    void resetGame(bool isRestart);
    void clear();

    const LevelData& getLevelData() const { return level; }
    void unlockBonus(int slot) { level.bonuses.at(slot) = true; }
    bool isBossMode() const { return level.mode == LevelMode::Boss; }
    HolderSprite* getBallHolder() const { return holder; }
    BossBall* getBoss() const { return boss; }
    BoosterBehaviour* getBoosterBehaviour() const { return boosters; }
    bool isPiranhaEnabled() const;
    /// Whether piranhas are eating right now.
    bool isPiranhaActing() const;
    /// Null unless a combo event counts this level.
    ComboData* getComboData() const { return comboData.get(); }

    // ---- Grid
    flight::Bounds getFlightBounds() const;
    engine::Vec2 screenToFieldPoint(engine::Vec2 point) const;
    /// The centre of a cell in *world* space.
    engine::Vec2 fieldToScreenPoint(Cell cell) const;
    engine::Vec2 getBossScreenPos() const;
    bool isBallOnVisibleField(const BallItem* ball) const;
    bool canBallUseSounds(const BallItem* ball) const;
    bool testScreenPointOnField(engine::Vec2 point, bool oddRowsShort) const;
    bool testFieldPoint(engine::Vec2 point) const;

    BallItem* getBallFromField(Cell cell, int layer = BallItem::kMainLayer) const;
    BallList getBallsFromField(Cell cell) const;
    /// All bubbles of a layer in grid order.
    BallList getBalls(int layer = BallItem::kMainLayer) const;
    bool hasBallOnField(Cell cell) const;
    /// For whoever picked a bubble a while ago: whether it still hangs in the main layer.
    bool holdsBall(const BallItem* ball) const { return !ball->lost && getBallFromField(ball->getGridPos()) == ball; }
    void addBallOnField(BallItem* ball, Cell cell);
    /// Empties the bubble's cell, when it still holds that bubble.
    void clearBallOnField(BallItem* ball);
    void addBall(BallItem* ball);
    void removeBall(BallItem* ball);
    void swapBalls(BallItem* oldBall, BallItem* newBall);
    void clearBall(BallItem* ball);

    int getLeftOvertLines() const;
    int getLeftOverBallsLastLine() const;
    BallItem* getBottomBall() const;
    BallItem* getRandomBallFromField() const;
    int getRandomBallsFromField(BallList& chosen, int count) const;
    /// A target for the boss at that distance or nearer.
    BallItem* getRandomBallFromField(BallItem* from, int distance, bool anyKind);

    // ---- Colours
    const ColorList& getLevelColors() const { return levelColors; }
    /// The colours on the field now, each once.
    const ColorList& getActiveColors() const { return activeColors; }
    COLOR_BALLS getActiveColorRandom(COLOR_BALLS other, bool fromLevelColors) const;
    COLOR_BALLS getActiveBallColorCounts(ColorCounts& counts, COLOR_BALLS excluded) const;
    COLOR_BALLS getRepaintColor(const BallItem* ball) const;
    void repaintCurrentBalls(BallItem* ball, COLOR_BALLS color);
    void analysisCombinations();
    std::vector<ColorCombination*> getCombinations(COLOR_BALLS color);
    void removeBallToCombination(BallItem* ball);

    // ---- Motion
    void updateFieldOffset();
    void activateGameLogic(bool on);
    bool isGamePhysicActive() const { return logicActive; }
    float getSpin() const { return spin.getSpeed(); }
    void setFieldMoveBlocked(bool blocked);

    // ---- Matching
    void checkField();
    void onBallDisplaced(BallItem* ball);
    void addDropBallsToQueue(const BallList& balls, bool fall, const BallItem* cause);
    void removeDropBallsToQueue(BallItem* ball);
    bool dropBallOnCord(Cell cell, bool fall, const BallItem* cause);
    void processDropQueue();
    /// Makes the current shot count as a burst.
    void setKeepCombo(bool keep);
    int getMatchCount() const { return matchCount; }
    /// The bubbles that the current shot has taken off the field.
    int getRemovedCount() const { return removedCount; }
    /// While set, checks leave the multiplier alone.
    void setBonusGuard(bool on) { bonusGuard = on; }
    /// While set, checks do not end the level.
    void setInPlacement(bool on) { inPlacement = on; }
    void setKrakenShot(bool on) { krakenShot = on; }
    void setBossSpawnMark(bool on) { bossSpawnMark = on; }
    bool hasBossSpawnMark() const { return bossSpawnMark; }
    void burnEffect(engine::Vec2 fieldPoint);

    // ---- Falling bubbles
    void obtainFallingBall(BallItem* ball);
    void checkFlyingBall(BallItem* ball, bool standing);
    int getFallingCount() const { return fallingCount; }
    const std::vector<engine::RefPtr<OctopusSprite>>& getOctopuses() const { return octopuses; }

    // ---- Score and result
    void addScalablePoints(int points, engine::Vec2 worldPoint);
    void addMovablePoints(int points, engine::Vec2 worldPoint);
    void checkWin();
    void completeGame();
    bool isGameWinResult() const { return goalProgress >= level.condition; }
    void setGameComplete(bool value);
    /// From the end of the level until shots are added, the goal is granted or the field is reset.
    bool isGameComplete() const { return phase != Phase::Running; }

    int getScore() const { return score; }
    int getGoalProgress() const { return goalProgress; }
    int getBallCount() const { return ballCount; }
    int getShotsLeftAtEnd() const { return shotsLeftAtEnd; }
    int getShotsFired() const;
    int getSuccessfulShots() const { return successfulShots; }
    void addSuccessfulShot() { ++successfulShots; }
    int getBallsInBarrels() const { return ballsInBarrels; }
    int getAdditionalPurchases() const { return additionalPurchases; }
    void addAdditionalPurchase() { ++additionalPurchases; }
    void addSpentResource(GameResourceType type, int count = 1);
    GameResourceSet GetSpentResourcesStats() const;

    // ---- Cannon
    int getShotsLeft() const { return shotsLeft; }
    int getPlaceCount() const { return cannon.getCount(); }
    /// In this node's space.
    engine::Vec2 getCannonPos() const { return cannonPos; }
    /// The layout node that marks a place of the cannon.
    engine::Node* getCannonPlace(int index) const { return cannon.getPlace(index); }
    BallItem* getCannonBall(int index) const { return cannon.getBall(index); }
    BulletData getBulletByIndex(int index) const { return queue.getIndex(index); }
    BulletData findBullet(BALL_TYPE type, COLOR_BALLS color) const { return queue.find(type, color); }
    bool checkBoostetInCannon(int index, BONUS_BALLS kind) const;

    void addBubbles(int count, bool refill);
    void checkStack();
    void chargeBall(BallItem* ball);
    void chargeColorBall(int color);
    void activateThirdBall();
    void onNextTouchScript();
    void chargeBonus(BONUS_BALLS kind);
    void disarmBonuses();
    void showAnimationBullet(BulletData bullet);
    void setAnimatedGhost(bool animating) { ghostAnimating = animating; }

    // ---- Aiming
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    bool onNextTouchBegan(const engine::Touch& touch);
    void onNextTouchEnded(const engine::Touch& touch);
    bool isNextTouch() const { return nextTouch; }
    /// Whether a touch released now would fire.
    bool canShoot() const;
    void activateAim();
    void setShotCooldown(float seconds) { shotCooldown = seconds; }
    BallItem* getFlyingShot() const { return flyingShot.get(); }
    Cell getFlyBallPosition() const;
    /// False once a shot has been under way for so long that totems must let go of it.
    bool areShotsInPlay() const { return shotsInPlay; }
    void setComboEventAnimate(bool animating) { comboEventAnimating = animating; }
    bool checkComboEventAnimate() const { return comboEventAnimating; }

    // ---- Hints
    void activateTipsShot();
    void clearRayTrace() { hints.clearRayTrace(); }

    // ---- Special kinds
    const KindList<BallGhost>& getGhosts() const { return ghosts; }
    const KindList<BallDiamond>& getDiamonds() const { return diamonds; }
    void addBallScratchy(BallScratchy* ball);
    void addBallGhost(BallGhost* ball);
    void addBallDiamond(BallDiamond* ball);
    void addBallIceBlock(BallIceBlock* ball);
    void removeBallScratchy(BallScratchy* ball);
    void removeBallByType(BALL_TYPE type, BallItem* ball);

    BallVulture* findVultureByVIndex(int vIndex) const;
    BallVultureNest* findVultureNestByVIndex(int vIndex) const;
    bool checkPositionForVultureNest(Cell cell, const BallVultureNest* nest) const;
    bool checkIdleStateVultures() const;
    std::vector<Cell> getPositionsForVulture(Cell cell) const;
    void replaceVultureNest(BallVultureNest* nest);
    /// A nest that has no place left leaves the field with its vulture; either may be null.
    void sendVultureNestAway(BallVultureNest* nest, BallVulture* vulture);

    BallIceBlock* getActiveIceBlock() const;
    BallIceBlock* getGenerateIceBlock() const;
    void setIceGenerating(bool generating) { iceGenerating = generating; }

private:
    /// The bubble count: what the main layer holds.
    void countBalls();
    /// A level that has met an end first lets its bubbles finish falling; then its result stands.
    enum class Phase { Running, Ending, Ended };

    struct Drop {
        engine::RefPtr<BallItem> ball;
        bool fall = false;
    };

    /// A ball on its way from the cannon into a ghost.
    struct Swallow {
        engine::WeakPtr<BallGhost> ghost;
        engine::WeakPtr<engine::Node> carrier;
        COLOR_BALLS color = COLOR_NONE;
    };

    // Set-up
    void init(engine::Node& layout);
    void createNodes(const engine::Node& layout);
    void listenToEvents();
    void showFooter();
    void buildField(bool keepFileColors);
    void placeLevelBall(BallItem* ball);
    void placeHolder();
    void centerOnBoss();
    void removeAllBalls();
    void resetShotFlags();
    void update(float dt) override;

    // Grid
    void registerKind(BallItem* ball);
    void clearCell(Cell cell, int layer);
    /// Whether the main layer still holds the bubble; handlers change the grid under every walk over it.
    bool isInCell(const BallItem* ball, Cell cell) const { return getBallFromField(cell) == ball; }
    bool isOutside(Cell cell, bool oddRowsShort) const;
    BallList getPlainBallsInView() const;
    void measureDistancesFrom(BallItem* origin);
    void updateDistanceToBoss(BallItem* origin);
    void resetOptionsToBalls();

    // Colours
    void rebuildColorLists();
    ColorCounts countColors() const;
    /// The colours of the bubbles that are staying on the field.
    ColorList getLastingColors(const BallItem* except) const;
    void findBallsCombinations(const BallItem* ball, ColorCombination& group);
    void clearCombinations();

    // Motion
    float getRestY() const;
    void scrollField();
    void parseStepTasks();
    void onFieldAnimReady();
    void pushSpin(engine::Vec2 worldPoint, engine::Vec2 direction);
    void turnField(float dt);

    // Matching
    void onBallPlaced(BallItem* shot);
    void settleShot(BallItem* shot);
    void matchShot(BallItem* shot, int countBefore);
    void endShotWithoutCell(BallItem* shot);
    void endShot();
    int touchCellNeighbours(Cell cell, COLOR_BALLS color, int depth);
    void burstTouchedBalls(bool groupBurst);
    void dropUnrootedBalls();
    void updateRootBalls();
    void updateChildRoot(Cell cell);
    void updateBossGoal();
    void updateTopRowGoal();
    void queueDrop(BallItem* ball, bool fall, const BallItem* cause);
    void dropBalls();
    void dropQueuedBalls();
    /// Takes a bubble out of its colour group and its cell.
    void takeOffGrid(BallItem* ball);

    // Falling bubbles
    void createBorders(const engine::Node& layout);
    void addEdge(BorderTag tag, engine::Vec2 from, engine::Vec2 to, uint32_t contactMask);
    bool onContactBegin(const engine::PhysicsContact& contact);
    bool onOverlapBegin(const engine::PhysicsContact& contact);
    void onFloorContact(engine::Node* node);
    void onOctopusContact(OctopusSprite* octopus, BallItem* ball);
    bool onWallContact(BallItem* ball);
    void onDividerContact(BallItem* ball);
    void scrapeOff(BallItem* ball);
    void onBallCloneNeeded(const CloneRequest& request) { cloneRequest = request; }
    void cloneBall(const CloneRequest& request);
    bool hasFallingBalls() const;

    // Score and result
    void bookPoints(const BallItem* ball);
    engine::Label* addPoints(int points, engine::Vec2 worldPoint, float fontSize);
    void addPointsFromBarrel(const engine::Node* node);
    void updateMultiplier(bool groupBurst, bool dropped);
    void addMultiplier();
    void removeMultiplier(int count);
    void onBallLostRoot(BallItem* ball);
    void releaseBalls();
    void releaseCannonBall(int order, int shotsAfter);
    void finishLevel(float dt);
    void reopenLevel();
    GameProgressInfo getProgress(bool win) const { return {win, score, shotsLeft, goalProgress}; }
    void dispatchUpdateUi();

    // Cannon
    static BallItem* createBonusBall(BONUS_BALLS kind);
    static BallItem* createShot(BulletData bullet);
    void resetCannon();
    void updateStack();
    void updateCannonBallsByIndex(int from);
    void showAnimationSwap();
    int getNearBallColorIdx() const;
    /// Moves a bonus shot between the inventory and the level: 1 pays for it, -1 gives it back.
    void payForBonus(BONUS_BALLS kind, int count);
    void disarmBonus(int index, BulletData bullet);
    void showAnimationReplaceBall(BONUS_BALLS kind, int index);
    void showAnimationReplaceBonus(int index);
    void dispatchEmiterUpdate(float angle, int count);

    // Between the cannon and a ghost
    void catchEmmiterBallTo(BallGhost* ghost);
    void flyToGhost(BallGhost* ghost, COLOR_BALLS color, engine::Vec2 start, float scale);
    void pushEmmiterBallsFrom(BallGhost* ghost);
    void flyFromGhost(BallGhost* ghost, COLOR_BALLS color, float delay);
    void updatedNewBall(BallItem* ball) const;
    void pushEmmiterBall(const BallItem* ball);
    int getReturnPlace() const;

    // Aiming
    void listenToTouches(const engine::Node& layout);
    bool isAimBlocked() const;
    bool isCannonSteady() const;
    bool isInSwapArea(engine::Vec2 location) const;
    void startAiming(engine::Vec2 location);
    void cancelAim();
    void hideAimLine();
    /// From the cannon towards the finger; away from it when the finger is below the cannon.
    engine::Vec2 getAimDirection() const;
    std::optional<float> getAimAngle(bool force);
    void updatepath(bool force);
    void shoot(engine::Vec2 direction);
    void logBonusUse(BONUS_BALLS kind) const;
    void onAfterEmitterShoot(const BallItem* shot);
    void activateShot();
    void resetLastShotTimer();
    void checkLastBallFlyingTime(float dt);

    // Special kinds
    bool cannonHoldsPlainBall() const;
    void activateGhostBalls();
    void activateVultureNestBalls(BallVultureNest* nest);
    /// The bubbles that a nest which was cut loose could take the place of.
    BallList findNestPlaces(const BallVultureNest* nest) const;
    void generateIceBlock();
    void appearanceIceBlock(BallIceBlock* block);
    void updateVulturesZOrder();
    /// Gives the shot that is leaving to the ice block whose turn it is.
    void chargeIceBlock();
    /// Whether a thorn of a spiked bubble reaches into the cell.
    bool isSpikeCell(Cell cell) const;

    LevelData level;
    bool restarted = false;
    engine::RefPtr<engine::Node> centerNode;
    engine::RefPtr<HolderSprite> holder;
    engine::RefPtr<engine::Node> footer;
    engine::RefPtr<BoosterBehaviour> boosters;
    std::unique_ptr<ComboData> comboData;
    std::vector<engine::Listener> listeners;
    engine::Rect visibleRect;
    engine::Vec2 bossPlace;

    std::array<BallMatrix<engine::RefPtr<BallItem>>, 2> layers;
    int ballCount = 0;
    engine::RefPtr<BossBall> boss;
    Cell bossCell = hex::kNowhere;
    int highestBossDistance = 0;

    ColorList levelColors;
    ColorList fieldColors;  // one entry a bubble
    ColorList activeColors;
    std::vector<ColorCombination> combinations;
    ShotHints hints{*this};

    FieldSpin spin;
    bool moving = false;
    bool ready = false;
    bool logicWanted = false;
    bool logicActive = false;
    std::vector<std::function<void()>> stepTasks;

    int matchCount = 0;
    int removedCount = 0;
    Cell floodOrigin;
    std::deque<Drop> dropQueue;
    std::array<bool, hex::kColumns> topRowOccupied{};
    bool dropHappened = false;
    bool dropGuard = false;
    bool bonusGuard = false;
    bool inPlacement = false;
    bool krakenShot = false;
    bool keepCombo = false;
    bool bossSpawnMark = false;

    std::vector<engine::RefPtr<engine::Node>> barrels;
    engine::RefPtr<engine::Node> barrelEffects;
    std::vector<engine::RefPtr<OctopusSprite>> octopuses;
    std::optional<CloneRequest> cloneRequest;
    int fallingCount = 0;
    /// Points that still float up. Points that start where such a label started join it instead of piling on it.
    struct FloatingPoints {
        engine::WeakPtr<engine::Label> label;
        engine::Vec2 start;
        float fontSize = 0;
        int points = 0;
    };
    std::vector<FloatingPoints> floatingPoints;

    Phase phase = Phase::Running;
    float endTimer = 0;
    int score = 0;
    int goalProgress = 0;
    int shotsLeftAtEnd = 0;
    int successfulShots = 0;
    int ballsInBarrels = 0;
    int additionalPurchases = 0;
    std::map<GameResourceType, int> spentResources;

    CannonPlaces cannon;
    engine::Vec2 cannonPos;
    BallDataStack queue;
    int shotsLeft = 0;
    BulletData remembered;  // the shot that a loaded bonus stands in for
    std::optional<Swallow> swallow;
    int returnedBalls = 0;  // still flying back from a ghost
    bool ghostAnimating = false;

    engine::RefPtr<AimLine> aimLine;
    std::array<engine::Rect, 2> swapAreas;
    engine::Vec2 aimPoint;
    flight::AimTrace aimPath;
    size_t aimDotLimit = kAimDots;
    bool aiming = false;
    bool aimAbove = true;
    bool nextTouch = false;
    bool comboEventAnimating = false;

    engine::RefPtr<BallItem> flyingShot;
    bool shotInProgress = false;
    float shotCooldown = 0;
    float lastShotTimer = 0;
    bool lastShotTimerOn = false;
    bool shotsInPlay = true;

    KindList<BallScratchy> scratchies;
    KindList<BallGhost> ghosts;
    KindList<BallDiamond> diamonds;
    KindList<BallVultureNest> nests;
    KindList<BallVulture> vultures;
    KindList<BallIceBlock> iceBlocks;
    bool ghostActivated = false;  // a ghost has counted the current shot
    bool iceGenerating = false;
};
