/*
 * Turns a level's JSON into LevelData. The loading half picks the text: the level's own file or
 * else the fallback, and then the easier variant if the losses suffice. The parsing half hands
 * that text to separate helpers for goal, rewards and bubbles, which all write into one LevelData.
 * They read numbers through a Reader, which carries the file's name so that a correction can be
 * logged against it. Only a mode that is not a string makes parsing fail; other bad values fall
 * back to a default or are held to a range.
 */
#include "shooter/field/LevelFile.h"

#include <ranges>

#include "app/BaseGameScene.h"
#include "shooter/balls/BallItem.h"

using namespace engine;

namespace level_file {
namespace {

constexpr char kFallbackPath[] = "levels/016.json";
constexpr int kLevelsPerBackground = 20;

// What a level can sensibly ask for; the game's own levels stay far inside.
constexpr int kMaxShots = 999;
constexpr int kMaxCondition = 999;
constexpr float kMaxTimer = 3600;
constexpr float kMaxRotation = 250;  // as fast as a shot can spin the field
constexpr int kMaxScore = 100'000'000;
constexpr int kMaxBossAttack = 99;
constexpr int kMaxArmour = 99;
constexpr int kMaxPeriod = 999;
constexpr int kMaxIceSpread = 999;
constexpr int kMaxReward = 1'000'000;
constexpr float kMaxPearlBonus = 10;
constexpr float kMaxParam = 1000;
// Some thousand cells: ten times the largest field of the game.
constexpr size_t kMaxBalls = 2000;

/// A level's file, and the numbers read from it held to what the game can play. A member that must be an integer and
/// is something else reads as its default, and is logged.
struct Reader {
    const Json& level;
    std::string_view file;

    int integer(const Json& value, std::string_view key, int fallback = 0) const {
        return integerMember(value, key, file).value_or(fallback);
    }
    // The fallback passes through the same range as a value from the file, so it has to lie
    // between low and high to come out unchanged.
    int integer(const Json& value, std::string_view key, int low, int high, int fallback = 0) const {
        return held(integer(value, key, fallback), low, high, file, key);
    }
    float real(const Json& value, std::string_view key, float low, float high, float fallback = 0) const {
        return held(value[key].asFloat(fallback), low, high, file, key);
    }
};

std::string withSeparator(const std::string& mapPrefix) { return mapPrefix.empty() ? "" : mapPrefix + '_'; }

// Levels count from 1 and share a background in blocks of twenty: 1 to 20 give 1, 21 gives (21 -
// 1) / 20 + 1 = 2.
int backgroundIndex(int number) { return (number - 1) / kLevelsPerBackground + 1; }

// The match is exact, so any other spelling or case gives Other, which parseGoal allows to rotate
// just as it does Boss.
LevelMode modeNamed(const std::string& name) {
    if (name == "classic") return LevelMode::Classic;
    if (name == "resque") return LevelMode::Rescue;
    return name == "boss" ? LevelMode::Boss : LevelMode::Other;
}

/// Without an array every flag is set; with one, only those that say so.
template <size_t Count>
std::array<bool, Count> parseFlags(const Json& list) {
    std::array<bool, Count> flags{};
    for (size_t i = 0; i < Count; ++i) flags[i] = !list.isArray() || list[i].asBool();
    return flags;
}

BALL_TYPE kindNumbered(int number) {
    // Both ends are excluded and tested before the cast, so BALL_BONUS and whatever lies above it
    // read as plain instead of becoming a kind that a level may not place.
    return number > BALL_PLAIN && number < BALL_BONUS ? static_cast<BALL_TYPE>(number) : BALL_PLAIN;
}

BallData parseBall(const Reader& read, const Json& entry) {
    BallData ball;
    ball.color = clampColor(read.integer(entry, "color"));
    ball.type = kindNumbered(read.integer(entry, "type"));
    ball.cell = parseCell(entry["pos"].asString());
    // The default of -1 is also the lower bound, so a missing period stays -1 and anything below
    // is raised to it.
    ball.rnd = read.integer(entry, "rnd", ball.rnd, kMaxPeriod, ball.rnd);
    // One member is read three times, as a flag, a number and a text, because the kind of bubble
    // decides which reading counts.
    ball.flagParam = entry["params"].asBool();
    ball.numberParam = read.real(entry, "params", -kMaxParam, kMaxParam);
    ball.textParam = entry["params"].asString();
    ball.vIndex = read.integer(entry, "v_index", ball.vIndex);
    ball.zPos = read.integer(entry, "z_pos", ball.zPos);
    ball.maxCount = read.integer(entry, "max_count", 0, kMaxIceSpread, ball.maxCount);
    return ball;
}

/// A cell holds one bubble of each layer; a later entry for a cell that is taken is left out.
void parseBalls(const Reader& read, LevelData& data) {
    const Json::Array& entries = read.level["balls"].elements();
    // Called for its report alone: the result is dropped, and the limit itself is applied by take
    // in the loop below.
    held(entries.size(), 0, kMaxBalls, read.file, "balls");
    // The key is the cell and whether the bubble is an upper-layer vulture. Such a vulture and a
    // plain bubble can share (3, 2), but a second plain bubble there is left out. Entries with an
    // unreadable position all parse as (0, 0), so they compete for that one cell.
    std::set<std::pair<Cell, bool>> taken;
    for (const Json& entry : entries | std::views::take(kMaxBalls)) {
        const BallData ball = parseBall(read, entry);
        const bool upper = ball.type == BALL_VULTURE && ball.zPos == BallItem::kUpperLayer;
        if (!taken.emplace(ball.cell, upper).second) {
            reportHeld(read.file, "balls on one cell", 2, 1, 1);
            continue;
        }
        data.balls.push_back(ball);
        // Columns and rows count from 0, so a bubble in column 10 makes the field 11 wide. Entries
        // left out above do not widen it, and a level without bubbles stays 0 by 0.
        data.columns = std::max(data.columns, ball.cell.col + 1);
        data.rows = std::max(data.rows, ball.cell.row + 1);
    }
}

void parseGoal(const Reader& read, LevelData& data) {
    const Json& level = read.level;
    data.mode = modeNamed(level["mode"].asString());
    data.stackSize = read.integer(level, "stackSize", 0, kMaxShots);
    data.condition = read.integer(level, "condition", 1, kMaxCondition, hex::kColumns);
    data.timer = read.real(level, "timer", 0, kMaxTimer);
    // In the other modes a rotation in the file is ignored and stays 0.
    if (data.mode == LevelMode::Boss || data.mode == LevelMode::Other) {
        data.rotation = read.real(level, "rotation", -kMaxRotation, kMaxRotation);
    }
    if (data.mode == LevelMode::Boss) {
        const Json& boss = level["boss"];
        // Overwrites the goal read above, so a boss level has a goal of 1 whatever its file says;
        // this must stay after that read.
        data.condition = 1;
        data.boss = {read.integer(boss, "id"), read.integer(boss, "attack", 0, kMaxBossAttack),
                     read.integer(boss, "in_sphere", 0, kMaxArmour)};
    }
}

void parseRewards(const Reader& read, const Defaults& defaults, LevelData& data) {
    const Json& level = read.level;
    data.star1 = read.integer(level, "star1", 0, kMaxScore);
    data.star2 = read.integer(level, "star2", 0, kMaxScore);
    data.star3 = read.integer(level, "star3", 0, kMaxScore);
    // Set first because these values also serve as fallbacks below: a level that turns on its own
    // bonuses but gives only one of them keeps the configured value for the other.
    data.pearl_score_bonus = defaults.pearl_score_bonus;
    data.pearl_star_bonus = defaults.pearl_star_bonus;
    if (level["pearl_use_local"].asBool()) {
        data.pearl_score_bonus = read.real(level, "pearl_score_bonus", 0, kMaxPearlBonus, data.pearl_score_bonus);
        data.pearl_star_bonus = read.real(level, "pearl_star_bonus", 0, kMaxPearlBonus, data.pearl_star_bonus);
    }
    // Apart from "id", which names the popup, each member is a reward with its name as the
    // resource: "id": "a", "x": 5 gives popup a and five of x.
    for (const auto& [name, value] : level["reward_popup"].members()) {
        if (name == "id") {
            data.rewardPopup = value.asString();
        } else {
            data.rewards.push_back({name, read.integer(level["reward_popup"], name, 0, kMaxReward)});
        }
    }
}

/// The "level" object of a file that can be played, and the file's name. A missing file is ordinary; a damaged one
/// is logged.
struct LevelText {
    Json level;
    std::string file;
};

std::optional<LevelText> read(const std::string& file) {
    const auto document = Json::load(file);
    if (document && (*document)["level"]["mode"].isString()) return LevelText{(*document)["level"], file};
    if (files().isFileExist(file)) logError("%s is not a level: %s", file.c_str(), document ? "no mode" : "not JSON");
    return std::nullopt;
}

/// The easier variant, when the player has lost often enough and there is one.
std::optional<LevelText> checkForEasiestLevel(const LevelText& text, const std::string& file, int losses,
                                              int usualLosses) {
    // The level's own threshold counts only from 1 up; otherwise the usual one applies. With 0 in
    // the file and a usual 5, four losses change nothing and the fifth brings the easier file, if
    // it can be read.
    const int ownLosses = integerMember(text.level, "looses_for_easiest_game", text.file).value_or(0);
    if (losses < (ownLosses >= 1 ? ownLosses : usualLosses)) return std::nullopt;
    return read(file);
}

}  // namespace

std::string path(int number, const std::string& mapPrefix) {
    // The number is padded to three digits: 7 gives levels/007.json, or levels/map_007.json with
    // the prefix "map". Longer numbers keep all their digits.
    return format("levels/%s%03i.json", withSeparator(mapPrefix).c_str(), number);
}

std::string easierPath(int number, const std::string& mapPrefix) {
    return format("levels/%s%03i_l.json", withSeparator(mapPrefix).c_str(), number);
}

std::string backgroundPath(int number, const std::string& mapPrefix) {
    return format("res/levels/%sbg%04i.jpg", withSeparator(mapPrefix).c_str(), backgroundIndex(number));
}

std::string colorStripPath(int number, const std::string& mapPrefix) {
    return format("res/levels/%sback%04i_color.png", withSeparator(mapPrefix).c_str(), backgroundIndex(number));
}

Cell parseCell(std::string_view text) {
    // Far beyond any field, and small enough for the arithmetic on cells.
    constexpr float kLimit = 1e6f;
    // The size is tested before the cast, since converting a float that does not fit an int is
    // undefined. NaN fails the comparison too and gives 0. Fractions are cut towards zero, so 2.9
    // becomes 2.
    const auto whole = [&](float value) { return std::abs(value) < kLimit ? static_cast<int>(value) : 0; };
    const Vec2 position = BaseGameScene::PosFromString(text);
    return {whole(position.x), whole(position.y)};
}

std::optional<LevelData> parse(const Json& level, int number, const Defaults& defaults, std::string_view file) {
    // The same test as in read, repeated because parse can be called directly with JSON that never
    // went through it.
    if (!level["mode"].isString()) return std::nullopt;
    const Reader read{level, file};
    LevelData data;
    data.number = number;
    data.easy = level["easy"].asBool();
    parseGoal(read, data);
    parseRewards(read, defaults, data);
    parseBalls(read, data);
    data.octopuses = parseFlags<LevelData::kOctopusPlaces>(level["octopuses"]);
    data.bonuses = parseFlags<LevelData::kBonusSlots>(level["has_bonus"]);
    data.introComics = read.integer(level, "intro_comics", LevelData::kNone);
    data.winComics = read.integer(level, "win_comics", LevelData::kNone);
    data.tutorial = read.integer(level, "tutorial", LevelData::kNone);
    data.infoPopup = level["info_popup"].asString();
    return data;
}

std::optional<LevelData> load(int number, const std::string& mapPrefix, int losses, const Defaults& defaults) {
    auto level = read(path(number, mapPrefix));
    // The fallback is played under the number that was asked for. The easier variant is still
    // looked up by that number, while the loss threshold then comes from the fallback's text.
    if (!level) level = read(kFallbackPath);
    if (!level) return std::nullopt;
    const auto easier = checkForEasiestLevel(*level, easierPath(number, mapPrefix), losses, defaults.lossesForEasier);
    const LevelText& text = easier ? *easier : *level;
    return parse(text.level, number, defaults, text.file);
}

}  // namespace level_file
