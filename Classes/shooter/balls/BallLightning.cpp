/*
 * Gathers the blastable bubbles of the barrel's own row, leaving out the barrel, and hands them to
 * the field's drop queue in a single call.
 */
#include "shooter/balls/BallLightning.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

namespace {

constexpr float kSecondsPerColumn = 0.05f;

}  // namespace

BallLightning* BallLightning::create(int col, int row) {
    auto* ball = engine::make<BallLightning>();
    ball->initExplosive("res/balls/barrel_chip_anim", col, row, [ball] { ball->animTimeline->play("idle", true); });
    return ball;
}

void BallLightning::blast(const BallItem*) {
    ShooterGame::BallList victims;
    for (int col = 0; col < hex::kColumns; ++col) {
        const Cell target{col, cell.row};
        BallItem* ball = field()->getBallFromField(target);
        if (target != cell && canBeBlasted(ball)) victims.push_back(ball);
        // The boom spreads outwards and is shown on empty cells too: from a barrel in column 4,
        // column 7 waits 3 * 0.05 = 0.15 seconds.
        showBoom(hex::centerOf(target), static_cast<float>(std::abs(cell.col - col)) * kSecondsPerColumn);
    }
    AudioData::playSnd("SpecialBarrelBallExplotion");
    field()->addDropBallsToQueue(victims, false, nullptr);
}
