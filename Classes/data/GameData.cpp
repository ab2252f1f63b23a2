/*
 * Turns the JSON configuration into lookup tables when init runs, and answers the game's questions
 * from them afterwards. Numbers are mostly brought into a usable range while they are read, so the
 * lookups do not check them again. parseSettings fixes the order: points, offers, tutorials and
 * parameters first, then the quest, collection and location controllers. The combo step changes
 * during play, and the points for bubbles and barrels depend on it.
 */
#include "data/GameData.h"

#include "ads/AdsManager.h"
#include "data/ContentController.h"
#include "data/UserProfileSave.h"
#include "map/LocationGameData.h"
#include "map/LocationsController.h"
#include "quests/CollectionController.h"
#include "quests/QuestController.h"

using namespace engine;

namespace {

constexpr int kUnlistedBallPoints = 10;
constexpr auto kFile = "config/config.json";

// What the game can use of the configuration's numbers; its own values stay far inside. Beyond these, a price pays
// coins, a count of frames or cells runs for ever, and points overflow the score.
constexpr int kMaxCoins = 10'000'000;
constexpr int kMaxPoints = 100'000;
constexpr int kMaxFrame = 99;
constexpr int kMaxCount = 1000;
constexpr double kMaxPercent = 1000;

// `key` is a view and owns no text: entries of the table point at literals, while the range that
// rangeOf builds for a family of prices points at the caller's string.
struct IntRange {
    std::string_view key;
    int low;
    int high;
};

// An integer parameter that is neither listed here nor a booster or bonus price is taken as it is
// written, so a new parameter with a dangerous extreme needs its own entry.
constexpr IntRange kIntRanges[] = {
    {"init_money", 0, kMaxCoins},
    {"life_price", 0, kMaxCoins},
    {"pearls_price", 0, kMaxCoins},
    {"piranha_price", 0, kMaxCount},
    {"starter_pack_time", 0, 30 * 24 * 3600},
    {"facebook_login_reward", 0, kMaxCoins},
    {"recommended_booster_price", 0, kMaxCoins},
    {"pearl_star_bonus", 0, kMaxCount},
    {"looses_for_easiest_game", 0, kMaxCount},
    {"max_same_color_balls", 0, kMaxCount},
    {"shoots_to_boss_attack", 0, 99},
    {"magnet_gravity", -10'000'000, 10'000'000},
    {"ghost_ball_max_balls_count", 0, 255},
    {"ghost_ball_activation_moves", 0, 255},
    {"bullet_detonate_dist", 0, 30},
    {"piranha_filling_count", 0, kMaxCount},
    {"piranha_balls_remove_count", 0, kMaxCount},
};

// Whole names are tried first, then the prefixes: "booster_price_2" is not in the table and still
// gets 0 to kMaxCoins. An empty result means that no limit is known, not that the key is invalid.
std::optional<IntRange> rangeOf(std::string_view key) {
    for (const IntRange& range : kIntRanges) {
        if (range.key == key) return range;
    }
    // Prices of boosters and bonuses, by item and pack.
    if (key.starts_with("booster_price") || key.starts_with("bonus_price")) return IntRange{key, 0, kMaxCoins};
    return std::nullopt;
}

int heldParam(std::string_view key, int value) {
    const std::optional<IntRange> range = rangeOf(key);
    return range ? held(value, range->low, range->high, kFile, key) : value;
}

// Wider than the table, since the ending "_price" is enough. "pearls_price_point_1" is not a price
// by this test: it neither ends that way nor has one of the prefixes.
bool isPrice(std::string_view key) {
    return key.ends_with("_price") || key.starts_with("booster_price") || key.starts_with("bonus_price");
}

/// A member that must be an integer and is something else reads as the fallback.
int integer(const Json& holder, std::string_view key, int fallback = 0, std::string_view member = {}) {
    return integerMember(holder, key, kFile, member).value_or(fallback);
}

// A value that gives no integer counts as 0 points.
int points(const Json& value, std::string_view key) {
    return held(integerValue(value, kFile, key).value_or(0), 0, kMaxPoints, kFile, key);
}

// A frame animation is taken only whole.
constexpr std::array kAnimMembers = {"name", "start", "length", "speed", "scale"};

// Looks up without inserting, so it works on const maps. A miss gives a value-initialised element:
// 0 for a number, an empty string, or a struct with its own member defaults, such as 25 points and
// 6 steps for OctopusData.
template <class Map>
typename Map::mapped_type valueOrDefault(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : typename Map::mapped_type{};
}

// Member names in JSON are text, so tables keyed by number have to convert them.
int numberIn(const std::string& memberName) { return static_cast<int>(parseInt(memberName)); }

/// Angles are written for a 3:4 screen.
float adaptToScreen(float degrees) {
    const Size screen = director().getVisibleSize();
    // This is 1 on a 3:4 screen, which leaves the angles as written, and 1.3333 / 1.7778 = 0.75 on
    // a 9:16 screen.
    const float squeeze = 1.3333334f / (screen.height / screen.width);
    if (degrees <= 90) return degrees / squeeze;
    // atan answers between -90 and 90, so 180 is added to return to the left half. With a squeeze
    // of 0.75, 120 degrees has the tangent -1.732, which becomes -2.309, and the result is 180 -
    // 66.6 = 113.4.
    return 180 + toDegrees(std::atan(std::tan(toRadians(degrees)) / squeeze));
}

}  // namespace

GameData* GameData::getInstance() { return singleton<GameData>(); }

GameData::GameData() = default;

// Defaulted here and not in the header, where LocationGameData and IAdsManager are only declared:
// destroying the vector and the unique_ptr needs the complete types.
GameData::~GameData() = default;

void GameData::init() {
    if (const std::optional<Json> config = Json::load("config/config.json")) {
        parseSettings(*config);
    } else {
        logError("The configuration is missing or damaged");
    }
}

void GameData::parseSettings(const Json& config) {
    parsePoints(config);
    for (const Json& popup : config["popups"].elements()) popupPaths[popup["id"].asString()] = popup["path"].asString();
    // Merges without writing the cache. The versions decide here too, so a block that is already
    // held stays unless this one is newer.
    ContentController::getInstance()->updateContent(config["content"], false);
    // Follows the merge, because it works on the bank content that the line above may have
    // replaced.
    reloadBankData(false);
    parseTutorSteps(config["tutorial"]);
    for (const Json& anim : config["frame_anims"].elements()) {
        if (!std::ranges::all_of(kAnimMembers, [&](const char* member) { return anim.has(member); })) continue;
        // A later animation of the same name replaces the earlier one. The low ends for speed and
        // scale lie above zero, which rules out frames that take no time and sprites of no size.
        animData[anim["name"].asString()] = {
            held(integer(anim, "start", 0, "frame_anims start"), 0, kMaxFrame, kFile, "frame_anims start"),
            held(integer(anim, "length", 0, "frame_anims length"), 0, kMaxFrame, kFile, "frame_anims length"),
            held(anim["speed"].asFloat(), 0.001f, 0.5f, kFile, "frame_anims speed"),
            held(anim["scale"].asFloat(), 0.01f, 100, kFile, "frame_anims scale")};
    }
    parseDailyBonus(config["daily_bonus"]);
    parseParams(config);
    // Last, because these controllers ask for parameters as they start.
    parseMetaGame(config);
}

void GameData::parsePoints(const Json& config) {
    for (const auto& [barrel, value] : config["barrel_points"].members())
        barrelPoints[numberIn(barrel)] = points(value, "barrel_points");
    for (const auto& [type, entry] : config["octopus_mult"].members()) {
        // The fallbacks of an entry are not the defaults of OctopusData: steps fall back to 0
        // here, while a type that is not listed at all gets 6 steps from getOctopusData.
        octopusData[numberIn(type)] = {
            .points = points(entry["points"], "octopus_mult points"),
            .steps = held(integer(entry, "steps", 0, "octopus_mult steps"), 0, kMaxCount, kFile, "octopus_mult steps"),
            .timer = held(entry["timer"].asFloat(), 0, 3600, kFile, "octopus_mult timer"),
            .max_hits = held(integer(entry, "max_hits", -1, "octopus_mult max_hits"), -1, kMaxCount, kFile,
                             "octopus_mult max_hits"),
            // Each duplicate is a bubble thrown onto the field.
            .duplicates = held(integer(entry, "duplicates", 0, "octopus_mult duplicates"), 0, 10, kFile,
                               "octopus_mult duplicates")};
    }
    // The names have to match those in getBallPoints, which finds the points by them.
    for (const auto& [kind, value] : config["ball_points"].members()) ballPoints[kind] = points(value, "ball_points");
    // Appends in the order of the file, which is the order of the combo. Parsing a second time
    // would lengthen the list instead of replacing it.
    for (const Json& step : config["combo_steps"].elements()) comboSteps.push_back(points(step, "combo_steps"));
}

void GameData::parseTutorSteps(const Json& steps) {
    for (const Json& entry : steps.elements()) {
        // `toogle` is on unless the entry turns it off, so its presence is tested first; `save`
        // has no such test.
        TutorStepData step{.id = integer(entry, "id", 0, "tutorial id"),
                           .next = integer(entry, "next", -1, "tutorial next"),
                           .toogle = !entry.has("toogle") || entry["toogle"].asBool(),
                           .save = entry["save"].asBool(),
                           .end_act = entry["end_act"].asString(),
                           .charge = entry["charge"].asString()};
        // Without an angle the default of -1 has to stay as it is. Sent through adaptToScreen it
        // would become -1.33 at a squeeze of 0.75.
        if (entry.has("gun_angle")) step.gun_angle = adaptToScreen(entry["gun_angle"].asFloat());
        // The last entry with an id wins here, whereas the first entry of a day wins in
        // parseDailyBonus.
        tutorSteps[step.id] = step;
    }
}

void GameData::parseDailyBonus(const Json& days) {
    // Anything but an array leaves the present bonuses alone, while an array, even an empty one,
    // replaces them all.
    if (!days.isArray()) return;
    dailyBonus.clear();
    for (const Json& entry : days.elements()) {
        if (!entry.has("day") || !entry.has("type") || !entry.has("count")) continue;
        GameResourceType type = GameResource::GetResourceType(entry["type"].asString());
        // What cannot go into the inventory gives nothing.
        if (GameResource::GetInventoryType(type) == InventoryResourceType::None) type = GameResourceType::Nothing;
        // The first entry of a day wins; days are kept in one byte.
        const int count = integer(entry, "count", 0, "daily_bonus count");
        // The count is held to 0 or more before the cast, since -1 as a 32-bit unsigned would be
        // 4294967295.
        dailyBonus.try_emplace(
            static_cast<uint8_t>(integer(entry, "day", 0, "daily_bonus day")),
            GameResource{type, static_cast<unsigned>(held(count, 0, kMaxCoins, kFile, "daily_bonus count"))});
    }
}

void GameData::parseParams(const Json& config) {
    for (const char* percentage :
         {"pearl_score_bonus", "pearls_price_point_1", "pearls_price_point_2", "pearls_price_point_3",
          "pearls_price_markup_percent_1", "pearls_price_markup_percent_2", "pearls_price_markup_percent_3"}) {
        // Stored as a fraction, so 25 becomes 0.25. If the file has it as a whole number, the loop
        // below also puts the undivided 25 into intParams under the same name, and the two getters
        // then differ.
        doubleParams[percentage] = held(config[percentage].asDouble(), 0, kMaxPercent, kFile, percentage) / 100;
    }
    // Recorded even if the file lacks it, as are the percentages above. Once a configuration has
    // been parsed, the fallback of getDoubleParam no longer applies to these names.
    doubleParams["gravity_radius_coeff"] =
        held(config["gravity_radius_coeff"].asDouble(), 0, 100, kFile, "gravity_radius_coeff");
    // An integer beyond 32 bits is held to its range as any other absurd value. A price that is not an integer costs
    // the most that it can rather than nothing.
    for (const auto& [name, value] : config.members()) {
        if (value.isInt64()) {
            intParams[name] = heldParam(name, value.asInt());
        } else if (isPrice(name)) {
            integerValue(value, kFile, name);
            // A "piranha_price" written as text costs 1000, the top of its range; a "_price" name
            // that has no range costs kMaxCoins.
            intParams[name] = rangeOf(name).value_or(IntRange{name, 0, kMaxCoins}).high;
        } else if (!value.isArray() && !value.isObject()) {
            // Text, fractions and flags are legitimate at the top level, so they are set aside and
            // matter only if getIntParam is asked for one.
            notIntegers.set(name, value);
        }
    }
    activateRewardAdsPaywallId = integer(config, "activate_reward_ads_paywall_id");
}

void GameData::parseMetaGame(const Json& config) {
    // A list that is absent or of another kind means that its controller is not called at all,
    // here and for the two lists below.
    if (const Json& quests = config["quests"]; quests.isArray())
        QuestController::getInstance()->LoadQuestConfig(quests);
    if (const Json& prototypes = config["genereate_quests"]; prototypes.isArray()) {
        QuestController::getInstance()->loadGenerateQuestConfig(prototypes);
    }
    if (const Json& collections = config["collections"]; collections.isArray()) {
        CollectionController::getInstance()->LoadCollections(collections);
    }
    for (const auto& [prefix, button] : config["fair_buttons"].members()) fairButtons[prefix] = button.asString();
    recommendedBoosterRewards.Load(config["recommended_booster_reward"]);
    for (const Json& entry : config["locations"].elements()) {
        // Built in place from its id and then filled by `load`. Growth of the vector can move the
        // elements, so no pointer to one may be kept during this loop.
        locations.emplace_back(integer(entry, "id", 0, "locations id")).load(entry);
    }
    // Handed over after the loop, when the vector has its final size.
    LocationsController::LoadLocations(locations);
}

int GameData::getIntParam(const std::string& key) {
    // Has to come before the lookup: operator[] adds a missing key to intParams, and
    // reportNotInteger passes over the keys it finds there.
    reportNotInteger(key);
    return intParams[key];
}

int GameData::getIntParam(const std::string& key, int fallback) const {
    reportNotInteger(key);
    return intParams.contains(key) ? intParams.at(key) : fallback;
}

void GameData::reportNotInteger(const std::string& key) const {
    if (!intParams.contains(key)) integerMember(notIntegers, key, kFile);
}

double GameData::getDoubleParam(const std::string& key) { return doubleParams[key]; }

double GameData::getDoubleParam(const std::string& key, double fallback) const {
    return doubleParams.contains(key) ? doubleParams.at(key) : fallback;
}

int GameData::getBallPoints(BALL_TYPE type) const {
    static const std::map<BALL_TYPE, std::string> kindNames = {
        {BALL_PLAIN, "color"},       {BALL_CHAMELEON, "chameleon"}, {BALL_EMPTY, "empty"},     {BALL_FROZEN, "frozen"},
        {BALL_SCRATCHY, "scratchy"}, {BALL_TESLA, "tesla"},         {BALL_GRAVITY, "gravity"}, {BALL_ANIMAL, "animal"},
        {BALL_DIRTY, "dirty"},       {BALL_ICE_BLOCK, "ice_block"},
    };
    // A kind without a name here scores 10, but a named kind that the configuration leaves out
    // scores 0.
    const int base = kindNames.contains(type) ? valueOrDefault(ballPoints, kindNames.at(type)) : kUnlistedBallPoints;
    if (comboSteps.empty()) return base;
    // With steps 0, 10, 25 and a base of 10, step 1 gives 20, and step 2 and beyond give 35,
    // because the last bonus stays.
    return base + (comboStep < std::ssize(comboSteps) ? comboSteps[comboStep] : comboSteps.back());
}

int GameData::getBarrelPoints(int barrel) const {
    // Barrels get a factor, not a bonus: with three steps listed, points double from step 3 on. An
    // empty list counts as complete from step 0.
    const bool comboComplete = comboStep >= std::ssize(comboSteps);
    return valueOrDefault(barrelPoints, barrel) * (comboComplete ? 2 : 1);
}

void GameData::incComboStep() {
    // Has no upper limit; getBallPoints and getBarrelPoints both compare the step with the size of
    // the list before they use it.
    ++comboStep;
    QuestController::getInstance()->UpdateQuest(QuestType::Combos, {.count = 1});
    events().dispatch("update_combo", comboStep);
}

void GameData::resetCombo() {
    comboStep = 0;
    // Sent even if the step was 0 already, so listeners must accept repeats.
    events().dispatch("update_combo", comboStep);
}

OctopusData GameData::getOctopusData(int type) const { return valueOrDefault(octopusData, type); }

AnimData GameData::getAnimData(const std::string& name) const { return valueOrDefault(animData, name); }

TutorStepData GameData::getTutorStepData(int id) const { return valueOrDefault(tutorSteps, id); }

std::string GameData::getPopUpPath(const std::string& id) const { return valueOrDefault(popupPaths, id); }

std::string GameData::GetButtonNameForFairMapName(const std::string& prefix) const {
    return valueOrDefault(fairButtons, prefix);
}

const LocationGameData* GameData::getLocation(const std::string& name) const {
    const auto found = std::ranges::find(locations, name, &LocationGameData::name);
    // The pointer leads into `locations` and lasts only while that vector is unchanged. Callers
    // have to test for null, as an unknown name gives no default object here.
    return found != locations.end() ? &*found : nullptr;
}

GameResource GameData::GeRecommendedBoosterReward() const {
    const std::vector<GameResource>& rewards = recommendedBoosterRewards.items;
    if (rewards.empty()) return defaultReward;
    return rewards[random::range(0, static_cast<int>(rewards.size()) - 1)];
}

Color3B GameData::getDrawColor(BALL_TYPE type, int index) {
    constexpr std::array<Color3B, kColorCount> kBubbleColors = {
        {{231, 97, 84}, {110, 160, 231}, {248, 208, 87}, {175, 251, 131}, {248, 189, 240}}};
    // isColor comes first because the index goes straight into the array.
    if (type == BALL_PLAIN && isColor(index)) return kBubbleColors[index];
    if (type == BALL_BONUS && index == BONUS_FIREBALL) return {250, 139, 35};
    if (type == BALL_BONUS && index == BONUS_KRAKEN) return {44, 235, 228};
    return kWhite;
}

std::string GameData::getTextureAim(BALL_TYPE type, COLOR_BALLS color) {
    // The colour is the index, so these names must keep the order of COLOR_BALLS, as must the
    // colours in getDrawColor.
    constexpr std::array kByColor = {"way_red.png", "way_blue.png", "way_yellow.png", "way_green.png",
                                     "way_violet.png"};
    return type == BALL_PLAIN && isColor(color) ? kByColor[color] : "way_neutral.png";
}

void GameData::reloadBankData(bool paying) { ContentController::getInstance()->bankContent.setPaying(paying); }

void GameData::initAdsManager() {
    // A second call ends here and keeps the first manager, to which callers may hold pointers from
    // getAdsManager.
    if (!ENGINE_CHECK(!adsManager)) return;
    adsManager = std::make_unique<AdsManager>();
    // A paying user gets a manager as well, only without init, so getAdsManager is not null for
    // them.
    if (!UserProfileSave::getInstance()->paying_user) adsManager->init();
}
