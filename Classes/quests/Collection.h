#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/base/GameResource.h"

/// One piece of a collection's picture, and the stars that uncover it.
struct CollectionPuzzle {
    uint16_t starsNeeded = 0;
    uint16_t starsCollected = 0;
    uint8_t id = 0;
    bool isNew = false;   ///< finished since the popup last showed it; not stored
    bool opened = false;  ///< the popup has revealed its piece

    bool isFull() const { return starsCollected >= starsNeeded; }
};

/// A picture of the voyage cut into a few puzzles, filled in order by the stars won in levels. Its progress is a
/// stored record of its own; the configuration says what it looks like, what it needs and what it gives.
///
/// "puzzle_count" finishes the collection, and may be smaller than the list of puzzles: the puzzles past it never
/// take a star. A larger one is never reached, so such a collection never gives its reward.
class Collection {
public:
    void LoadConfig(const engine::Json& element);
    void LoadRewards(const engine::Json& rewards);

    /// The stars collected and needed in the first puzzle that is not full; 0 when all are full.
    int GetStarsCount() const;
    int GetStarsTarget() const;
    bool HasNewFinishedPuzzles() const;
    /// Every puzzle full.
    bool HasComplete() const;
    /// Every puzzle revealed.
    bool HasOpened() const;
    /// As many puzzles finished as finish the collection.
    bool isFinished() const { return currentPuzzle >= puzzleCount; }

    /// Pours stars into the puzzles in order, and hands back what is left once the collection can take no more.
    int Update(int stars);
    /// Marks the reward taken, crediting it first when `withReward`.
    void SetComplete(bool withReward);

    std::string Serialize() const;
    /// Only a record that has "puzzles" changes anything.
    void Deserialize(const std::string& text);
    /// Back to the configuration: nothing collected, shown, taken or shared.
    void Reset();
    void ResetNeedUpdateFlag() {}

    int id = 0;
    std::string background;
    std::string previewBackground;
    std::string url;
    GameRewardSet reward;
    std::vector<CollectionPuzzle> puzzles;
    uint8_t puzzleCount = 0;
    uint8_t currentPuzzle = 0;  ///< the number of leading full puzzles
    bool rewardsTaken = false;
    bool shared = false;
    bool rewardAnimationComplete = false;  ///< the completion effect has played

private:
    /// How far pouring goes.
    size_t lastPuzzle() const { return std::min<size_t>(puzzleCount, puzzles.size()); }
    void countFullPuzzles();

    std::vector<uint16_t> configuredStars;  ///< what a stored target replaces, for `Reset`
};
