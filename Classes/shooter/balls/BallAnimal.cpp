/*
 * Builds a bubble of kittens, works out which neighbouring cells it also covers, keeps it mewing
 * and frees the kittens when it loses its hold. One table, indexed by size, gives the look, the
 * scale and the number of further cells. The mewing is a timer that renews itself, while the
 * release runs once and reports to the quests and to the field's listeners.
 */
#include "shooter/balls/BallAnimal.h"

#include "data/AudioData.h"
#include "data/GameData.h"
#include "quests/QuestController.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

struct SizeTraits {
    const char* layout;
    float scale;
    int occupants;
};

// In the order of ANIMAL_TYPES, which serves as the index. The last number leaves out the bubble's
// own cell, so 2 means three cells in all.
constexpr std::array<SizeTraits, 3> kSizes{{
    {"res/balls/kittens_in_bubbles/small_bubble", 0.72f, 0},
    {"res/balls/kittens_in_bubbles/medium_bubble", 0.68f, 2},
    {"res/balls/kittens_in_bubbles/big_bubble", 0.75f, 6},
}};

// The two cells below come first: they are all that the middle size covers.
constexpr std::array<int, hex::kSides> kOccupiedSides{1, 2, 5, 0, 3, 4};

constexpr float kShortestSilence = 20.0f;
constexpr float kLongestSilence = 60.0f;
constexpr int64_t kSecondsBetweenKittens = 3;
constexpr char kReleaseEffect[] = "eplosion_part_";

const SizeTraits& traitsOf(ANIMAL_TYPES size) { return kSizes.at(static_cast<size_t>(size)); }

}  // namespace

BallAnimal* BallAnimal::create(int size, int col, int row) {
    constexpr int kLargest = static_cast<int>(ANIMAL_TYPES::SevenCells);
    auto* ball = make<BallAnimal>(static_cast<ANIMAL_TYPES>(std::clamp(size, 0, kLargest)));
    ball->initBall({}, col, row);
    ball->prepareAnims();
    return ball;
}

void BallAnimal::prepareAnims() {
    setLocalZOrder(kAbovePlainZ);
    showLayout(traitsOf(size).layout, traitsOf(size).scale);
    loopFromRandomFrame("idle");
    scheduleAnimSound();
}

int BallAnimal::getOccupantsCount() const { return traitsOf(size).occupants; }

// Returns offsets from the bubble's own cell, not field positions. The middle size takes the first
// two entries of the side list, sides 1 and 2; the small one gets an empty list.
std::vector<Cell> BallAnimal::getOccupants() const {
    std::vector<Cell> offsets;
    for (const int side : std::span(kOccupiedSides).first(getOccupantsCount())) {
        const Cell occupied = getNeighbourPos(side);
        offsets.push_back({occupied.col - cell.col, occupied.row - cell.row});
    }
    return offsets;
}

void BallAnimal::scheduleAnimSound() {
    runAction(act::callAfter(random::real(kShortestSilence, kLongestSilence), [this] { playAnimSound(); }));
}

// Freed kittens go on mewing where they are until the level ends.
void BallAnimal::playAnimSound() {
    // The time is shared by all kitten bubbles, so one that wakes too soon after another's mew
    // stays silent and just waits for its next turn.
    const int64_t now = Environment::get().now();
    if (isOnScreen() && field()->isGamePhysicActive() && now - lastKittenSoundTime > kSecondsBetweenKittens) {
        AudioData::playSnd("KittenAnimation");
        lastKittenSoundTime = now;
    }
    scheduleAnimSound();
}

bool BallAnimal::onLostRoot(bool, bool) {
    // A second call must not count the same kittens for the quest again.
    if (released) return true;
    released = true;
    lost = true;  // so that a drop queue that still holds it passes it over

    animTimeline->play("free", false);
    QuestController::getInstance()->UpdateQuest(QuestType::FreedAnimals, {.count = 1});
    send(shooter_event::kBallLostRoot);
    showEffect(kReleaseEffect, getPosition(), 1 / GameData::getInstance()->getAnimData(kReleaseEffect).scale);
    AudioData::playSnd("kitten_release");
    return true;
}
