#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "shooter/BallTypes.h"
#include "shooter/field/HexGrid.h"

class ShooterGame;

/// Anything that sits in a cell of the field or flies over it; by itself, a plain coloured bubble.
///
/// A bubble is created, flies when it is a shot, is placed in a cell, and is lost: it falls as a physics body or
/// bursts. The kinds change that life by overriding the hooks below.
class BallItem : public engine::Sprite {
public:
    static inline float BALL_DIAM = hex::kCellWidth;  // published by the level scene
    static constexpr float BALL_DIAM_SCALED = hex::kCellWidth;
    static constexpr float BALL_FLY_SPEED = 2000.0f;
    static constexpr float FIREBALL_FLY_SPEED = 1000.0f;
    static constexpr float BALL_SCALE = 0.715f;
    static constexpr float BALL_SCALE_OFF = 0.055f;
    static constexpr float BALL_MAX_TOUCHABLE_VELOCITY = 17.0f;
    static constexpr int TAG_FALLING_BALL = 666;

    static constexpr float kPictureSize = 90.0f;
    static constexpr float kPictureScale = BALL_SCALE - BALL_SCALE_OFF;
    static constexpr int kMainLayer = 0;
    static constexpr int kUpperLayer = 1;
    static constexpr int kNoCombination = -1;

    static BallItem* create(int color, int col, int row);

    explicit BallItem(BALL_TYPE type = BALL_PLAIN);
    ~BallItem() override;

    BALL_TYPE getType() const { return type; }
    COLOR_BALLS getBallColor() const { return color; }
    bool hasColor() const { return isColor(color); }
    bool isPlainColored() const { return type == BALL_PLAIN && hasColor(); }
    /// A plain bubble that is going to stay where it hangs, so a nest or an ice block may take its place.
    bool isUnclaimedPlain() const {
        return isPlainColored() && rooted && !queuedForDrop && !removed && !claimedByVulture;
    }
    virtual void setBallColor(COLOR_BALLS newColor);
    virtual BONUS_BALLS getBonusType() const { return BONUS_NONE; }
    virtual int getPoints() const;
    /// Whether the recolour bonus may paint it: not while it is under ice or dirt.
    virtual bool canBeRepainted() const { return hasColor() && (type == BALL_PLAIN || type == BALL_CHAMELEON); }
    static const char* colorFrame(int color);

    // Its cell.
    Cell getGridPos() const { return cell; }
    virtual void setGridPos(int col, int row);
    /// Moves into the cell and counts as placed, without being pinned.
    void setGridPosition(Cell target);
    virtual bool isPlaced() const { return placed; }
    virtual void setPlaced(bool value);
    virtual int getOccupantsCount() const { return 0; }
    /// The further cells that a big bubble covers, as offsets from its own.
    virtual std::vector<Cell> getOccupants() const { return {}; }
    /// The same as cells of the field.
    std::vector<Cell> getOccupiedCells() const;
    /// Makes a placeholder answer the match test for the big bubble that it stands for.
    void setOwner(BallItem* bigBall) { owner = bigBall; }
    std::vector<Cell> getFreeNeighbourPlaces() const;

    static Cell node2hexPos(engine::Vec2 point) { return hex::cellAt(point); }
    static engine::Vec2 hex2nodePos(Cell at) { return hex::centerOf(at); }
    engine::Vec2 hex2nodePos() const { return hex::centerOf(cell); }
    static Cell getNeighbourPos(Cell at, int side) { return hex::neighbours(at).at(side); }
    Cell getNeighbourPos(int side) const { return getNeighbourPos(cell, side); }
    static bool isNeighbourPos(Cell a, Cell b) { return hex::areNeighbours(a, b); }

    // Where it is seen.
    virtual bool isOnScreen() const;
    /// A placeholder, which has no parent, answers with the centre of its cell.
    engine::Vec2 getWorldCenter() const;
    /// Whether it has come down far enough to show below the top bar.
    bool isBelowFieldTop() const;
    virtual void updateToWorldRotation();
    virtual void setAnimationVisible(bool) {}
    virtual void burnBall();
    virtual void preclear();

    // Matching.
    /// The match test. `distance` counts flood steps from the shot; the drop queue asks at 0 and a check resets at -1.
    virtual bool touch(COLOR_BALLS shotColor, const BallItem* source, int distance);
    virtual bool isTouched() const { return touched; }
    virtual bool isMarked() const { return marked; }
    virtual void setMarked(bool value) { marked = value; }
    virtual int getIdCombinations() const { return combinationId; }
    virtual void setIdCombination(int id) { combinationId = id; }

    virtual bool canBeCleaned() const { return true; }
    virtual bool canBeCleanedBomb() const { return true; }
    virtual bool canBeSwapped() const { return true; }
    virtual bool canBeBoomByBullet() const { return true; }
    virtual bool canBeDestroyedByElectricLightning() const { return true; }
    virtual bool canBeDestroyedByTesla() const { return true; }

    // Flight.
    virtual void emit(engine::Vec2 flightDirection);
    virtual void changeFlySpeed(float speed) { flySpeed = speed; }
    virtual std::string getEmitSndId() const { return "BubbleReleased"; }
    engine::Vec2 getDirection() const { return direction; }
    void stopFlight() { direction = {}; }
    bool isFlying() const;
    /// Whether a bonus shot has hit anything yet.
    bool hasHit() const { return successShown; }
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::Affine& parentToWorld) override;

    // Leaving the field.
    /// Falls with `physics`, else bursts. Returns whether it is falling now.
    virtual bool onLostRoot(bool physics, bool keepVelocity);
    void callLostRoot() { onLostRoot(true, false); }
    virtual void checkOnField(float dt);

    // Physics.
    engine::PhysicsBody* getBody() const { return body.get(); }
    virtual void activatePhysic(bool on);
    /// A push of random strength in a random upward direction.
    void kickUpwards();
    void updatePhysicsJoint();
    void clearPhysicsJoint();
    void cleanup() override;

    // Effects.
    /// The frames of a "frame_anims" entry of the configuration, played once.
    static engine::Action* createFrameAnim(const std::string& name, bool twoDigits);
    /// A sprite that plays such an animation once and removes itself.
    static engine::Sprite* createFrameEffect(const std::string& name, bool twoDigits = false);
    /// White, so that a tint gives it a bubble's colour.
    static engine::Sprite* getDissapearEffect(int index, float delay);
    /// Adds both layers of a burst, in the colour of the bubble that bursts; one without colour bursts white.
    static void showBurst(engine::Node* parent, engine::Vec2 position, float delay, COLOR_BALLS color);
    /// The tint of a burst in that colour.
    static engine::Color3B burstTint(COLOR_BALLS color);

    // Marks that the field and the kinds put on a bubble.
    bool rooted = false;   // hangs from the top or from the boss
    bool lost = false;     // has left the field
    bool removed = false;  // was taken away, so it neither lands nor matches
    bool queuedForDrop = false;
    bool dropped = false;  // left through the drop queue
    bool claimedByVulture = false;
    bool killedByLightning = false;
    bool wasCurrentShot = false;  // a shot lost below the field: it earns nothing in a barrel
    int layer = kMainLayer;
    int bossDistance = 0;
    int occupiedSides = 0;  // counted together with `bossDistance`
    bool bossVisited = false;
    std::map<int, int> bounceSteps;  // kept by the octopuses

protected:
    /// How a kind's body differs from a plain bubble's.
    struct BodyTraits {
        float restitution = 0.95f;
        float friction = 0.01f;
        float mass = 0.75f;
        float velocityLimit = 1000.0f;
        float linearDamping = 0.0f;
        float angularDamping = 0.0f;
    };

    static engine::Animation loadAnimation(const std::string& entry, const std::string& framePrefix, bool twoDigits);

    /// The running field; null outside a level.
    static ShooterGame* field();

    /// The usual steps of `create`: picture (none when empty), scale, body, cell. False when the frame is missing.
    bool initBall(const std::string& frame, int col, int row, float scale = kPictureScale);
    virtual void initPhysicProp();
    /// Makes `body`, disabled and not attached yet.
    void createBody(const BodyTraits& traits);
    void attachBody();
    /// Pins the body to that of `anchor`, where the bubble is now, unless it is pinned already.
    void pinTo(engine::Node* anchor);
    /// Pushes the body away from `source` when it is slower than `maxSpeed`.
    void nudge(const BallItem* source, int distance, float maxSpeed);

    /// The two halves of `onLostRoot`.
    void startFalling(bool keepVelocity);
    void burst();
    /// When this bubble's turn comes in the wave of a burst.
    float burstDelay() const;

    /// Sends "event_success_shot" the first time that a bonus shot hits something.
    void reportHit();
    /// Runs every frame while placed, when `updatesWhilePlaced` is set.
    virtual void onUpdateState() {}
    /// Moves along with `followTarget`.
    virtual void followStep(float dt);

    COLOR_BALLS color = COLOR_NONE;
    BALL_TYPE type;
    Cell cell = hex::kNowhere;
    bool touched = false;
    bool placed = false;
    bool updatesWhilePlaced = false;
    int touchDistance = 0;
    float flySpeed = BALL_FLY_SPEED;
    engine::Vec2 direction;
    std::vector<engine::Vec2> path;  // the free points of this flight, oldest first
    engine::RefPtr<engine::PhysicsBody> body;
    engine::WeakPtr<engine::Node> followTarget;

private:
    void fly(float dt);
    void checkAndFixBounce();
    void loseBelowField();
    void snap();

    bool marked = false;
    bool successShown = false;
    int bounceCount = 0;
    int combinationId = kNoCombination;
    engine::Vec2 lastCheckPos;
    std::optional<engine::Vec2> lastFollowPos;
    engine::WeakPtr<BallItem> owner;
};
