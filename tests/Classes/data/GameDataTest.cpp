/*
 * Feeds the game cut, incomplete and out-of-range data and pins the fallback or limit that each
 * value then gets. The fixture helpers write text into an overlay directory and load it, after
 * which a test asks GameData or LocalizationData for values. Offers skip the files and go to
 * ContentController as text. What a test sets in options or Environment comes before the load,
 * which may depend on it.
 */
#include "data/GameData.h"

#include "data/ContentController.h"
#include "data/LocalizationData.h"
#include "shooter/field/LevelFile.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Matches do not overlap, since the search resumes behind the last one. part must not be empty: it
// would be found at the same place again and the loop would not end.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class Configuration : public GameTest {
protected:
    GameData& load(std::string_view config) {
        overlay.write("config/config.json", config);
        game();
        return *GameData::getInstance();
    }
};

TEST_F(Configuration, ADamagedFileGivesDefaultsAndTheGameStillStarts) {
    options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true})");
    GameData& data = load(R"({"init_money": 5, "combo_steps": [)");
    // init_money stands complete before the break, yet the answer is the caller's 7 and not 5: a
    // file that does not parse gives nothing, not even its readable start.
    EXPECT_EQ(data.getIntParam("init_money", 7), 7);
    EXPECT_EQ(data.getOctopusData(2).points, 25);
    EXPECT_FLOAT_EQ(data.getAnimData("smoke").speed, 0.04f);
    EXPECT_EQ(data.GeRecommendedBoosterReward(), (GameResource{GameResourceType::Nothing, 1}));
    run("until scene MainMenuScene; wait 1; tap Button_play; until scene GlobalMapScene; wait 2");
}

TEST_F(Configuration, EntriesFillInWhatTheyLack) {
    options.size = {800, 1200};
    GameData& data = load(R"({"octopus_mult": {"1": {"points": 40}}, "pearl_score_bonus": 5, "half": 0.5,
        "tutorial": [{"id": 1, "gun_angle": 45}, {"id": 2, "toogle": 1}],
        "frame_anims": [{"name": "smoke", "start": 1, "length": 9, "speed": 0.05, "scale": 1.5},
                        {"name": "dust", "start": 1, "length": 9, "speed": 0.05}],
        "daily_bonus": [{"day": 1, "type": "turns", "count": 2}, {"day": 2, "type": "coins"},
                        {"day": 3, "type": "unlimited_lives", "count": 30}, {"day": 4, "type": "booster_aim", "count": 2},
                        {"day": 260, "type": "lives", "count": 1}]})");

    // Entry 1 is in the file without duplicates and gets 0, while entry 0 is absent altogether and
    // gets a default of 1.
    EXPECT_EQ(data.getOctopusData(1).duplicates, 0);
    EXPECT_EQ(data.getOctopusData(0).duplicates, 1);
    EXPECT_DOUBLE_EQ(data.getDoubleParam("pearl_score_bonus"), 0.05);
    EXPECT_EQ(data.getIntParam("half", 9), 9);
    EXPECT_NEAR(data.getTutorStepData(1).gun_angle, 50.625f, 0.01f);
    EXPECT_TRUE(data.getTutorStepData(1).toogle);
    EXPECT_FALSE(data.getTutorStepData(2).toogle);
    EXPECT_FLOAT_EQ(data.getAnimData("smoke").scale, 1.5f);
    // The dust entry lacks a scale, so it is passed over whole: the speed is the default 0.04, not
    // its own 0.05.
    EXPECT_FLOAT_EQ(data.getAnimData("dust").speed, 0.04f);
    // Day 2 has no count and is dropped. Day 260 is dropped too; cut to eight bits it would become
    // 4 and clash with the BoosterAim entry. The size is asserted before the loop, because looking
    // a day up with [] could add a missing one.
    const std::vector<std::pair<int, GameResourceType>> days = {
        {1, GameResourceType::Nothing}, {3, GameResourceType::Nothing}, {4, GameResourceType::BoosterAim}};
    ASSERT_EQ(data.dailyBonus.size(), days.size());
    for (const auto& [day, type] : days) EXPECT_EQ(data.dailyBonus[day].type, type) << day;
}

// With the steps 0, 5 and 10 a plain ball gives 20, 25 and 30, then stays at 30. The barrel gives
// 100 through those steps and 200 from the first one past the end; the fifth pass shows that it
// does not double again.
TEST_F(Configuration, ACombosBonusStopsAtItsLastStepAndThenDoublesTheBarrels) {
    GameData& data = load(R"({"combo_steps": [0, 5, 10], "ball_points": {"color": 20}, "barrel_points": {"3": 100}})");
    for (const auto& [bubble, barrel] : {std::pair{20, 100}, {25, 100}, {30, 100}, {30, 200}, {30, 200}}) {
        EXPECT_EQ(data.getBallPoints(BALL_PLAIN), bubble);
        EXPECT_EQ(data.getBarrelPoints(3), barrel);
        data.incComboStep();
    }
    data.resetCombo();
    EXPECT_EQ(data.getBallPoints(BALL_BOMB), 10);
}

// Each field of a level, the configuration and the offers has its own rule for a value that is not an integer; each
// such value is logged once, by its file and member.
TEST_F(Configuration, NumbersThatAreNotIntegersFollowTheRuleOfTheirFieldAndAreLoggedByFileAndMember) {
    constexpr int kUnset = 7;
    const std::vector<std::string> values = {"2.5", "0.6", R"("12")", "null", "true", "-1e308"};
    Json config = Json::object();
    std::string playOns;
    for (size_t i = 0; i < values.size(); ++i) {
        config.set(format("number%zu", i), *Json::parse(values[i]));
        config.set(format("booster_price1_%zu", i), *Json::parse(values[i]));
        playOns += format(R"(%s{"id":%zu,"p":[{"t":"coins","c":%s}]})", i ? "," : "", i, values[i].c_str());
    }
    GameData& data = load(config.dump());
    ContentController& offers = *ContentController::getInstance();

    // One of the two member pointers is set in each row and inBall tells which, so the null one is
    // not applied.
    const struct {
        const char* member;
        bool inBall;
        int LevelData::*levelField;
        int BallData::*ballField;
        int expected;
    } levelFields[] = {
        {"tutorial", false, &LevelData::tutorial, nullptr, -1},
        {"win_comics", false, &LevelData::winComics, nullptr, -1},
        {"intro_comics", false, &LevelData::introComics, nullptr, -1},
        {"z_pos", true, nullptr, &BallData::zPos, 0},
        {"v_index", true, nullptr, &BallData::vIndex, -1},
        {"max_count", true, nullptr, &BallData::maxCount, 0},
    };
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string& value = values[i];
        for (const auto& field : levelFields) {
            // The name differs for each field and value. As a value is logged once for its file
            // and member, a shared name could leave later passes without a message.
            const std::string file = format("levels/%s_%zu.json", field.member, i);
            const std::string member = format(R"("%s": %s)", field.member, value.c_str());
            const std::string text = field.inBall
                                         ? format(R"({"mode": "classic", "balls": [{"type": 14, %s}]})", member.c_str())
                                         : format(R"({"mode": "classic", %s})", member.c_str());
            testing::internal::CaptureStderr();
            const LevelData level = level_file::parse(*Json::parse(text), 1, {}, file).value();
            EXPECT_EQ(field.inBall ? level.balls.at(0).*field.ballField : level.*field.levelField, field.expected)
                << member;
            EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(file + ": " + field.member + " is"))
                << member;
        }

        const std::string number = format("number%zu", i);
        testing::internal::CaptureStderr();
        // Asked twice on purpose: both answers are the fallback, and the count below shows that
        // only one of them logs.
        EXPECT_EQ(data.getIntParam(number, kUnset), kUnset) << value;
        EXPECT_EQ(data.getIntParam(number, kUnset), kUnset) << value;
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOf(logged, "config/config.json: " + number + " is"), 1) << logged;

        // A price never becomes free: not in the configuration, nor in an offer.
        EXPECT_EQ(data.getIntParam(format("booster_price1_%zu", i)), 10'000'000) << value;
        testing::internal::CaptureStderr();
        // The version rises with i, since a block that is not newer than the held one is ignored.
        // The block holds one offer for each value, and offer i is the one whose price is checked.
        offers.deserialize(R"({"po":{"v":{"n":)" + std::to_string(i + 1) + R"(,"d":0},"f":[)" + playOns +
                           R"(],"p":[{"id":9}]}})");
        EXPECT_EQ(offers.playOnContent.getParam(static_cast<int>(i), false)->price.at(0).getCount(), 1'000'000)
            << value;
        testing::internal::GetCapturedStderr();
    }
}

using Offers = GameTest;

TEST_F(Offers, OnlyANewerAndCompleteBlockReplacesTheHeldOne) {
    ContentController& content = *ContentController::getInstance();
    // The cases run in order on one controller, so held is what remains after the blocks so far.
    // Without v a block is ignored, and so is a repeated version. The block with n 9 and d 9 lacks
    // l and is ignored too. At the end n 1, d 6 replaces n 2, d 5, so d weighs more than n.
    const struct {
        const char* block;
        int held;
    } cases[] = {
        {R"({"l":[], "pt":1})", 0},
        {R"({"l":[], "pt":2, "v":{"n":2,"d":5}})", 2},
        {R"({"l":[], "pt":3, "v":{"n":2,"d":5}})", 2},
        {R"({"pt":4, "v":{"n":9,"d":9}})", 2},
        {R"({"l":[], "pt":5, "v":{"n":1,"d":6}})", 5},
    };
    for (const auto& c : cases) {
        content.deserialize(std::string(R"({"pw":)") + c.block + "}");
        EXPECT_EQ(content.paywallContent.pt, c.held) << c.block;
    }
}

TEST_F(Offers, TheCacheReadsBackAsItWasWritten) {
    const std::string cache =
        R"({"pw":{"v":{"n":1,"d":0},"frid":3,"pt":60,"l":[{"id":3,"p":[{"t":"coins","c":9}],"t":"friends","cs":2}]},)"
        R"("po":{"v":{"n":1,"d":0},"wg":{"t":"coins","c":90},"f":[{"id":1,"r":[{"t":"moves","c":5},{"t":"coins","c":1}]}],"p":[{"id":2}]},)"
        R"("b":{"v":{"n":1,"d":0},"f":[{"s_a":"x","s_ios":"x","d_t":"$1","v":0.99,"v_krw":1100.5,"pl":true}],"p":[{"s_p":true}]},)"
        R"("events":[],"cycle_events":[]})";
    ContentController& content = *ContentController::getInstance();
    content.deserialize(cache);
    // A price text set at run time must not reach the cache: the item still writes the $1 it was
    // read with.
    content.bankContent.getBankItem(0)->setDefaultText("1 EUR");
    EXPECT_EQ(content.serialize(), cache);

    // Index 5 is past the single offer in f and gives that one. Its moves are kept apart from the
    // other rewards, which leaves the coins first.
    const PlayOnParam* last = content.playOnContent.getParam(5, false);
    EXPECT_EQ(last->getMoves()->getCount(), 5);
    EXPECT_EQ(last->getRewardsWithoutMoves().at(0).getWord(), "coins");
    EXPECT_EQ(content.getPaywallParam(77)->id, 3);
}

// A negative count is still an integer, so it is held to the lower limit of 0. A price that is not
// an integer becomes 1'000'000 instead, the same upper limit that the moves meet here.
TEST_F(Offers, ANegativePriceOrRewardCountsAsNothing) {
    ContentController& content = *ContentController::getInstance();
    content.deserialize(R"({"po":{"v":{"n":9,"d":0},"f":[{"id":1,"p":[{"t":"coins","c":-50}],
        "r":[{"t":"moves","c":2147483647},{"t":"lives","c":-2147483648}]}],"p":[{"id":2}]}})");
    const PlayOnParam* offer = content.playOnContent.getParam(0, false);
    EXPECT_EQ(offer->price.at(0).getCount(), 0);
    EXPECT_EQ(offer->getMoves()->getCount(), 1'000'000);
    EXPECT_EQ(offer->rewards.at(1).getCount(), 0);
}

class Strings : public GameTest {
protected:
    void load(const std::string& small, const std::string& main) {
        overlay.write("small_strings.xml", "<root>" + small + "</root>");
        overlay.write("localization/strings.xml", "<root>" + main + "</root>");
        files().setOverlay(overlay.path());
        LocalizationData::loadSmallStrings();
        LocalizationData::loadMainStrings();
    }
};

TEST_F(Strings, TheSmallTableWinsAndAKeyWithoutTextShowsItself) {
    load(R"(<string id="a">small</string><string id="b"/>)",
         R"(<string id="a">main</string><string id="b">one\ntwo</string><string x="1" id="c">late id</string>)");
    EXPECT_EQ(LocalizationData::getLocStr("A"), "small");
    // The empty b in the small table does not hide the main one's text. That text holds a
    // backslash and an n, which the multiline lookup turns into a line break.
    EXPECT_EQ(LocalizationData::getLocStrMultiline("b"), "one\ntwo");
    // A string whose id is not its first attribute is not taken up, so the key comes back as it
    // was asked for, in capitals.
    EXPECT_EQ(LocalizationData::getLocStr("C"), "C");
    EXPECT_EQ(takeProblems().size(), 1u);
}

TEST_F(Strings, AMillionLineBreaksTakeAMoment) {
    std::string text;
    for (int i = 0; i < 1'000'000; ++i) text += "x\\n";
    load("", "<string id=\"long\">" + text + "</string>");
    const auto start = std::chrono::steady_clock::now();
    const std::string lines = LocalizationData::getLocStrMultiline("long");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(std::ranges::count(lines, '\n'), 1'000'000);
    EXPECT_EQ(lines.find('\\'), std::string::npos);
    EXPECT_LT(took, std::chrono::seconds(2));  // a few milliseconds, where replacing in place took 20 s
}

// The language is set before the load because it decides which main table is read. The German
// table breaks off inside b: a is complete and used, b shows its key, and the default table's text
// does not step in.
TEST_F(Strings, ALanguagesTableReplacesTheDefaultWhole) {
    Environment::get().setLanguageCode("de");
    overlay.write("localization/strings-de.xml",
                  R"(<root><string id="a">eins</string><string id="b">zwei, und abgeri)");
    load("", R"(<string id="a">one</string><string id="b">two</string>)");
    EXPECT_EQ(LocalizationData::getLocStr("a"), "eins");
    EXPECT_EQ(LocalizationData::getLocStr("b"), "b");
    takeProblems();
}

// A text is formatted only if its placeholders fit the arguments. The second one asks for two
// strings and a %n, which makes printf write through a pointer, but gets one integer, so it comes
// back as it stands.
TEST_F(Strings, ATextCannotAskForArgumentsThatWereNotGiven) {
    load("", R"(<string id="good">%s has %02d</string><string id="bad">%s%s%n</string>)");
    EXPECT_EQ(LocalizationData::getFormatedLocStr("good", "Miu", 7), "Miu has 07");
    EXPECT_EQ(LocalizationData::getFormatedLocStr("bad", 7), "%s%s%n");
}

}  // namespace

TEST_F(Configuration, AbsurdNumbersAreHeldToWhatTheGameCanUseAndLoggedWithTheFile) {
    testing::internal::CaptureStderr();
    GameData& data = load(R"({"life_price": -10, "piranha_price": -3, "bullet_detonate_dist": 2147483647,
        "booster_price1_2": -2147483648, "ball_points": {"color": 2147483647}, "combo_steps": [-5],
        "octopus_mult": {"2": {"points": 1, "steps": 1, "duplicates": 2147483647}},
        "pearls_price_markup_percent_1": 1e308,
        "frame_anims": [{"name": "smoke", "start": -2147483648, "length": 2147483647, "speed": 0, "scale": 0}]})");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("config/config.json: life_price"));
    EXPECT_EQ(data.getIntParam("life_price"), 0);
    EXPECT_EQ(data.getIntParam("piranha_price"), 0);
    EXPECT_EQ(data.getIntParam("bullet_detonate_dist"), 30);
    EXPECT_EQ(data.getIntParam("booster_price1_2"), 0);
    EXPECT_EQ(data.getBallPoints(BALL_PLAIN), 100'000);
    EXPECT_EQ(data.getOctopusData(2).duplicates, 10);
    EXPECT_EQ(data.getDoubleParam("pearls_price_markup_percent_1"), 10);
    // The entry has all its members, so it is kept and each is limited by itself. Speed and scale
    // are raised from 0 to small positive values.
    const AnimData smoke = data.getAnimData("smoke");
    EXPECT_EQ(std::tuple(smoke.start, smoke.length, smoke.speed, smoke.scale), std::tuple(0, 99, 0.001f, 0.01f));
}
