/*
 * Tests friends, their scores, gifts and requests for help, partly against a local backend and
 * partly with friends made up on this device. In the backend tests the other accounts either play
 * on a simulated second device or take turns on this one, and queued requests are drained before
 * the results are read. The made-up friends make ranking, limits and batches testable without a
 * login. Expected orders are written as short strings or lists of names.
 */
#include "social/playfab/ServerInteractionUtils.h"
#include "social/playfab/cAsyncCommands.h"
#include "social/playfab/cPlayfabUser.h"
#include "social/playfab/cServerSettings.h"
#include "tests/Classes/social/OnlineTest.h"
#include "tools/drive/LocalBackend.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class FriendsTest : public OnlineTest {
protected:
    /// Each friend has won level 1 with that score, on a device of their own.
    void meet(const std::map<std::string, int>& scores) {
        // The friends play before this device starts, so they and their scores are already on the
        // backend when the login here asks for them.
        for (const auto& [name, score] : scores) {
            playOnOtherDevice("profile " + name + "; tap Button_FBconnect; until popup fb_connect_ok",
                              {{"level1", format(R"({"score":%d,"stars":1})", score)}});
        }
        start();
        connect();
    }

    /// Friends that only this device knows, named by their ids.
    static void imagineFriends() {
        social().fillAppFriends(
            R"([{"id":"A","first_name":"A"},{"id":"B","first_name":"B"},{"id":"C","first_name":"C"}])");
    }

    static std::vector<std::string> ranking(int level, int playerScore) {
        SocialManager::Friends best;
        social().fillLevelTopScores(level, playerScore, best);
        std::vector<std::string> names;
        // A place that nobody has earned is a null entry, written here as "-".
        for (const RivalData* rival : best) names.push_back(rival ? rival->name : "-");
        return names;
    }

    static std::string senders() {
        std::string ids;
        // The names are joined in the order of the inbox, which lets one string check both the
        // order and the number of gifts.
        for (const auto& message : social().getInbox()) ids += message->sender->name;
        return ids;
    }
};

TEST_F(FriendsTest, TwoAccountsSeeEachOthersScoresAndAGiftArrivesOnce) {
    start();
    winLevels(2, 700);
    connect("Ann");
    const auto switchTo = [&](const std::string& name) {
        social().logout();
        startConnecting(name);
        // The device holds the progress of the account that was just left, so the login asks which
        // save to keep. The local one is chosen, so the new account takes over that progress.
        run("until popup save_pop; tap Button_useLocalSave; until popup fb_connect_ok; wait 30");
    };

    switchTo("Bob");
    RivalData* ann = social().getAppFriends().at(0);
    EXPECT_THAT(ann->scores, ElementsAre(700, 700));
    winLevels(3, 900);
    social().sendMessages(MSG_SEND_ADD_LIFE, {ann});
    social().sendMessages(MSG_SEND_ADD_LIFE, {ann});  // within the cooldown
    // Sends the waiting gifts and scores while Bob is still signed in, ahead of the logout in the
    // next switch.
    drainQueue();

    switchTo("Ann");
    EXPECT_THAT(social().getAppFriends().at(0)->scores, ElementsAre(900, 900, 900));
    EXPECT_EQ(senders(), "Bob");
    // A long absence makes the game fetch the inbox again. The gift must not appear twice, and
    // once it is dropped, a further fetch must not bring it back.
    run("away 200; wait 30");
    EXPECT_EQ(senders(), "Bob");
    social().dropFromInbox(social().getInbox().at(0).get());
    run("away 200; wait 30");
    EXPECT_EQ(senders(), "");
}

TEST_F(FriendsTest, ARefusedGiftOrHelpCostsNothingAndTheBackendsCooldownComesBack) {
    meet({{"Bob", 200}});
    RivalData* bob = social().getAppFriends().at(0);
    const int lives = amount(InventoryResourceType::Lives);
    social().HelpFriends({{MSG_SEND_ADD_LIFE, {bob->facebookId}}});  // Bob never asked
    social().sendMessages(MSG_SEND_ADD_LIFE, {bob});
    game().wait(1);
    // With the local time cleared, the second gift does go out, and it is the backend that has to
    // refuse it. That is why two calls are counted, although Bob receives one gift.
    bob->lastSendTime = 0;  // as though this device had not heard of that gift
    social().sendMessages(MSG_SEND_ADD_LIFE, {bob});
    drainQueue();
    EXPECT_EQ(callsOf("sendFriendGift").size(), 2u);

    game().wait(120);
    // The refresh brings the backend's record of the gift back to this device, so the cooldown
    // that was wiped above holds again.
    cPlayfabUser::CurrentUser()->CheckFriendGiftsRefresh();
    drainQueue();
    EXPECT_FALSE(bob->IsAbleToSend());
    EXPECT_EQ(SocialManager::connection, SESSION_CONNECTED);
    EXPECT_EQ(amount(InventoryResourceType::Lives), lives);

    std::vector<int> received;
    // Read straight from the backend, as Bob would see it. It is kept in a variable so that it
    // outlives the loop over its gifts.
    const Json bobs = resultFor("Bob", "readInbox");
    for (const Json& gift : bobs["gifts"].elements()) received.push_back(gift["itemType"].asInt());
    EXPECT_THAT(received, ElementsAre(MSG_SEND_ADD_LIFE));
}

TEST_F(FriendsTest, OverlappingScoreRequestsEachReachTheirOwnFriend) {
    meet({{"Bob", 200}, {"Cleo", 300}});
    // A copy of the list, but its pointers still lead to the same friends, so the answers can be
    // read through it.
    const SocialManager::Friends friends = social().getAppFriends();
    for (RivalData* rival : friends) {
        rival->scores.clear();
        // The second request leaves before the first has been answered. Each answer has to find
        // its own friend, or the two scores would be swapped or lost.
        cAsyncCommands::GetInstance()->GetFirendsProgress(rival->backendId);
    }
    game().wait(1);
    EXPECT_THAT(friends.at(0)->scores, ElementsAre(200));
    EXPECT_THAT(friends.at(1)->scores, ElementsAre(300));
}

TEST_F(FriendsTest, ALevelRanksTheBestThreeWhoHavePlayedIt) {
    start();
    EXPECT_THAT(ranking(1, 500), ElementsAre("User", "-", "-"));
    connect();
    imagineFriends();
    social().addAppFriendsData(R"([{"facebookId":"A","levels":[500,500,1]},{"facebookId":"B","levels":[500,400]}])");
    // At equal scores friends stand before the player. Level 1 reads the first score of each list,
    // so all three have 500; on level 2 B has 400 and comes last.
    EXPECT_THAT(ranking(1, 500), ElementsAre("B", "A", "Ann"));
    EXPECT_THAT(ranking(2, 500), ElementsAre("A", "Ann", "B"));
    // Only A has a third score, so one place stays open. C has no scores and is not ranked, and
    // level 0 has no entry in any list, which leaves the player alone.
    EXPECT_THAT(ranking(3, 500), ElementsAre("Ann", "A", "-"));
    EXPECT_THAT(ranking(0, 500), ElementsAre("Ann", "-", "-"));
}

TEST_F(FriendsTest, TheInboxKeepsTheNewestGiftsOfFriendsUntilTheyExpire) {
    start();
    imagineFriends();
    cServerSettings* server = cServerSettings::GetInstance();
    server->giftsLimit = 3;
    // The stranger's gift is dropped, which leaves A and B. With C and A added later there are
    // four, one over the limit, so the oldest goes and B, C, A remain. Reading the storage again
    // must not change that.
    social().AcceptGiftsFromServer({{"A"}, {"stranger"}, {"B"}});
    game().away(100);
    social().AcceptGiftsFromServer({{"C"}, {"A"}});
    social().ReadUnacceptedMessagesFromStorage();
    EXPECT_EQ(senders(), "BCA");

    // Gifts last 259200 seconds, or three days. B's is now 100 + 259150 = 259250 seconds old and
    // goes, while the later two are at 259150 and stay.
    game().away(259200 - 50);
    social().DisapearMessagesByTimerFromInbox();
    EXPECT_EQ(senders(), "CA");

    // A negative limit keeps no gifts at all, not even those already in the inbox.
    server->giftsLimit = -1;
    social().AcceptGiftsFromServer({{"B"}});
    EXPECT_EQ(senders(), "");
}

TEST_F(FriendsTest, RequestsAndAnswersGoOutInBatchesToFriendsOnly) {
    start();
    imagineFriends();
    cServerSettings::GetInstance()->askCount = 2;
    // The stranger, the number and the second A are left out. A, B and C remain, and with two to a
    // request that makes one batch of two and one of one.
    social().sendMessagesToFriends(R"({"friends":["A","stranger",7,"B","A","C"],"type":2})");
    social().HelpFriends({{MSG_SEND_UNLOCK_PAYWALL, {"stranger", "B"}}});
    drainQueue();

    std::vector<std::string> asked;
    for (const Call& call : callsOf("askHelpFriend")) asked.push_back(call.request["FunctionParameter"].asString());
    EXPECT_THAT(asked, ElementsAre(R"({"friendFbIds":["A","B"],"senderFbId":"0","itemType":2})",
                                   R"({"friendFbIds":["C"],"senderFbId":"0","itemType":2})"));
    EXPECT_EQ(callsOf("helpFriend").at(0).request["FunctionParameter"].asString(),
              R"({"friendFbId":["B"],"senderFbId":"0","itemType":1})");
    // Asking uses up the turn for that kind of help alone: all three friends have just been asked
    // for it, yet all three can still be asked to unlock.
    EXPECT_THAT(social().getAppFriendsAllowedToAsk(), testing::IsEmpty());
    EXPECT_EQ(social().getAppFriendsAllowedToAskUnlock().size(), 3u);
}

TEST_F(FriendsTest, APictureIsFittedIntoItsHolderAndItsAddressNamesNoFile) {
    start();
    const std::string installation = ServerInteractionUtils::GetInstallationID();
    // The address ends in a slash and the word "installation". If a file were named after that
    // ending, the picture could land on stored data, so the installation id is compared before and
    // after.
    const std::string url = game().getBackend().getService()->signIn("Eve").picture + "?/installation";
    const RefPtr<Node> holder = make<Node>();
    holder->setContentSize({60, 40});
    social().loadAvatar(holder, url);
    social().loadAvatar(make<Node>(), url);  // gone before the answer
    game().wait(1);

    const Node* picture = holder->getChildByTag(3);
    ASSERT_TRUE(picture);
    // The holder is 60 by 40, and the scaled picture has to fill its height exactly.
    EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScaleY(), 40);
    EXPECT_EQ(ServerInteractionUtils::GetInstallationID(), installation);

    run("network off");
    social().loadAvatar(holder, url);
    // A second load into the same holder must not leave two pictures on top of each other.
    EXPECT_EQ(holder->getChildrenCount(), 1u);
}

}  // namespace
