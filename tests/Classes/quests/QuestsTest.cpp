/*
 * These tests drive the quest controller inside the running game and check the quest prototypes on
 * their own. Most fixture tests write their own quests into an overlay configuration, launch to
 * the menu and activate the controller. They then report events, collect finished quests, and
 * compare the three active places, the completed ids and the stored record. The controller is a
 * singleton and its record lives in the player data, so the configuration and any earlier record
 * have to be in place before the launch. The prototype tests need no game, and load small JSON
 * objects directly to check level limits and drawn values.
 */
#include <chrono>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "game/ResourceNode.h"
#include "quests/QuestController.h"
#include "tests/Classes/Window/PopupTest.h"

using namespace engine;

namespace {

// Builds the JSON of one shots quest, so shots(1, 5) is quest 1 with a target of 5 and a reward of
// 7 coins. The reward is pasted in as it stands and has to be a valid JSON array.
std::string shots(int id, int count, const std::string& reward = R"([{"type": "coins", "count": 7}])") {
    return format(R"({"id": %i, "type": "game_collect_shoot_balls", "count": %i, "reward": %s})", id, count,
                  reward.c_str());
}

/// The game with quests of its own, activated, and at most the prototypes given.
class QuestsTest : public PopupTest {
protected:
    // Reads the configuration from the game's data folder. Text that does not parse gives an empty
    // Json instead of an exception, so a test then fails on its own expectations.
    static Json bakedConfig() {
        std::ifstream file(Driver::dataFolder() / "assets/res/config/config.json");
        return Json::parse((std::ostringstream() << file.rdbuf()).str()).value_or(Json());
    }

    // Replaces just the two quest lists and keeps the rest of the configuration. The overlay is
    // written before the launch, so that the game starts with these quests. Malformed JSON in an
    // argument throws at value().
    void start(const std::string& quests, const std::string& prototypes = "[]") {
        Json config = bakedConfig();
        config.set("quests", Json::parse(quests).value());
        config.set("genereate_quests", Json::parse(prototypes).value());
        overlay.write("config/config.json", config.dump());
        launchToMenu();
        controller().Activate();
    }

    static QuestController& controller() { return *QuestController::getInstance(); }
    // Ids in the order of the places, so index 0 is the newest quest and matches place 0 of
    // CompleteFinishedActiveQuest.
    static std::vector<unsigned> activeIds() {
        std::vector<unsigned> ids;
        for (const auto& quest : controller().GetActiveQuests()) ids.push_back(quest->getId());
        return ids;
    }
    static std::vector<QuestType> activeTypes() {
        std::vector<QuestType> types;
        for (const auto& quest : controller().GetActiveQuests()) types.push_back(quest->getType());
        return types;
    }
    // The quest record as saved text, or an empty string when there is none. Tests compare it to
    // see whether an event caused a save.
    static std::string stored() { return PlayerData::getKey(PlayerData::KEY_QUESTS, ""); }
    // Sends one event to the controller, which passes it on to the active quests of that type. The
    // count may be negative, as with spent pearls.
    static void report(QuestType type, int count, COLOR_BALLS color = COLOR_NONE) {
        controller().UpdateQuest(type, {.color = color, .count = count});
    }
};

TEST_F(QuestsTest, FixedQuestsComeInTheOrderOfTheirIdsNewestFirstAndEachOnlyOnce) {
    // Five quests compete for three places. Quests 1, 2 and 3 enter in turn, each in front of the
    // last, which gives 3, 2, 1.
    start("[" + shots(1, 5) + "," + shots(2, 5) + "," + shots(3, 5) + "," + shots(4, 5) + "," + shots(5, 5) + "]");
    EXPECT_THAT(activeIds(), testing::ElementsAre(3, 2, 1));

    // All three active quests count shots, so a single report finishes them together.
    report(QuestType::Shots, 5);
    // Place 1 holds quest 2. Once it is collected, quest 4 enters at the front while 3 and 1 keep
    // their order.
    ASSERT_TRUE(controller().CompleteFinishedActiveQuest(std::vector<int>{1}));
    EXPECT_THAT(activeIds(), testing::ElementsAre(4, 3, 1));
    EXPECT_THAT(controller().getCompletedIds(), testing::ElementsAre(2));

    // A backend save restores the collected quest as collected, the others from nothing.
    controller().updateServerSave(R"({"complete": [2, 4]})");
    // With 2 and 4 collected, the quests left are 1, 3 and 5. Quests 3 and 1 had reached 5 before,
    // and the save lists no active quests, so their progress is gone.
    EXPECT_THAT(activeIds(), testing::ElementsAre(5, 3, 1));
    for (const auto& quest : controller().GetActiveQuests()) EXPECT_EQ(quest->getProgress(), 0u);
    EXPECT_TRUE(controller().isActivated());
}

TEST_F(QuestsTest, ACountStopsAtItsTargetAndTheRewardIsCreditedOnce) {
    start("[" + shots(1, 4, R"([{"type": "coins", "count": 7}, {"type": "bonus_octopus", "count": 2}])") + "]");
    setAmount(Slot::Coins, 100);
    // A copy of the smart pointer, which keeps the quest alive after it leaves the active list.
    // The second attempt to collect it below still needs a valid pointer.
    const auto quest = controller().GetActiveQuests().at(0);

    // An event of another type must not move a shots quest.
    report(QuestType::Combos, 3);
    EXPECT_EQ(quest->getProgress(), 0u);
    report(QuestType::Shots, 3);
    // 3 + 3 would be 6, but progress stops at the target of 4.
    report(QuestType::Shots, 3);
    EXPECT_EQ(quest->getProgress(), 4u);
    EXPECT_TRUE(controller().HasFinishedQuests());

    EXPECT_TRUE(controller().CompleteFinishedActiveQuest(quest.get()));
    // The quest has already left the active list, so collecting it again returns false and the
    // coins stay at 100 + 7 = 107.
    EXPECT_FALSE(controller().CompleteFinishedActiveQuest(quest.get()));
    EXPECT_EQ(amount(Slot::Coins), 107);
    EXPECT_EQ(amount(Slot::BonusOctopus), 2);
    EXPECT_THAT(logged("Coins_get").back(), testing::HasSubstr("quest"));
    EXPECT_TRUE(controller().GetActiveQuests().empty());
    // With no active quest left, the record holds just the completed ids and no "active" entry.
    EXPECT_EQ(stored(), R"({"complete":[1]})");
}

TEST_F(QuestsTest, OnlyBubblesOfTheQuestsColourCountAndOthersSaveNothing) {
    start(R"([{"id": 1, "type": "game_collect_balls_color", "color": "green", "count": 10}])");
    // Taken after activation, so that any later difference comes from a report and not from the
    // start.
    const std::string before = stored();
    report(QuestType::BallsOfColor, 2, COLOR_BLUE);
    EXPECT_EQ(stored(), before);
    report(QuestType::BallsOfColor, 2, COLOR_GREEN);
    EXPECT_EQ(controller().GetActiveQuests().at(0)->getProgress(), 2u);
    EXPECT_NE(stored(), before);
    EXPECT_EQ(controller().GetActiveQuests().at(0)->getTypeLayerName(), "icon_single_ball_green");
}

TEST_F(QuestsTest, SpentPearlsCountDownButNeverBelowNothing) {
    start(R"([{"id": 1, "type": "game_collect_pearls", "count": 100}])");
    const auto quest = controller().GetActiveQuests().at(0);
    const struct {
        int change;
        unsigned progress;
    } steps[] = {{30, 30}, {-10, 20}, {-50, 0}, {-1, 0}, {200, 100}, {-40, 60}};
    for (const auto& step : steps) {
        report(QuestType::Pearls, step.change);
        EXPECT_EQ(quest->getProgress(), step.progress) << step.change;
    }
    // The quest did reach its target at the fifth step, but spending pearls afterwards makes it
    // unfinished again.
    EXPECT_FALSE(controller().HasFinishedQuests());
}

TEST_F(QuestsTest, CollectingByPlacesTakesTheQuestsThatStoodThereBefore) {
    start("[" + shots(1, 1) + "," + shots(2, 1) + "," + shots(3, 1) + "]");
    report(QuestType::Shots, 1);
    EXPECT_EQ(controller().getIndexFinishedQuest(), 0);
    // Places 0 and 2 are those of quests 3 and 1 in the list 3, 2, 1. If each removal shifted the
    // places for the next one, place 2 would no longer exist once quest 3 was gone.
    EXPECT_TRUE(controller().CompleteFinishedActiveQuest(std::vector<int>{0, 2}));
    EXPECT_THAT(controller().getCompletedIds(), testing::ElementsAre(3, 1));
    EXPECT_THAT(activeIds(), testing::ElementsAre(2));
    // Quest 2 is finished and stands at place 0, but place 1 is now empty, and one wrong place
    // makes the whole call return false.
    EXPECT_FALSE(controller().CompleteFinishedActiveQuest(std::vector<int>{0, 1}));
}

TEST_F(QuestsTest, ADamagedRecordLeavesEachQuestAtMostOnceAndNeverOneCollected) {
    // The record goes into the store before start(), because it is read during the launch. It
    // repeats completed id 1, names ids 8 and 9 that the configuration lacks, lists quest 2 twice,
    // and lists quest 1 as both collected and active.
    options.store.emplace_back("quests", R"({"complete": [1, 1, 9], "active": [{"id": 2, "type": 7, "status": 2,
        "count": 99}, {"id": 2, "type": 7, "status": 2, "count": 1}, {"id": 1, "type": 7, "status": 2},
        {"id": 3, "type": 5, "status": 2, "count": 4}, {"id": 8, "type": 44, "generated": true}]})");
    start("[" + shots(1, 5) + "," + shots(2, 5) + "," + shots(3, 5) + "," + shots(4, 5) + "]");
    // The repeated 1 is kept once, and the unknown 9 is dropped.
    EXPECT_THAT(controller().getCompletedIds(), testing::ElementsAre(1));
    // Quest 2 is finished at its target; quest 3 is of another type, so it starts from nothing.
    EXPECT_THAT(activeIds(), testing::ElementsAre(4, 2, 3));
    // The first entry for quest 2 counts, with its 99 cut to the target of 5. The second entry,
    // with a count of 1, is ignored.
    EXPECT_EQ(controller().GetActiveQuests()[1]->getProgress(), 5u);
    EXPECT_EQ(controller().GetActiveQuests()[2]->getProgress(), 0u);
}

// The next fixed quest is found among those the configuration holds, not by counting ids up to the highest: one
// quest of the largest id took the game about 2^31 steps each time a place came free.
TEST_F(QuestsTest, TheNextFixedQuestIsFoundAtOnceHoweverFarApartTheIdsLie) {
    start("[" + shots(1, 5) + "," + shots(2, 5) + "," + shots(3, 5) + "," + shots(4, 5) + "," + shots(2147483647, 5) +
          "]");
    // Finishes the active shots quests and returns how long collecting one of them takes. The
    // report stays outside the measured time, and the steady clock is not affected by changes to
    // the system time.
    const auto collect = [](int place) {
        report(QuestType::Shots, 5);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_TRUE(controller().CompleteFinishedActiveQuest(std::vector<int>{place}));
        return std::chrono::steady_clock::now() - started;
    };
    // Takes quest 3 from the front, and quest 4 follows it. The time is not checked here because
    // the ids are still next to each other.
    collect(0);
    EXPECT_THAT(activeIds(), testing::ElementsAre(4, 2, 1));
    // This is the step across the gap, from id 4 to 2147483647, the largest value a 32-bit int can
    // hold.
    EXPECT_LT(collect(0), std::chrono::seconds(1));
    EXPECT_THAT(activeIds(), testing::ElementsAre(2147483647u, 2, 1));
}

TEST_F(QuestsTest, GeneratedQuestsFillThePlacesWithKindsThatAreNotActive) {
    // At level 1 all six prototypes are within their levels, but the first two are shots quests
    // like the fixed one. That leaves four other kinds for two free places.
    const std::string prototypes = R"([
        {"id": 1, "type": "game_collect_shoot_balls", "max_level": "max", "count": 20},
        {"id": 2, "type": "game_collect_shoot_balls", "max_level": "max", "count": 30},
        {"id": 3, "type": "game_collect_combinations_color", "max_level": "max"},
        {"id": 4, "type": "game_collect_free_animals", "max_level": 3},
        {"id": 5, "type": "game_collect_pearls", "min_level": 1, "max_level": 90},
        {"id": 6, "type": "game_collect_balls_color", "level": 1, "color": "pink"}])";
    start("[" + shots(1, 2) + "]", prototypes);
    // The fixed shots quest stays, and two of the other kinds that suit level 1 join it.
    EXPECT_EQ(controller().GetActiveQuests().back()->getId(), 1u);
    const std::vector<QuestType> types = activeTypes();
    // Three distinct types among three quests means that no kind is active twice.
    EXPECT_EQ(std::set<QuestType>(types.begin(), types.end()).size(), 3u);
    EXPECT_EQ(std::ranges::count(types, QuestType::Shots), 1);

    report(QuestType::Shots, 2);
    // The fixed quest stands last, at place 2. No other fixed quest exists, so the free place goes
    // to a generated one, which enters at the front.
    controller().CompleteFinishedActiveQuest(std::vector<int>{2});
    EXPECT_EQ(controller().GetActiveQuests().size(), 3u);
    EXPECT_TRUE(controller().GetActiveQuests().front()->isGenerated());
    EXPECT_THAT(stored(), testing::HasSubstr(R"("generated":true)"));
}

TEST_F(QuestsTest, NoStarsOrBossesAreAskedForOnceTheMapsLastLevelIsPassed) {
    start("[]", R"([{"id": 1, "type": "game_collect_level_stars", "max_level": "max"},
                    {"id": 2, "type": "game_collect_defeat_bosses", "max_level": "max"},
                    {"id": 3, "type": "game_collect_shoot_balls", "max_level": "max"}])");
    // Before the map is finished, the star and boss prototypes are offered too, and all three
    // kinds are active.
    EXPECT_EQ(activeTypes().size(), 3u);

    const int last = LocationsController::getInstance()->getLastLevelMarker("")->getLevel();
    // Passes every level up to and including the last one.
    passLevelsBefore(last + 1);
    // An empty save discards the quests drawn earlier. Without it, the star and boss quests from
    // the start could still be standing.
    controller().updateServerSave("{}");
    controller().generateQuests();
    EXPECT_THAT(activeTypes(), testing::ElementsAre(QuestType::Shots));
}

TEST_F(QuestsTest, TheSameSeedGivesTheSameQuestsWithinTheirPrototypesRanges) {
    launchToMenu();
    QuestController& quests = controller();
    // Every fixed quest collected, so that all three places are generated.
    std::string complete;
    // Builds the list "1,2,3" and so on up to the number of fixed quests. This relies on their ids
    // running from 1 without gaps, which TheConfigurationKeepsItsRules checks.
    for (size_t id = 1; id <= quests.getFixedQuestCount(); ++id) complete += (id > 1 ? "," : "") + std::to_string(id);
    // Seeds the generator right before the save is applied, since applying it draws the new
    // quests. Any other random draw in between would change the result.
    const auto draw = [&](uint32_t seed) {
        random::seed(seed);
        quests.updateServerSave(R"({"complete": [)" + complete + "]}");
        return Json::parse(quests.serialize()).value()["active"];
    };
    EXPECT_EQ(draw(5).dump(), draw(5).dump());

    const Json config = bakedConfig();
    std::map<unsigned, Json> prototypes;
    // A generated quest keeps the id of its prototype, so this map leads from a drawn quest back
    // to the ranges it came from.
    for (const Json& proto : config["genereate_quests"].elements()) prototypes[proto["id"].asInt()] = proto;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Json active = draw(seed);
        ASSERT_EQ(active.size(), 3u);
        for (const Json& quest : active.elements()) {
            const Json& proto = prototypes.at(quest["id"].asInt());
            SCOPED_TRACE(quest.dump());
            // In a saved quest "max_count" is the target that was drawn, while in a prototype it
            // is the upper end of the range.
            const int target = quest["max_count"].asInt();
            if (proto.has("min_count")) {
                EXPECT_GE(target, proto["min_count"].asInt());
                EXPECT_LE(target, proto["max_count"].asInt());
            } else {
                // A prototype without a range has a set target, and 10 applies when it names no
                // count either.
                EXPECT_EQ(target, proto["count"].asInt(10));
            }

            const Json& rewards = quest["reward"];
            // Without a list to draw from, the quest takes over the prototype's reward list
            // unchanged.
            if (!proto.has("generate_reward")) {
                EXPECT_EQ(rewards, proto["reward"]);
                continue;
            }
            EXPECT_GE(rewards.size(), static_cast<size_t>(proto["min_count_generate_reward"].asInt()));
            EXPECT_LE(rewards.size(), static_cast<size_t>(proto["max_count_generate_reward"].asInt()));
            for (const Json& reward : rewards.elements()) {
                const auto& choices = proto["generate_reward"].elements();
                const auto choice = std::ranges::find_if(
                    choices, [&](const Json& c) { return c["type"].asString() == reward["type"].asString(); });
                ASSERT_NE(choice, choices.end());
                // An entry that gives just a count has equal low and high ends, so the drawn
                // amount must match it exactly.
                const int low = (*choice)["min_count"].asInt((*choice)["count"].asInt());
                const int high = (*choice)["max_count"].asInt((*choice)["count"].asInt());
                EXPECT_GE(reward["count"].asInt(), low);
                EXPECT_LE(reward["count"].asInt(), high);
            }
        }
    }
}

// Both ends of a level range are included, and a missing minimum leaves the range open below.
// "level" allows that one level alone, "max" means no upper end, and any other word as the maximum
// offers nothing.
TEST(GenerateQuestProto, OffersItsQuestsOnlyWithinItsLevels) {
    const struct {
        const char* proto;
        int level;
        bool offered;
    } cases[] = {
        {R"({"min_level": 20, "max_level": "max"})", 19, false},
        {R"({"min_level": 20, "max_level": "max"})", 20, true},
        {R"({"min_level": 20, "max_level": "max"})", 900, true},
        {R"({"max_level": 30})", 1, true},
        {R"({"max_level": 30})", 30, true},
        {R"({"max_level": 30})", 31, false},
        {R"({"level": 12})", 12, true},
        {R"({"level": 12})", 13, false},
        {R"({"level": 12})", 11, false},
        {R"({"min_level": 5, "max_level": "later"})", 9, false},
    };
    for (const auto& c : cases) {
        GenerateQuestProto proto(QuestType::Shots);
        proto.load(Json::parse(c.proto).value());
        EXPECT_EQ(proto.checkLevel(c.level), c.offered) << c.proto << " at " << c.level;
    }
}

TEST(GenerateQuestProto, TargetsAndRewardsComeFromTheirRanges) {
    // A set seed makes the draws below the same on each run. The checks that expect every size and
    // every colour to turn up depend on that.
    random::seed(3);
    const struct {
        const char* proto;
        int low;
        int high;
    } targets[] = {{R"({"min_count": 5, "max_count": 5})", 5, 5},
                   {R"({"min_count": 5, "max_count": 9, "count": 50})", 5, 9},
                   {R"({"count": 7})", 7, 7},
                   {R"({})", 10, 10}};
    for (const auto& t : targets) {
        GenerateQuestProto proto(QuestType::Combos);
        proto.load(Json::parse(t.proto).value());
        for (int i = 0; i < 20; ++i) {
            const int target = proto.generateCount();
            EXPECT_TRUE(target >= t.low && target <= t.high) << t.proto << " gave " << target;
        }
    }

    // A maximum of 2 limits the draw itself. A maximum of 9 exceeds the four entries on offer, so
    // the list can hold at most 4.
    for (const int most : {2, 9}) {
        GenerateQuestProto proto(QuestType::Combos);
        proto.load(Json::parse(format(R"({"min_count_generate_reward": 0, "max_count_generate_reward": %i,
            "reward": [{"type": "coins", "count": 99}],
            "generate_reward": [{"type": "coins", "count": 3}, {"type": "pearls", "min_count": 2, "max_count": 4},
                                {"type": "bonus_octopus"}, {"type": "booster_bomb", "count": 1}]})",
                                      most))
                       .value());
        std::set<size_t> sizes;
        for (int i = 0; i < 60; ++i) {
            const std::vector<GameResource> rewards = proto.generateRewards();
            sizes.insert(rewards.size());
            // The four entries are of four different types, so fewer kinds than rewards would mean
            // that one entry was drawn twice.
            std::set<GameResourceType> kinds;
            for (const GameResource& reward : rewards) kinds.insert(reward.type);
            EXPECT_EQ(kinds.size(), rewards.size()) << "twice the same entry";
            // The 99 coins come from the fixed "reward" list, which must not be used when there is
            // a list to draw from. Drawn coins amount to 3.
            EXPECT_EQ(std::ranges::count(rewards, GameResource{GameResourceType::Coins, 99}), 0);
        }
        // The minimum is 0, so an empty reward list is a valid draw.
        EXPECT_EQ(*sizes.begin(), 0u);
        EXPECT_EQ(*sizes.rbegin(), static_cast<size_t>(std::min(most, 4)));
    }

    // No JSON is loaded here, so the colour has to come from the prototype's own choice of five.
    CollectBallsColorGenerateQuestProto colors;
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(colors.generateColor());
    EXPECT_EQ(drawn, (std::set<std::string>{"red", "blue", "yellow", "green", "pink"}));
}

TEST(GenerateQuestProto, ALongRewardListIsCutWhereItIsRead) {
    std::string hundred = R"({"type": "coins", "count": 1})";
    for (int i = 1; i < 100; ++i) hundred += R"(,{"type": "coins", "count": 1})";
    // Both ways to a reward are tested: the fixed list taken as it is, and the list to draw from
    // with 100 rewards asked for. Each has to end at kMostRewards.
    for (const std::string list : {"reward", "generate_reward"}) {
        GenerateQuestProto proto(QuestType::Combos);
        proto.load(Json::parse(format(R"({"min_count_generate_reward": 100, "max_count_generate_reward": 100,
                                          "%s": [%s]})",
                                      list.c_str(), hundred.c_str()))
                       .value());
        EXPECT_EQ(proto.generateRewards().size(), QuestBase::kMostRewards) << list;
    }
}

TEST_F(QuestsTest, ADownloadedDescriptionIsNeverTakenAsAnUncheckedFormat) {
    launchToMenu();
    std::ifstream file(Driver::dataFolder() / "assets/res/localization/strings.xml");
    std::string strings = (std::ostringstream() << file.rdbuf()).str();
    // The descriptions are given a number, and for the colour quest a colour name as well. In a
    // plain printf the first %s would read the number as a pointer, and %n would write to memory.
    const std::string hostile = "%s %n %i %s";
    for (const char* key :
         {"quest_game_collect_shoot_balls_description", "quest_game_collect_balls_color_description"}) {
        // The text is matched up to the next tag, so the replacement stays within this one entry.
        const std::regex entry(format(R"(<string id="%s">[^<]*</string>)", key));
        // Without a match regex_replace would return the text unchanged, and the test would run on
        // the ordinary descriptions.
        ASSERT_TRUE(std::regex_search(strings, entry)) << key;
        strings = std::regex_replace(strings, entry, format(R"(<string id="%s">%s</string>)", key, hostile.c_str()));
    }
    overlay.write("localization/strings.xml", strings);
    files().setOverlay(overlay.path());
    // The strings were already loaded during the launch, so they are read again now that the
    // overlay is in place.
    LocalizationData::loadMainStrings();

    controller().updateServerSave(R"({"active": [
        {"id": 1, "type": 7, "status": 2, "generated": true, "max_count": 5},
        {"id": 2, "type": 1, "status": 2, "generated": true, "max_count": 8, "color": "blue"}]})");
    int generated = 0;
    for (const auto& quest : controller().GetActiveQuests()) {
        // The save fills two places, and the third may go to a fixed quest, whose description is
        // not under test.
        if (!quest->isGenerated()) continue;
        // Counted so that the loop cannot pass without having checked both restored quests.
        ++generated;
        // What is given is filled in; what is not, and what writes, stays as text.
        EXPECT_THAT(quest->getDescription(), testing::StartsWith("%s %n " + std::to_string(quest->getTarget())));
    }
    EXPECT_EQ(generated, 2);
}

TEST_F(QuestsTest, TheConfigurationKeepsItsRules) {
    launchToMenu();
    const Json config = bakedConfig();
    // A reward has to be something the inventory holds, must not be lives or a ticket, and needs a
    // layer name so that it can be shown.
    const auto rewardsAreGoods = [](const Json& rewards) {
        for (const Json& reward : rewards.elements()) {
            const GameResourceType type = GameResource::GetResourceType(reward["type"].asString());
            SCOPED_TRACE(reward.dump());
            EXPECT_NE(GameResource::GetInventoryType(type), InventoryResourceType::None);
            EXPECT_TRUE(type != GameResourceType::Lives && type != GameResourceType::UnlimitedLives &&
                        type != GameResourceType::FairTicket);
            EXPECT_FALSE(ResourceNode::getLayerName(type).empty());
        }
    };

    int id = 0;
    for (const Json& quest : config["quests"].elements()) {
        // The id is raised before the comparison, so the first quest must be 1, the next 2, and so
        // on.
        EXPECT_EQ(quest["id"].asInt(), ++id) << "ids run from 1 without gaps";
        EXPECT_GE(quest["count"].asInt(), 1);
        EXPECT_NE(QuestBase::create(quest["type"].asString(), id), nullptr) << quest.dump();
        rewardsAreGoods(quest["reward"]);
    }
    std::vector<std::unique_ptr<GenerateQuestProto>> prototypes;
    for (const Json& entry : config["genereate_quests"].elements()) {
        EXPECT_TRUE(entry.has("max_level") || entry.has("level")) << entry.dump();
        rewardsAreGoods(entry["reward"]);
        rewardsAreGoods(entry["generate_reward"]);
        prototypes.push_back(GenerateQuestProto::create(entry["type"].asString()));
        // Stops the test at an unknown type, because the next line uses the pointer.
        ASSERT_NE(prototypes.back(), nullptr) << entry.dump();
        prototypes.back()->load(entry);
    }
    const int last = LocationsController::getInstance()->getLastLevelMarker("")->getLevel();
    for (int level = 1; level <= last; ++level) {
        // A set, since several prototypes of one kind can fill just one place at a time.
        std::set<QuestType> kinds;
        for (const auto& proto : prototypes) {
            if (proto->checkLevel(level)) kinds.insert(proto->getQuestType());
        }
        // Stars and bosses drop out at the end of the map.
        kinds.erase(QuestType::LevelStars);
        kinds.erase(QuestType::Bosses);
        // Active quests are of different kinds, so three places need at least three kinds at each
        // level.
        EXPECT_GE(kinds.size(), 3u) << "at level " << level;
    }

    // A colour's description takes the number, then the colour's name.
    const std::string colour = LocalizationData::getFormatedLocStr("quest_game_collect_balls_color_description", 12,
                                                                   LocalizationData::getLocStr("yellow"));
    EXPECT_THAT(colour, testing::AllOf(testing::HasSubstr("12"), testing::HasSubstr("yellow")));
}

}  // namespace
