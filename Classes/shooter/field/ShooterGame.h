#pragma once

#include <array>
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
#include "shooter/field/ColorCombination.h"
#include "shooter/field/LevelData.h"

class BallDiamond;
class BallGhost;
class BallIceBlock;
class BallScratchy;
class BallVulture;
class BallVultureNest;
class BoosterBehaviour;
class BossBall;
class ComboData;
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

    // ---- Set-up
    /// Builds a field inside the level scene's "main_container".
    static ShooterGame* create(engine::Node* layout);
    ShooterGame();
    ~ShooterGame() override;

    void initWithLevelData(const LevelData& data);
    void startGame(bool keepFileColors);
    void resetGame(bool isRestart);
    void clear();

    const LevelData& getLevelData() const { return level; }
    void unlockBonus(int slot) { level.bonuses.at(slot) = true; }
    bool isBossMode() const { return level.mode == LevelMode::Boss; }
    engine::Node* getBallHolder() const;
    BossBall* getBoss() const;
    BoosterBehaviour* getBoosterBehaviour() const;
    bool isPiranhaEnabled() const;
    /// Whether piranhas are eating right now.
    bool isPiranhaActing() const;
    /// Null unless a combo event counts this level.
    ComboData* getComboData() const { return comboData.get(); }

    // ---- Grid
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
    /// A target for the boss at that distance or nearer; -1 starts from the farthest bubbles.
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
    void removeBallToCombination(BallItem* ball);

    // ---- Motion
    void updateFieldOffset();
    void activateGameLogic(bool on);
    bool isGamePhysicActive() const;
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

    // ---- Score and result
    void addScalablePoints(int points, engine::Vec2 worldPoint);
    void addMovablePoints(int points, engine::Vec2 worldPoint);
    void checkWin();
    void completeGame();
    bool isGameWinResult() const { return goalProgress >= level.condition; }
    void setGameComplete(bool value);
    bool isGameComplete() const;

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
    std::vector<std::pair<GameResourceType, int>> GetSpentResourcesStats() const;

    // ---- Cannon
    int getShotsLeft() const { return shotsLeft; }
    int getPlaceCount() const { return placeCount; }
    /// In this node's space.
    engine::Vec2 getCannonPos() const { return cannonPos; }
    /// The layout node that marks a place of the cannon.
    engine::Node* getCannonPlace(int index) const;
    BallItem* getCannonBall(int index) const;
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
    void clearRayTrace();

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

    BallIceBlock* getActiveIceBlock() const;
    BallIceBlock* getGenerateIceBlock() const;
    void setIceGenerating(bool generating) { iceGenerating = generating; }

private:
    // Special kinds
    void activateGhostBalls();
    void activateVultureNestBalls(BallVultureNest* nest);
    void generateIceBlock();
    void appearanceIceBlock(BallIceBlock* block);
    void updateVulturesZOrder();
    /// Gives the shot that is leaving to the ice block whose turn it is.
    void chargeIceBlock();
    /// Whether a thorn of a spiked bubble reaches into the cell.
    bool isSpikeCell(Cell cell) const;

    LevelData level;
    std::unique_ptr<ComboData> comboData;
    ColorList levelColors;
    ColorList activeColors;

    int matchCount = 0;
    bool bonusGuard = false;
    bool inPlacement = false;
    bool krakenShot = false;
    bool bossSpawnMark = false;

    int score = 0;
    int goalProgress = 0;
    int ballCount = 0;
    int shotsLeftAtEnd = 0;
    int successfulShots = 0;
    int ballsInBarrels = 0;
    int additionalPurchases = 0;

    BallDataStack queue;
    int shotsLeft = 0;
    int placeCount = 2;
    engine::Vec2 cannonPos;
    bool ghostAnimating = false;

    bool nextTouch = false;
    float shotCooldown = 0;
    bool shotsInPlay = true;
    bool comboEventAnimating = false;
    engine::RefPtr<BallItem> flyingShot;

    KindList<BallScratchy> scratchies;
    KindList<BallGhost> ghosts;
    KindList<BallDiamond> diamonds;
    KindList<BallVultureNest> nests;
    KindList<BallVulture> vultures;
    KindList<BallIceBlock> iceBlocks;
    bool ghostActivated = false;  // a ghost has counted the current shot
    bool iceGenerating = false;
};
