// Every claim that the game pays, with the game killed at the frames around the tap that claims it and around the
// answer that pays it: after a restart each has paid exactly once.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/events/Input.h"
#include "game/events/ComboData.h"
#include "game/events/EventsController.h"
#include "map/ComicsController.h"
#include "tests/Classes/Window/PopupTest.h"

using namespace engine;

namespace {

constexpr int64_t kMonday = 1'800'230'400;  ///< a Monday, 00:00 UTC
constexpr int64_t kHour = 3600;
constexpr auto kToMap = "wait 1; tap Button_play; until scene GlobalMapScene; wait 3";
using Records = std::vector<std::pair<std::string, std::string>>;

/// The save of a returning player without advertisements, who has won levels 1 to `won` with a star each, and
/// `records` more; its profile has the members of `profile` too.
Records savedGame(int won, Records records = {}, const std::string& profile = "") {
    records.emplace_back("user_profile",
                         R"({"first_comics":true,"first_launch":true,"activate_ad":false)" + profile + "}");
    for (int level = 1; level <= won; ++level)
        records.emplace_back(format("level%i", level), R"({"score":1000,"star":1})");
    return records;
}

/// The same save, with advertisements and so with videos.
Records withAds(Records records) {
    for (auto& [key, text] : records) {
        if (key == "user_profile") text.replace(text.find(R"("activate_ad":false)"), 19, R"("activate_ad":true)");
    }
    return records;
}

struct Claim {
    const char* name;
    Records store;
    /// Played once, from the main menu, to bring about the claim: what the store cannot say.
    std::string prepare;
    /// What play would have done, done at once after `prepare`.
    std::function<void()> shortcut;
    /// From the main menu to where the claim is offered, when it still is.
    std::string open;
    std::string button;
    /// Seconds that taking it lasts, flights included.
    float seconds = 6;
    /// The backend's schedule of events.
    std::string events;
    /// Paid only when the store took the money: a purchase that never reached the store is not owed, and one that
    /// did is not made again.
    bool bought = false;
    /// Still offered once paid, as the next video is: the restarted game does not take it again, and a kill before
    /// its answer, which the game had not yet heard, may leave it unpaid.
    bool offeredAgain = false;
};

void PrintTo(const Claim& claim, std::ostream* out) { *out << claim.name; }

std::vector<Claim> claims() {
    return {
        {.name = "quest",
         .store = savedGame(36, {{"quests", R"({"complete": [1, 2, 3, 4, 5, 6, 7, 8], "active": [{"id": 1, "type": 7,
                                          "status": 2, "count": 10, "generated": true, "max_count": 10,
                                          "reward": [{"type": "coins", "count": 40}]}]})"}},
                            R"(,"quests_activated":true)"),
         .open = std::string(kToMap) + "; wait 1",
         .button = "goal_3/Button_getQuestReward"},
        {.name = "collection",
         .store = savedGame(36, {{"collection_1", R"({"puzzles": [{"id": 1, "count": 5, "target": 5},
                                                                   {"id": 2, "count": 6, "target": 6}]})"}}),
         .open =
             std::string(kToMap) + "; dismiss; tap Button_showCollectionsDialog; until popup collections_pop; wait 2",
         .button = "Button_getCollectionsReward"},
        {.name = "daily bonus",
         .store = savedGame(
             36, {{"daily_bonus", R"({"last_visit_day": )" + std::to_string(kMonday / 86400 - 1) + R"(, "day": 1})"}}),
         .open = std::string(kToMap) + "; wait 1",
         .button = "Button_getDailyBonusReward"},
        {.name = "daily quest",
         .store = savedGame(36, {{"daily_quest", format(R"({"goals": [{"id": 1, "count": 3, "max_count": 3,
                                                                       "item": -1}],
                                                            "levels": [{"id": 20, "complete": true},
                                                                       {"id": 22, "complete": true},
                                                                       {"id": 25, "complete": true}],
                                                            "id": 1, "complete": false, "takeReward": false,
                                                            "start_time": %lld, "finish_time": %lld})",
                                                        static_cast<long long>(kMonday + 8 * kHour),
                                                        static_cast<long long>(kMonday + 22 * kHour))}}),
         .open = std::string(kToMap) + "; wait 1",
         .button = "Button_getReward"},
        {.name = "fair prize",
         .store = savedGame(36),
         .prepare = std::string(kToMap) +
                    "; level 1 fair1; autoplay; level 2 fair1; autoplay; level 3 fair1; autoplay; level 4 fair1; "
                    "autoplay; level 5 fair1; autoplay; level 6 fair1; autoplay; level 7 fair1; autoplay; "
                    "level 8 fair1; autoplay",
         .open = std::string(kToMap) + "; wait 2; dismiss; wait 4",
         .button = "Button_claim",
         .events = R"({"cycle_events": [{"name": "EventFair1", "v": {"n": 1, "d": 0}, "c_fair": {"m": "fair1",
                       "t": 86400, "r": [{"t": "coins", "c": 150}, {"t": "booster_bomb", "c": 2}]}}], "events": []})"},
        {.name = "combo prize",
         .store = savedGame(36),
         .prepare = std::string(kToMap) + "; until popup combo_start_popup; tap Button_closePopUp; until clear",
         .shortcut =
             [] {
                 ComboData level;
                 for (int combo = 0; combo < 5; ++combo) level.inc();  // three combos fill both phases
                 EventsController::getInstance()->getActiveComboContent()->addComboData(&level);
             },
         .open = std::string(kToMap) + "; wait 2",
         .button = "Button_claim",
         .events = R"({"cycle_events": [], "events": [{"name": "ComboA", "v": {"n": 1, "d": 0}, "c_combo": {"t": 3600,
                       "p": [{"c": 1, "r": [{"t": "coins", "c": 10}]}, {"c": 2, "r": [{"t": "coins", "c": 30}]}]}}]})"},
        {.name = "publisher gift",
         .store = savedGame(36),
         .prepare = "wait 1; profile Ann; tap Button_FBconnect; until popup fb_connect_ok; wait 2; dismiss; "
                    "grant Ann coins 100",
         // The session comes back by itself at the start.
         .open = "wait 6; dismiss; " + std::string(kToMap) +
                 "; dismiss; tap Button_showInbox; until popup inbox_pop; wait 2",
         .button = "Button_acceptMessages"},
        {.name = "friend gift",
         .store = savedGame(36),
         // Ann, a friend, sends Bob a life, who has lost two, so that a second would show; he is the device's
         // player from then on.
         .prepare = "wait 1; profile Bob; tap Button_FBconnect; until popup fb_connect_ok; dismiss; popup options; "
                    "until popup options; tap Button_disconnect; until popup fb_disconnected; dismiss; profile Ann; "
                    "tap Button_FBconnect; until popup save_pop; tap Button_useLocalSave; until popup fb_connect_ok; "
                    "dismiss; tap Button_play; until scene GlobalMapScene; until popup invite_friend_pop; "
                    "tap Button_sendInvites; until clear; level 9; back; until popup level_quite_pop; "
                    "tap Button_exitGame; until scene GlobalMapScene; level 9; back; until popup level_quite_pop; "
                    "tap Button_exitGame; until scene GlobalMapScene; wait 2; popup options; until popup options; "
                    "tap Button_disconnect; until popup fb_disconnected; dismiss; profile Bob; popup options; "
                    "until popup options; tap Button_connect; until popup save_pop; tap Button_useLocalSave; "
                    "until popup fb_connect_ok; dismiss; wait 10",
         .open = "wait 6; dismiss; " + std::string(kToMap) +
                 "; dismiss; tap Button_showInbox; until popup inbox_pop; wait 2",
         .button = "Button_acceptMessages"},
        {.name = "rewarded video",
         .store = withAds(savedGame(36)),
         .open = std::string(kToMap) + "; dismiss; tap Button_addGold/btn_plus; until popup bank_pop; wait 1",
         .button = "bankItem_earn/Button_bankItem",
         .seconds = 3,
         .offeredAgain = true},
        {.name = "connect reward",
         .store = savedGame(36),
         // A session that was open comes back by itself.
         .open = "wait 1; profile Ann; wait 8; dismiss",
         .button = "Button_FBconnect",
         .seconds = 15},
        {.name = "bank purchase",
         .store = savedGame(36),
         .open = std::string(kToMap) + "; dismiss; tap Button_addGold/btn_plus; until popup bank_pop; wait 1",
         .button = "bankItem0/Button_bankItem",
         .bought = true},
    };
}

using Inventory = std::map<std::string, int>;

/// When the game is killed: frames after the tap's release, or after the answer's frame. The tap's own frame is the
/// first after the release; just before it the finger is still down.
struct Moment {
    const char* name;
    bool ofAnswer;
    int offset;
};
constexpr Moment kMoments[] = {{"just before the tap", false, -1}, {"at the tap", false, 1},
                               {"after the tap", false, 2},        {"just before the answer", true, -1},
                               {"at the answer", true, 0},         {"after the answer", true, 1}};

/// Plays in processes of their own, each killed once it has answered, on copies of one prepared folder.
class KillsTest : public PopupTest {
protected:
    /// Runs `play` in a process of its own, which may end itself with a kill -9 once it has answered.
    static Json inChild(const std::function<Json()>& play) {
        int channel[2];
        if (pipe(channel) != 0) throw DriveError("no pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            std::string answer;
            try {
                answer = Json::object({{"answer", play()}}).dump();
            } catch (const std::exception& error) {
                answer = Json::object({{"error", error.what()}}).dump();
            }
            if (!reportedProblems().empty()) answer = Json::object({{"error", join(reportedProblems(), "; ")}}).dump();
            answer += '\n';
            [[maybe_unused]] const auto written = write(channel[1], answer.data(), answer.size());
            close(channel[1]);
            raise(SIGKILL);
        }
        close(channel[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
        close(channel[0]);
        waitpid(child, nullptr, 0);
        const Json result = Json::parse(text).value_or(Json());
        if (!result.has("answer")) throw DriveError("the game failed: " + result["error"].asString(text));
        return result["answer"];
    }

    /// Launches on `folder` as it was left, the `launch`th time: each a minute after the one before.
    void launchAt(const std::filesystem::path& folder, int launch) {
        options.home = folder;
        options.time = static_cast<double>(kMonday + 10 * kHour + 60 * launch);
        game().untilScene("MainMenuScene");
    }

    static Inventory inventory() {
        const Json state = Driver::state();
        return fromJson(state["inventory"]);
    }
    static Json asJson(const Inventory& held) {
        Json json = Json::object();
        for (const auto& [word, count] : held) json.set(word, count);
        return json;
    }
    static Inventory fromJson(const Json& json) {
        Inventory held;
        for (const auto& [word, count] : json.members()) held[word] = count.asInt();
        return held;
    }

    /// Presses that node for a frame, lifts the finger and plays `frames` frames more; below 0, the finger stays
    /// down.
    void press(const std::string& path, int frames) {
        Node& node = Driver::requireNode(path);
        const Vec2 point = node.convertToWorldSpace(node.getContentSize().center());
        input().touchBegan(point);
        game().step();
        if (frames < 0) return;
        input().touchEnded(point);
        for (int frame = 0; frame < frames; ++frame) game().step();
    }

    /// A copy of the prepared folder.
    std::unique_ptr<TemporaryFolder> copyOfPrepared() const {
        auto copy = std::make_unique<TemporaryFolder>();
        std::filesystem::copy(
            prepared.path(), copy->path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    TemporaryFolder prepared;
};

class ClaimKillsTest : public KillsTest, public testing::WithParamInterface<Claim> {
protected:
    void launchOn(const std::filesystem::path& folder, int launch) {
        if (!GetParam().events.empty()) {
            options.events = folder / "events.json";
            if (!std::filesystem::exists(options.events)) files().write(options.events.string(), GetParam().events);
        }
        launchAt(folder, launch);
    }

    bool offered() {
        const Claim& claim = GetParam();
        Node* node = nullptr;
        try {
            node = &Driver::requireNode(claim.button);
        } catch (const DriveError&) {
            return false;
        }
        const auto* button = dynamic_cast<ui::Widget*>(node);
        return node->isVisibleInTree() && (!button || button->isEnabled());
    }

    void press(int frames) { KillsTest::press(GetParam().button, frames); }
};

TEST_P(ClaimKillsTest, KilledAroundTheTapOrTheAnswerAClaimPaysOnce) {
    const Claim& claim = GetParam();
    inChild([&] {
        options.store = claim.store;
        launchOn(prepared.path(), 0);
        run(claim.prepare);
        if (claim.shortcut) claim.shortcut();
        run("wait 1");
        return Json();
    });

    // Where the answer comes: the first frame after the tap that changes what the player holds.
    const auto measuring = copyOfPrepared();
    const Json measured = inChild([&] {
        launchOn(measuring->path(), 1);
        run(claim.open);
        if (!offered()) throw DriveError("nothing to claim in [" + join(Driver::popupIds(), ", ") + "]");
        const Inventory before = inventory();
        press(0);
        for (int frame = 1; frame < 60 * 30; ++frame) {
            game().step();
            if (inventory() == before) continue;
            run(format("wait %.1f", claim.seconds));
            return Json::object({{"frame", frame}, {"before", asJson(before)}, {"after", asJson(inventory())}});
        }
        throw DriveError("the claim paid nothing");
    });
    const int answer = measured["frame"].asInt();
    const Inventory before = fromJson(measured["before"]);
    const Inventory after = fromJson(measured["after"]);

    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        try {
            const auto folder = copyOfPrepared();
            inChild([&] {
                launchOn(folder->path(), 1);
                run(claim.open);
                press((moment.ofAnswer ? answer : 0) + moment.offset);
                return Json();  // and killed
            });
            const Json restarted = inChild([&] {
                launchOn(folder->path(), 2);
                run(claim.open);
                if (!claim.bought && !claim.offeredAgain && offered()) run("tap " + claim.button);
                run(format("wait %.1f", claim.seconds));
                const Json paid = claim.bought ? run("store")["paid"] : Json(1);
                return Json::object({{"inventory", asJson(inventory())}, {"paid", paid}});
            });
            const Inventory held = fromJson(restarted["inventory"]);
            if (claim.offeredAgain && !(moment.ofAnswer && moment.offset >= 0) && held == before) continue;
            const Inventory& expected = restarted["paid"].asInt() > 0 ? after : before;
            EXPECT_EQ(held, expected) << claim.name;
        } catch (const DriveError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClaim, ClaimKillsTest, testing::ValuesIn(claims()),
                         [](const testing::TestParamInfo<Claim>& info) {
                             std::string name = info.param.name;
                             std::ranges::replace(name, ' ', '_');
                             return name;
                         });

/// Level 6 gives a gift: three extra bubbles and 20 coins. The game is killed at moments from the level's last shot
/// to the gift's popup; after a restart the level is won with its gift held once, or neither; the map's entry shows
/// the gift that was held and not yet shown, once and paying nothing; and winning the level again gives nothing more.
class LevelGiftKillsTest : public KillsTest {
protected:
    static constexpr int kLevel = 6;

    /// Plays to the level's last shot, which is known once a first run has counted them.
    void toLastShot(int shots) { run(format("level %i; autoplay 2 %i", kLevel, shots)); }
    static bool won() { return PlayerData::getInstance()->getLevelResult(kLevel, "").score > 0; }
    /// Goes on to the map, and takes the gift's popup that its entry shows, when it does.
    bool giftShownOnTheMap() {
        run(kToMap);
        if (!WindowController::getWindow("popup_level_reward")) return false;
        run("tap Button_closePopUp; until clear");
        return true;
    }
};

/// What level 6's stored record says decides whether the map's entry shows its gift; it never pays.
TEST_F(LevelGiftKillsTest, TheMapShowsOnlyACreditedGiftThatNoPopupHasShown) {
    const struct {
        const char* record;
        bool shown;
    } cases[] = {
        {R"({"score":1000,"star":1,"reward_popup":true,"reward_popup_due":true})", true},
        {R"({"score":1000,"star":1,"reward_popup":true})", false},      // as stored before a gift could wait
        {R"({"score":1000,"star":1,"reward_popup_due":true})", false},  // never credited
        {R"({"score":1000,"star":1})", false},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.record);
        try {
            const TemporaryFolder home;
            options.store = savedGame(kLevel - 1, {{format("level%i", kLevel), stored.record}});
            const Json seen = inChild([&] {
                launchAt(home.path(), 0);
                const Inventory before = inventory();
                const bool shown = giftShownOnTheMap();
                return Json::object({{"shown", shown}, {"paid", inventory() != before}});
            });
            EXPECT_EQ(seen["shown"].asBool(), stored.shown);
            EXPECT_FALSE(seen["paid"].asBool());
        } catch (const DriveError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST_F(LevelGiftKillsTest, KilledBetweenTheLastShotAndTheGiftsPopupTheGiftIsHeldOnceWithTheWin) {
    options.store = savedGame(kLevel - 1);
    inChild([&] {
        launchAt(prepared.path(), 0);
        run("wait 1");
        return Json();
    });

    const auto measuring = copyOfPrepared();
    const Json measured = inChild([&] {
        launchAt(measuring->path(), 1);
        const Inventory before = inventory();
        const int shots = run(format("level %i; autoplay", kLevel))["shotsFired"].asInt();
        run("until popup level_complete_pop; wait 1; tap Button_gameOK; until popup popup_level_reward; "
            "tap Button_closePopUp; until scene GlobalMapScene");
        return Json::object({{"shots", shots}, {"before", asJson(before)}, {"after", asJson(inventory())}});
    });
    const int shots = measured["shots"].asInt();
    const Inventory before = fromJson(measured["before"]);
    const Inventory after = fromJson(measured["after"]);
    ASSERT_NE(before, after);

    const auto folder = copyOfPrepared();
    const int win = inChild([&] {
                        launchAt(folder->path(), 1);
                        toLastShot(shots);
                        int frame = 0;
                        for (; !won(); ++frame) game().step();
                        return Json(frame);
                    }).asInt();

    const struct {
        const char* name;
        std::function<void()> play;
        bool shownAfter;  ///< the gift is held and its popup has not shown yet
    } moments[] = {
        {"just after the last shot", [&] { game().step(); }, false},
        {"just before the win",
         [&] {
             for (int frame = 1; frame < win; ++frame) game().step();
         },
         false},
        {"at the win",
         [&] {
             for (int frame = 0; frame < win; ++frame) game().step();
         },
         true},
        {"on the result screen", [&] { run("until popup level_complete_pop"); }, true},
        {"at the result's tap",
         [&] {
             run("until popup level_complete_pop; wait 1");
             press("Button_gameOK", 1);
         },
         true},
        {"as the gift's popup opens",
         [&] {
             run("until popup level_complete_pop; wait 1");
             press("Button_gameOK", 0);
             game().until("the gift's popup", [] { return WindowController::getWindow("popup_level_reward"); });
         },
         true},
        {"on the gift's popup",
         [&] { run("until popup level_complete_pop; wait 1; tap Button_gameOK; until popup popup_level_reward"); },
         false},
        {"as the gift flies",
         [&] {
             run("until popup level_complete_pop; wait 1; tap Button_gameOK; until popup popup_level_reward; "
                 "tap Button_closePopUp; wait 0.3");
         },
         false},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        try {
            const auto killed = copyOfPrepared();
            inChild([&] {
                launchAt(killed->path(), 1);
                toLastShot(shots);
                moment.play();
                return Json();  // and killed
            });
            const Json restarted = inChild([&] {
                launchAt(killed->path(), 2);
                const Json first = Json::object({{"won", won()}, {"inventory", asJson(inventory())}});
                const bool shown = giftShownOnTheMap();
                const Json onMap = Json::object({{"shown", shown}, {"inventory", asJson(inventory())}});
                run(format("level %i; autoplay", kLevel));
                return Json::object({{"first", first}, {"onMap", onMap}, {"again", asJson(inventory())}});
            });
            const bool wonBefore = restarted["first"]["won"].asBool();
            EXPECT_EQ(fromJson(restarted["first"]["inventory"]), wonBefore ? after : before) << wonBefore;
            EXPECT_EQ(restarted["onMap"]["shown"].asBool(), moment.shownAfter);
            EXPECT_EQ(fromJson(restarted["onMap"]["inventory"]), fromJson(restarted["first"]["inventory"]));
            EXPECT_EQ(fromJson(restarted["again"]), after);
        } catch (const DriveError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

/// Level 200 has a win chapter, which the map plays on the player's next arrival. The game is killed at moments from
/// the result screen to the chapter; after a restart the map plays it unless it had begun, and it never plays again.
class WinComicsKillsTest : public KillsTest {
protected:
    static constexpr int kLevel = 200;

    /// Goes on to the map and closes its popups, which the chapter follows; then skips the chapter when it plays.
    bool winChapterPlays() {
        run(kToMap);
        for (int popups = 0; popups < 5 && !WindowController::isEmpty(); ++popups) run("back; wait 2");
        if (!ComicsController::getInstance()->isPlaying()) return false;
        run("tap Button_skipComics; wait 1");
        return true;
    }
};

/// What level 200's stored record says decides whether the map plays its win chapter.
TEST_F(WinComicsKillsTest, TheMapPlaysOnlyAQueuedWinChapterThatItHasNotPlayed) {
    const struct {
        const char* record;
        bool plays;
    } cases[] = {
        {R"({"score":1000,"star":1,"win_comics":true,"win_comics_due":true})", true},
        {R"({"score":1000,"star":1,"win_comics":true})", false},  // as stored before a chapter could wait
        {R"({"score":1000,"star":1,"win_comics_due":true})", false},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.record);
        try {
            const TemporaryFolder home;
            options.store = savedGame(kLevel - 1, {{format("level%i", kLevel), stored.record}});
            const bool plays = inChild([&] {
                                   launchAt(home.path(), 0);
                                   return Json(winChapterPlays());
                               }).asBool();
            EXPECT_EQ(plays, stored.plays);
        } catch (const DriveError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST_F(WinComicsKillsTest, KilledBeforeTheMapHasPlayedTheWinChapterItPlaysOnceAfterTheRestart) {
    // Boosters enough to beat the level's boss in a few shots.
    options.store = savedGame(kLevel - 1, {{"palyer_inventory", R"({"resources": [{"id": 0, "amount": 5000},
        {"id": 4, "amount": 9, "available": true}, {"id": 5, "amount": 9, "available": true},
        {"id": 6, "amount": 9, "available": true}, {"id": 7, "amount": 9, "available": true},
        {"id": 8, "amount": 9, "available": true}, {"id": 9, "amount": 9, "available": true},
        {"id": 10, "amount": 9, "available": true}, {"id": 11, "amount": 5}]})"}});
    inChild([&] {
        launchAt(prepared.path(), 0);
        run("wait 1");
        return Json();
    });
    constexpr auto kWithBoosters =
        "level 200 booster_balls booster_bomb booster_tornado booster_piranha booster_thirdball booster_aim";
    const struct {
        const char* name;
        const char* play;
        bool playsAfter;
    } moments[] = {
        {"on the result screen", "wait 1", true},
        {"on the way to the map", "wait 1; tap Button_gameOK; wait 0.3", true},
        {"as the map opens", "wait 1; tap Button_gameOK; until scene GlobalMapScene", true},
        {"as the chapter plays", "wait 1; tap Button_gameOK; until scene GlobalMapScene; wait 3; back; wait 2", false},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        try {
            const auto killed = copyOfPrepared();
            const bool won = inChild([&] {
                                 launchAt(killed->path(), 1);
                                 run(kWithBoosters);
                                 const bool won = run("autoplay 0")["won"].asBool();
                                 run(std::string("until popup level_complete_pop; ") + moment.play);
                                 return Json(won);
                             }).asBool();
            ASSERT_TRUE(won);
            const bool plays = inChild([&] {
                                   launchAt(killed->path(), 2);
                                   return Json(winChapterPlays());
                               }).asBool();
            EXPECT_EQ(plays, moment.playsAfter);
            const bool playsAgain = inChild([&] {
                                        launchAt(killed->path(), 3);
                                        return Json(winChapterPlays());
                                    }).asBool();
            EXPECT_FALSE(playsAgain);
        } catch (const DriveError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
