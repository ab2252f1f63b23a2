#pragma once

#include <array>
#include <string>
#include <vector>

#include "shooter/BallTypes.h"
#include "shooter/field/HexGrid.h"

enum class LevelMode { Classic, Rescue, Boss, Other };

/// One bubble of a level file. What the parameters mean depends on the kind.
struct BallData {
    COLOR_BALLS color = COLOR_RED;
    BALL_TYPE type = BALL_PLAIN;
    Cell cell;
    int rnd = -1;            // an electric bubble's toggle period
    bool flagParam = false;  // a Tesla bubble's switch, a gravity bubble's sign
    float numberParam = 0;   // a kitten bubble's size
    std::string textParam;   // the cell of an electric bubble's partner
    int vIndex = -1;         // pairs a vulture with its nest
    int zPos = 0;            // a vulture's layer
    int maxCount = 0;        // how far an ice block spreads
};

struct RewardData {
    std::string resource;
    int count = 0;
};

struct BossData {
    int id = 0;
    int attack = 0;     // shots between two attacks
    int in_sphere = 0;  // levels of armour
};

/// One level as its file describes it, less what this player has already seen.
struct LevelData {
    static constexpr int kOctopusPlaces = 6;
    static constexpr int kBonusSlots = 3;
    static constexpr int kNone = -1;

    int number = 0;
    std::vector<BallData> balls;
    std::array<bool, kOctopusPlaces> octopuses{};
    std::array<bool, kBonusSlots> bonuses{};  // fireball, octopus, recolour
    int stackSize = 0;
    bool easy = false;
    LevelMode mode = LevelMode::Classic;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int condition = 0;
    BossData boss;
    float timer = 0;     // seconds; 0 for no limit
    float rotation = 0;  // degrees a second
    std::string infoPopup;
    int introComics = kNone;
    int winComics = kNone;
    int tutorial = kNone;
    std::string rewardPopup;
    std::vector<RewardData> rewards;
    float pearl_score_bonus = 0;
    float pearl_star_bonus = 0;
    int columns = 0;
    int rows = 0;
};
