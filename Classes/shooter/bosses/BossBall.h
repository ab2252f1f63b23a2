#pragma once

#include <string>
#include <vector>

#include "shooter/balls/SpecialBall.h"
#include "shooter/field/LevelData.h"

class AnimatedSprite3D;
class BossMeter;

/// The bubble in the middle of a boss level, from which the whole field hangs.
///
/// It counts the player's shots and throws a special bubble whenever its meter is full. Without armour it is beaten by
/// clearing the field. With armour, bursts beside it crack its sphere, and once that is broken any shot beside it
/// kills. The class is spread over three sources: its view and its end, its attack, its armour.
class BossBall : public SpecialBall {
public:
    static inline int SHOOTS_TO_ATTACK = 3;
    /// Of the child that holds the model; the level scene takes it over when the boss is beaten.
    static constexpr int TAG_BOSS_CONTAINER = 5;

    /// What tells the kinds apart, besides the bubble that they throw.
    struct Traits {
        const char* layout = "";
        int model = 8;
        bool keepThrowsOffBoss = false;
        bool attacksNeighbour = false;
        float attackTime = 4.0f;
        const char* meterFullSound = "Siren";
    };

    /// The boss of that id of the level files.
    static BossBall* createKind(int bossId, int col, int row);
    /// The number of the model of the boss of that id, whose files and pictures it names.
    static int modelOf(int bossId);
    ~BossBall() override;

    std::string getCsdName() const { return traits.layout; }
    int getBossIndex() const { return traits.model; }
    bool canAttackNeighbour() const { return traits.attacksNeighbour; }
    float getAttackTime() const { return traits.attackTime; }

    void initWithData(const BossData& data);
    /// A live model is drawn above everything; otherwise a picture of it takes its place among the bubbles.
    void switchViewMode(bool live);

    /// Throws a bubble when an attack is due; the field calls it after every shot.
    void addBall();
    /// The bubble to throw into a cell; null when the kind has nothing to throw.
    virtual BallItem* getSpecialBall(Cell target, engine::Node* parent);
    /// The same in place of a bubble, and of another colour.
    virtual BallItem* getSpecialBall(const BallItem& ball);
    float getMeterPercent() const { return meterPercent; }

    bool useArmor() const { return armour > 0; }
    /// Whether the next shot beside it is the end of an armoured boss.
    bool isSphereBroken() const { return useArmor() && sphereLevel > armour; }
    void hideSphere();

    void update(float) override { updateToWorldRotation(); }
    bool touch(COLOR_BALLS shotColor, const BallItem* source, int distance) override;
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void burnBall() override {}
    bool canBeCleaned() const override { return false; }
    bool canBeDestroyedByElectricLightning() const override { return false; }
    bool canBeDestroyedByTesla() const override { return false; }

protected:
    explicit BossBall(const Traits& traits);

    virtual void incShoot(const BallItem* shot);
    /// Called when a thrown bubble appears in its cell.
    virtual void onThrowLanded(BallItem& ball) { ball.setAnimationVisible(true); }
    void onChangeAction();

    BossData bossData;  // the level's entry for this boss
    int shotsToAttack = SHOOTS_TO_ATTACK;
    int shotCount = 0;

private:
    // View and end
    bool init(int col, int row);
    void initPhysicProp() override;
    void prepareAnims();
    void createOffscreenView();
    void placeModelIn(engine::Node* holder);
    void onGameComplete(bool won);
    void playDefeat();
    void onCharAnimComplete();

    // Attack
    void checkShoot(const BallItem* displaced);
    void countShot();
    void updateProgress(float percent);
    std::vector<Cell> findThrowCells();
    bool checkFreePlace(Cell place) const;
    void weedFreePlaces(std::vector<Cell>& places) const;
    void showThrow(BallItem* ball);

    // Armour
    void createSphere();
    void onFieldChecked();
    void incSphereDamage();
    void setSphereLevel(int level);
    void breakSphere();
    /// The crack clip of one stage, once.
    void playSphereAnim(int stage);
    void playSphereAnimTo(int from, int to);
    void showSphereShine();
    void showDamageParticles();
    void hideDamageParticles();

    Traits traits;
    engine::RefPtr<AnimatedSprite3D> model;
    engine::RefPtr<engine::Sprite> viewSprite;
    bool defeatShown = false;

    engine::RefPtr<BossMeter> alarmNode;
    float meterPercent = 0;
    bool attackPending = false;

    engine::RefPtr<engine::Node> sphereNode;
    engine::RefPtr<engine::Timeline> sphereTimeline;
    engine::WeakPtr<engine::Node> damageParticles;
    int armour = 0;
    int sphereLevel = 0;  // 1 is whole; every hit adds one
    bool hitPending = false;
};
