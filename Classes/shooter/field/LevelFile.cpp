#include "shooter/field/LevelFile.h"

#include "app/BaseGameScene.h"

using namespace engine;

namespace level_file {
namespace {

constexpr char kFallbackPath[] = "levels/016.json";
constexpr int kLevelsPerBackground = 20;

std::string withSeparator(const std::string& mapPrefix) { return mapPrefix.empty() ? "" : mapPrefix + '_'; }

int backgroundIndex(int number) { return (number - 1) / kLevelsPerBackground + 1; }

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
    return number > BALL_PLAIN && number < BALL_BONUS ? static_cast<BALL_TYPE>(number) : BALL_PLAIN;
}

BallData parseBall(const Json& entry) {
    BallData ball;
    ball.color = clampColor(entry["color"].asInt());
    ball.type = kindNumbered(entry["type"].asInt());
    ball.cell = parseCell(entry["pos"].asString());
    ball.rnd = entry["rnd"].asInt(ball.rnd);
    ball.flagParam = entry["params"].asBool();
    ball.numberParam = entry["params"].asFloat();
    ball.textParam = entry["params"].asString();
    ball.vIndex = entry["v_index"].asInt(ball.vIndex);
    ball.zPos = entry["z_pos"].asInt();
    ball.maxCount = entry["max_count"].asInt();
    return ball;
}

void parseBalls(const Json& entries, LevelData& data) {
    for (const Json& entry : entries.elements()) {
        const BallData& ball = data.balls.emplace_back(parseBall(entry));
        data.columns = std::max(data.columns, ball.cell.col + 1);
        data.rows = std::max(data.rows, ball.cell.row + 1);
    }
}

void parseGoal(const Json& level, LevelData& data) {
    data.mode = modeNamed(level["mode"].asString());
    data.stackSize = level["stackSize"].asInt();
    data.condition = level["condition"].asInt(hex::kColumns);
    data.timer = level["timer"].asFloat();
    if (data.mode == LevelMode::Boss || data.mode == LevelMode::Other) data.rotation = level["rotation"].asFloat();
    if (data.mode == LevelMode::Boss) {
        const Json& boss = level["boss"];
        data.condition = 1;
        data.boss = {boss["id"].asInt(), boss["attack"].asInt(), boss["in_sphere"].asInt()};
    }
}

void parseRewards(const Json& level, const Defaults& defaults, LevelData& data) {
    data.star1 = level["star1"].asInt();
    data.star2 = level["star2"].asInt();
    data.star3 = level["star3"].asInt();
    data.pearl_score_bonus = defaults.pearl_score_bonus;
    data.pearl_star_bonus = defaults.pearl_star_bonus;
    if (level["pearl_use_local"].asBool()) {
        data.pearl_score_bonus = level["pearl_score_bonus"].asFloat(data.pearl_score_bonus);
        data.pearl_star_bonus = level["pearl_star_bonus"].asFloat(data.pearl_star_bonus);
    }
    for (const auto& [name, value] : level["reward_popup"].members()) {
        if (name == "id") {
            data.rewardPopup = value.asString();
        } else {
            data.rewards.push_back({name, value.asInt()});
        }
    }
}

/// The "level" object of a file that can be played. A missing file is ordinary; a damaged one is logged.
std::optional<Json> read(const std::string& file) {
    const auto document = Json::load(file);
    if (document && (*document)["level"]["mode"].isString()) return (*document)["level"];
    if (files().isFileExist(file)) logError("%s is not a level: %s", file.c_str(), document ? "no mode" : "not JSON");
    return std::nullopt;
}

/// The easier variant, when the player has lost often enough and there is one.
std::optional<Json> checkForEasiestLevel(const Json& level, const std::string& file, int losses, int usualLosses) {
    const int ownLosses = level["looses_for_easiest_game"].asInt();
    if (losses < (ownLosses >= 1 ? ownLosses : usualLosses)) return std::nullopt;
    return read(file);
}

}  // namespace

std::string path(int number, const std::string& mapPrefix) {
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
    const auto whole = [&](float value) { return std::abs(value) < kLimit ? static_cast<int>(value) : 0; };
    const Vec2 position = BaseGameScene::PosFromString(text);
    return {whole(position.x), whole(position.y)};
}

std::optional<LevelData> parse(const Json& level, int number, const Defaults& defaults) {
    if (!level["mode"].isString()) return std::nullopt;
    LevelData data;
    data.number = number;
    data.easy = level["easy"].asBool();
    parseGoal(level, data);
    parseRewards(level, defaults, data);
    parseBalls(level["balls"], data);
    data.octopuses = parseFlags<LevelData::kOctopusPlaces>(level["octopuses"]);
    data.bonuses = parseFlags<LevelData::kBonusSlots>(level["has_bonus"]);
    data.introComics = level["intro_comics"].asInt(LevelData::kNone);
    data.winComics = level["win_comics"].asInt(LevelData::kNone);
    data.tutorial = level["tutorial"].asInt(LevelData::kNone);
    data.infoPopup = level["info_popup"].asString();
    return data;
}

std::optional<LevelData> load(int number, const std::string& mapPrefix, int losses, const Defaults& defaults) {
    auto level = read(path(number, mapPrefix));
    if (!level) level = read(kFallbackPath);
    if (!level) return std::nullopt;
    const auto easier = checkForEasiestLevel(*level, easierPath(number, mapPrefix), losses, defaults.lossesForEasier);
    return parse(easier ? *easier : *level, number, defaults);
}

}  // namespace level_file
