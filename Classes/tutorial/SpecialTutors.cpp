/*
 * Places the screens for the ghost, the boss and the diamond over the live field. Each showTutor
 * lets PatternTutor set up the layout, starts the hand, reads positions from the running game and
 * opens holes there, and calls standClear once hand and holes are in place. Without a running game
 * the placing is skipped. A missing bubble, ghost or diamond is passed over, so its hole is not
 * opened.
 */
#include "tutorial/SpecialTutors.h"

#include "shooter/balls/BallDiamond.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

constexpr float kBubbleDelay = 1.0f;
constexpr float kBossDelay = 1.5f;
// The hand points at a bubble from its left; at the diamond also from a little above.
constexpr Vec2 kGhostHandOffset(-50, 0);
constexpr Vec2 kDiamondHandOffset(-50, 20);

// Both trait sets ask for updates; the boss screen alone is also marked once and save.
constexpr TutorialBase::Traits kInLevel{.needUpdate = true};
constexpr TutorialBase::Traits kBossTraits{.once = true, .save = true, .needUpdate = true};

}  // namespace

GhostTutor* GhostTutor::create(const std::string& name) { return make<GhostTutor>(name); }

GhostTutor::GhostTutor(std::string name)
    : PatternTutor(std::move(name), kInLevel, "res/tutorial/ghost_tutor", "gun_cursor", kBubbleDelay) {}

void GhostTutor::showTutor(Node* holder) {
    PatternTutor::showTutor(holder);
    playCursor("show");
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!ENGINE_CHECK(game)) return;
    // The cannon's position is in field space and is converted to world space here, while the
    // ghost's centre already comes in world space.
    pokeHoleAt(hole("gun_hole"), game->convertToWorldSpace(game->getCannonPos()));
    if (const BallGhost* ghost = firstActive(game->getGhosts())) pokeHoleAt(hole("ball_hole"), ghost->getWorldCenter());
    standClear();
}

GhostTakeAwayBallTutor* GhostTakeAwayBallTutor::create(const std::string& name) {
    return make<GhostTakeAwayBallTutor>(name);
}

GhostTakeAwayBallTutor::GhostTakeAwayBallTutor(std::string name)
    : PatternTutor(std::move(name), kInLevel, "res/tutorial/ghost_take_away_ball_tutor", "cursor", kBubbleDelay) {}

void GhostTakeAwayBallTutor::showTutor(Node* holder) {
    PatternTutor::showTutor(holder);
    playCursor("show");
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!ENGINE_CHECK(game)) return;
    // The index links cell and hole, here without padding: cell {5, 13} is at index 2 and opens
    // ball_hole_2. Changing the order of kCells therefore changes which hole goes to which bubble.
    for (size_t i = 0; i < kCells.size(); ++i) {
        // An emptied cell keeps its hole closed.
        if (const BallItem* ball = game->getBallFromField(kCells[i], BallItem::kMainLayer))
            pokeHoleAt(hole(format("ball_hole_%zu", i)), ball->getWorldCenter());
    }
    // Without an active ghost the hand stays where the layout has it, and the holes over the
    // bubbles are still shown.
    if (const BallGhost* ghost = firstActive(game->getGhosts()))
        moveTo(cursor, ghost->getWorldCenter(), kGhostHandOffset);
    standClear();
}

SphereBossKillShotTutor* SphereBossKillShotTutor::create(const std::string& name) {
    return make<SphereBossKillShotTutor>(name);
}

SphereBossKillShotTutor::SphereBossKillShotTutor(std::string name)
    : PatternTutor(std::move(name), kBossTraits, "res/tutorial/sphere_boss_kill_shot", "cursore", kBossDelay) {}

// The base class has to load first, because touchBlock is taken from what it loaded. The listener
// captures this, so the block must not deliver clicks after the screen is gone.
void SphereBossKillShotTutor::loadTutor() {
    PatternTutor::loadTutor();
    // This screen closes on its full-screen touch block.
    if (touchBlock) touchBlock->addClickEventListener([this](Ref*) { onClose(); });
}

// Hand, text and hole all start from the same boss point; standClear follows, since it needs the
// hand's final place.
void SphereBossKillShotTutor::showTutor(Node* holder) {
    PatternTutor::showTutor(holder);
    playCursor("show");
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!ENGINE_CHECK(game)) return;
    const Vec2 boss = game->getBossScreenPos();
    moveTo(cursor, boss);
    moveTo(textPanel, boss);
    pokeHoleAt(hole("hole"), boss);
    standClear();
}

DiamondTutor* DiamondTutor::create(const std::string& name) { return make<DiamondTutor>(name); }

DiamondTutor::DiamondTutor(std::string name)
    : PatternTutor(std::move(name), kInLevel, "res/tutorial/diamond_tutor", "cursor", kBubbleDelay) {}

void DiamondTutor::showTutor(Node* holder) {
    PatternTutor::showTutor(holder);
    playCursor("show");
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!ENGINE_CHECK(game)) return;
    const BallDiamond* diamond = firstActive(game->getDiamonds());
    // With no active diamond the screen stays as the layout has it: no hole is opened, and neither
    // the hand nor the card is moved.
    if (!diamond) return;
    pokeHoleAt(hole("ball_hole_0"), diamond->getWorldCenter());
    moveTo(cursor, diamond->getWorldCenter(), kDiamondHandOffset);
    standClear();
}
