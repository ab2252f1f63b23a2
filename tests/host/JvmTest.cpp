// Makes every call to the Java side and has every callback entered, in a real Java machine.

#include <iostream>
#include <thread>

#include "Window/WindowController.h"
#include "ads/IAdsManager.h"
#include "data/ContentController.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "engine/java/Java.h"
#include "engine/java/Jni.h"
#include "engine/net/ServiceSetting.h"
#include "game/PlayerInventory.h"
#include "game/base/GameResource.h"
#include "playfab/Settings.h"
#include "social/PublisherPages.h"
#include "social/SocialManager.h"
#include "social/playfab/ServerInteractionUtils.h"
#include "tools/drive/Driver.h"

using namespace engine;

// Throws with the condition's own text, so the first failure ends the scenario and says what was
// not so.
#define REQUIRE(condition) ((condition) ? void() : throw DriveError("not so: " #condition))
// The condition is put into a lambda and evaluated anew at each look, so it must bear being run
// many times. It calls the member eventually(), so static methods cannot use it.
#define EVENTUALLY(condition) eventually(#condition, [&] { return static_cast<bool>(condition); })

namespace {

// Written with slashes, the form in which JNI looks up classes.
constexpr const char* kTestClass = "com/Quenbury/Velmora/JvmTest";

SocialManager& social() { return *SocialManager::getInstance(); }
int coins() { return PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Coins); }

// Has the Java side call one of the game's callbacks by name and returns its answer. The result is
// taken without a check, so this is for calls that must succeed.
std::string enter(const std::string& callback, const std::string& argument = "") {
    return java::callString(kTestClass, "enter", {callback, argument}).value();
}

// Searches the whole log, so a line from an earlier stage matches too. Where a line has to be new,
// the caller must remember how long the log was before.
bool logged(const std::string& text) {
    return java::callString(kTestClass, "log").value().find(text) != std::string::npos;
}

// One run of the game from the main menu to its end, driven from Java. The stages share a single
// game and lean on what earlier ones left, such as the login, the stored levels and the log, so
// their order matters.
class Scenario {
public:
    Scenario(JavaVM* vm, const std::string& home, std::string friendId)
        : driver({.home = home, .store = {{"user_profile", R"({"first_comics":true,"first_launch":true})"}}}),
          friendId(std::move(friendId)) {
        // The driver has put its stand-ins in place, but has not yet stepped the game.
        java::setJavaVM(vm);
        // Set before play() takes the first step, so that the game's first requests already go to
        // the configured server.
        playfab::Settings::current().baseUrl = serviceSetting("VELMORA_BACKEND_URL");
    }

    void play() {
        driver.untilScene("MainMenuScene");
        survivesBrokenMethods();
        logsIn();
        exchangesMessages();
        reports();
        ratesTheGame();
        showsAds();
        buys();
        // Has to be the last stage, as it ends the game and nothing can be stepped afterwards.
        leaves();
        REQUIRE(reportedProblems().empty());
    }

private:
    /// The Java side works in real time.
    void eventually(const std::string& what, const std::function<bool()>& condition) {
        // The pause comes before each look, giving the Java threads real time to work while the
        // driver steps the game.
        driver.until(
            what,
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return condition();
            },
            300);
    }

    // A missing class, a missing method and a Java exception must each come back as an empty or
    // false result. The calls that follow matter as much: JNI forbids most calls while an
    // exception is pending, so one left uncleared would break them.
    static void survivesBrokenMethods() {
        REQUIRE(!java::callVoid("no/such/ClassOnPurpose", "method", {"text"}));
        REQUIRE(!java::callString(kTestClass, "missingOnPurpose"));
        REQUIRE(!java::callBool(kTestClass, "throwOnPurpose"));
        REQUIRE(social().hasConnection());

        const std::string id = ServerInteractionUtils::GetInstallationID();
        // Eight digits, a hyphen, four digits and another hyphen fill places 0 to 13, so index 14
        // starts the third group.
        REQUIRE(id.size() == 36 && id[14] == '4');  // the version digit of a random UUID
    }

    void logsIn() {
        REQUIRE(!social().isFacebookLogedIn());
        social().login();
        EVENTUALLY(SocialManager::connection == SESSION_CONNECTED);
        // Letters beyond ASCII show that text keeps its encoding on the way from Java.
        REQUIRE(social().getOwnData()->name == "Zoë Müller");
        REQUIRE(social().getFriendDataByID(friendId));

        enter("setConnectionState", "1");
        // Still connected right after the callback returns: the news is handed to the game and
        // takes effect in a later step, not inside the call from Java.
        REQUIRE(SocialManager::connection == SESSION_CONNECTED);
        EVENTUALLY(SocialManager::connection == SESSION_DISCONNECTED);
        enter("setLoginResult", "true");
        EVENTUALLY(SocialManager::connection == SESSION_CONNECTED);
    }

    void exchangesMessages() {
        RivalData* finn = social().getFriendDataByID(friendId);
        social().sendMessages(MSG_SEND_ADD_LIFE, {finn});
        // Having been sent a life, the friend cannot be sent another for now, and that is how the
        // finished request shows.
        EVENTUALLY(!finn->IsAbleToSend());

        enter("addAppFriendsData", R"([{"levels":[100,200],"facebookId":")" + friendId + "\"}]");
        // Two level scores mean that two levels are done, which puts the friend on the third.
        EVENTUALLY(finn->level == 3);
        // An empty argument has to be borne without adding a message, since the inbox must hold
        // exactly one after the next call.
        enter("fillInbox");
        enter("fillInbox", R"([{"type":2,"objectID":"🐈","fromUser":")" + friendId + "\"}]");
        EVENTUALLY(social().getInbox().size() == 1);
        // This character lies outside the basic plane, where JNI's modified UTF-8 differs from the
        // standard form. A plain copy of the bytes would not survive the trip.
        REQUIRE(social().getInbox()[0]->requestId == "🐈");

        for (const int level : {1, 2, 3})
            PlayerData::getInstance()->storeLevelResult(level, "", {level * 10, 1}, true, true);
        // The scores stored above are the level times ten, and Java must get them in the order of
        // the levels.
        REQUIRE(enter("getAllScores") == "[10, 20, 30]");
    }

    static void reports() {
        const GameResource bombs{GameResourceType::BoosterBomb, 2};
        // Often enough to overflow the table of local references, were any left behind.
        for (int i = 0; i < 100; ++i) social().AnalyticsReportLevelEnd(7, true, {{bombs}}, {1200, 3, 5});
        social().AnalyticsReportLevelStart(7);
        social().AnalyticsReportLevelUnlocked(8);
        social().AnalyticsReportCurrencyAccrual({GameResourceType::Coins, 5}, true);
        // The byte F1 alone is not valid UTF-8. The call must still arrive, and the log is checked
        // up to the place where that value begins.
        social().logEventWithMapParam("Probe", {{"cat", "🐈"}, {"cut", "\xF1"}}, "all");
        // Empties the schedule, so that the two lines counted below are the two notifications set
        // next. They share the number 4 and both must stay.
        social().cancelNotifiers();
        social().setupNotifier(60, "session_ok", 4, true);
        social().setupNotifier(90, "session_ok", 4, false);
        const std::string schedule = java::callString(kTestClass, "recall", {std::string("notifications")}).value();
        REQUIRE(std::ranges::count(schedule, '\n') == 2 && schedule.starts_with("4\t") &&
                schedule.find("\tfalse\tOK\n") != std::string::npos);
        // What came due while the game was closed is logged at the next start, and leaves the schedule.
        social().setupNotifier(0, "session_ok", 9, false);
        java::callVoid("com/Quenbury/desktop/Reminders", "reportDue");
        REQUIRE(logged("notification came due\t9\t"));
        REQUIRE(java::callString(kTestClass, "recall", {std::string("notifications")}).value() == schedule);
        social().cancelNotifiers();
        social().PostWallPicture("a", "b", "c", "d", "e");
        social().showInviteFriends();
        social().ShowMarketRatePage();
        social().endAnalyticsSession();
        REQUIRE(social().getDeviceInfo().ends_with(" / " + PlayerData::getCurrentVersion()));
        REQUIRE(social().getDeviceInfoInUrl().starts_with("&"));

        for (const char* line : {"level start\tGame Level 0007", "=2\tscore=1200 stars=3 pearls=5", "level unlocked\t8",
                                 "hard_currency\t5\tpurchased", "all\tProbe\tcat,🐈,cut,",
                                 "notification\t4\t60\ttrue\tOK", "notifications cancelled", "a\tb\tc\td\te", "invite",
                                 "rate page", "session ended", "MainMenuScene", "playfab_id"}) {
            // Checked together at the end of the stage. Some lines, like the scene's name, stem
            // from earlier stages.
            if (!logged(line)) throw DriveError(std::string("not in the log: ") + line);
        }
    }

    /// Rating, by touch, sends the player to the game's store page, and that page is there.
    void ratesTheGame() {
        constexpr std::string_view kLine = "rate page\t";
        WindowController::create("rate_game_pop", true);
        driver.untilPopup("rate_game_pop");
        driver.wait(1);
        // The rate page was already asked for in reports(), so the search must start behind what
        // the log holds now, or it would find that older line.
        const size_t before = java::callString(kTestClass, "log").value().size();
        driver.tap("Button_rateGame");
        std::string log;
        // Fetches the log into the local variable at each look, so afterwards it holds the very
        // text in which the line was found.
        EVENTUALLY((log = java::callString(kTestClass, "log").value()).find(kLine, before) != std::string::npos);
        const size_t from = log.find(kLine, before) + kLine.size();
        // The address runs to the end of its line. Without a line break the length becomes huge,
        // and substr stops at the end of the text.
        const std::string page = log.substr(from, log.find('\n', from) - from);
        // Needs a network. A call that brings no answer turns into an empty text and fails like a
        // wrong status.
        if (java::callString(kTestClass, "statusOf", {page}).value_or("") != "200")
            throw DriveError("the store page does not answer: " + page);
    }

    void showsAds() {
        // Together with levels 1 to 3 from exchangesMessages() this makes ten finished levels, so
        // the player falls into the 11-30 range that the expected advertisement name carries.
        for (int level = 4; level <= 10; ++level)
            PlayerData::getInstance()->storeLevelResult(level, "", {10, 1}, true, false);
        IAdsManager* ads = GameData::getInstance()->getAdsManager();
        ads->notify(AdsNotifyType::NoLives);
        REQUIRE(logged("interstitial\tchartboost\tno_lives_11-30_level_zrq"));
        // The host has no ad network, and has the game show a card for the advertisement's wait, which a tap skips.
        EVENTUALLY(WindowController::getWindow("sandbox_ad_pop") != nullptr);
        driver.untilPopup("sandbox_ad_pop");
        driver.tap("sandbox_ad_pop/Button_closePopUp");
        driver.until("the card has gone", [] { return WindowController::getWindow("sandbox_ad_pop") == nullptr; });

        // Read after the first card has gone, so the single coin can come from the rewarded
        // advertisement alone.
        const int before = coins();
        ads->showRewardedAD(AdsRewardType::Coins, true);
        EVENTUALLY(coins() == before + 1);
    }

    void buys() {
        const BankItem& pack = ContentController::getInstance()->bankContent.getItems().front();
        // The price text arrives from the store some time after the start, so it is waited for
        // before anything is bought.
        EVENTUALLY(pack.defaultText == "€1.09");

        int before = coins();
        // Enters the payment callback directly, without a purchase behind it. The request further
        // down goes the whole way through the store.
        enter("paymentCompleted", pack.productId);
        EVENTUALLY(coins() > before);

        // A paid purchase is credited, and then finished, so that the next start does not report it again.
        before = coins();
        social().payRequest(pack.productId);
        EVENTUALLY(coins() == before + pack.rewards.front().getCount());
        REQUIRE(logged("purchase\t" + pack.productId + "\tsandbox-"));
        EVENTUALLY(java::callString(kTestClass, "recall", {std::string("store-purchases")})
                       .value_or("")
                       .find(" " + pack.productId + " finished") != std::string::npos);

        REQUIRE(java::openUrl(PublisherPages::address(PublisherPages::kPurchaseNotice)));
        REQUIRE(logged(std::string(PublisherPages::kPurchaseNotice)));

        UserProfileSave* profile = UserProfileSave::getInstance();
        // Cleared first, so that the flag can be set again by the purchase alone. It is cleared
        // once more below, where updatePurchases() has to restore it from what was bought before.
        profile->setPayingUser(false);
        social().payRequest(SocialManager::PRODUCT_ID_NO_ADS);
        EVENTUALLY(profile->paying_user);

        profile->setPayingUser(false);
        social().updatePurchases();
        EVENTUALLY(profile->paying_user);
    }

    // Goes through the ways out in turn: logging out, the question before quitting, the exit
    // callback, and at last the restart, after which the director must have ended.
    void leaves() {
        social().logout();
        REQUIRE(!social().isFacebookConnected());
        enter("callExitScene");
        driver.untilPopup("game_quite_pop");
        enter("OnApplicationExit");
        social().restartApplication(true);
        EVENTUALLY(director().hasEnded());
    }

    Driver driver;
    std::string friendId;
};

}  // namespace

// Called from Java, which gets true if the whole scenario held. The JNIEnv belongs to the calling
// thread, so the scenario is given the JavaVM, which is valid in any thread.
extern "C" JNIEXPORT jboolean JNICALL Java_com_Quenbury_Velmora_JvmTest_play(JNIEnv* env, jclass, jstring home,
                                                                             jstring friendId) {
    try {
        JavaVM* vm = nullptr;
        env->GetJavaVM(&vm);
        Scenario(vm, java::toNative(env, home), java::toNative(env, friendId)).play();
        return JNI_TRUE;
    } catch (const std::exception& error) {
        // A C++ exception must not pass into Java frames, so it is caught here, printed, and
        // turned into a false result.
        std::cerr << "FAILED: " << error.what() << '\n';
        return JNI_FALSE;
    }
}
