#pragma once

#include "shooter/balls/SpecialBall.h"

enum class ANIMAL_TYPES { OneCell, ThreeCells, SevenCells };

/// Kittens in a bubble of one, three or seven cells. It never matches; whatever takes it off the field frees them.
class BallAnimal final : public SpecialBall {
public:
    /// A size out of range counts as the nearest one.
    static BallAnimal* create(int size, int col, int row);
    explicit BallAnimal(ANIMAL_TYPES size) : SpecialBall(BALL_ANIMAL), size(size) {}

    int getOccupantsCount() const override;
    std::vector<Cell> getOccupants() const override;
    bool touch(COLOR_BALLS, const BallItem*, int) override { return false; }
    bool canBeSwapped() const override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void update(float) override {}

private:
    void initPhysicProp() override {}
    void prepareAnims();
    void scheduleAnimSound();
    void playAnimSound();

    static inline int64_t lastKittenSoundTime = 0;

    ANIMAL_TYPES size;
    bool released = false;
};
