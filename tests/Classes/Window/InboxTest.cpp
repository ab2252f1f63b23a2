// The inbox popup over an inbox that changes under it.
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/LocationsController.h"
#include "tests/Classes/social/OnlineTest.h"

using namespace engine;

namespace {

// Friends A, B and C are known from the start, so a letter sent by "A" is shown under the name
// Ada, "B" under Bo and "C" under Cy. The tests write letters by id and compare whole row texts by
// name.
class InboxTest : public OnlineTest {
protected:
    void SetUp() override {
        start();
        social().fillAppFriends(
            R"([{"id":"A","first_name":"Ada"},{"id":"B","first_name":"Bo"},{"id":"C","first_name":"Cy"}])");
    }

    // Sets the session to connected before the popup is made and returns only once it is up, so a
    // caller can read the rows at once.
    void openInbox() {
        SocialManager::connection = SESSION_CONNECTED;
        WindowController::create("inbox_pop", true);
        game().untilPopup("inbox_pop");
    }

    /// The names of the rows in the list, top first.
    static std::vector<std::string> rows() {
        // The height is stored negated, so that an ascending sort puts the top row first: a row at
        // y 300 is keyed -300 and comes before one at y 200, keyed -200.
        std::vector<std::pair<float, std::string>> found;
        WindowController::getWindow("inbox_pop")->walk([&](Node& node) {
            if (node.getName().starts_with("slot_") && node.getParent()) {
                found.emplace_back(-node.getPositionY(), node.require<ui::Text>("label_name")->getString());
            }
        });
        std::ranges::sort(found);
        std::vector<std::string> texts;
        for (const auto& [y, text] : found) texts.push_back(text);
        return texts;
    }

    // Calls the popup's own function by name instead of tapping a button, and sets the session to
    // connected first. A test that needs to accept while disconnected has to make the call itself.
    static void accept() {
        SocialManager::connection = SESSION_CONNECTED;
        WindowController::getWindow("inbox_pop")->callFunction("acceptMessages");
    }

    static int lives() { return amount(InventoryResourceType::Lives); }
};

TEST_F(InboxTest, TheOpenInboxFollowsEveryChangeAndCreditsOnlyWhatIsStillThere) {
    // Leaves two of the five lives. With full lives a gift would not be credited anyway, and the
    // unchanged count at the end would prove nothing.
    PlayerInventory::addRes(InventoryResourceType::Lives, -3, false, false);
    social().AcceptGiftsFromServer({{"A", MSG_SEND_ADD_LIFE}, {"B", MSG_ASK_ADD_LIFE}});
    openInbox();
    // The newest letter stands on top: Bo's came second in the list and is the first row.
    EXPECT_THAT(rows(), testing::ElementsAre("Bo asks you for a life", "Ada sent you a life"));

    // The social network's requests take the place of the inbox.
    social().fillInbox(R"([{"fromUser":"C","type":0,"objectID":"7"}])");
    EXPECT_THAT(rows(), testing::ElementsAre("Cy sent you a life"));

    // As a logout does.
    social().ClearInbox();
    EXPECT_THAT(rows(), testing::IsEmpty());
    // Counted after the inbox was cleared, so accepting must add nothing although the popup had
    // shown two gifts of a life.
    const int before = lives();
    accept();
    game().wait(1);
    EXPECT_EQ(lives(), before);
}

TEST_F(InboxTest, LivesWaitForRoomAndKindsAboveThreeAreShownAsAskingForAKeyAndAcceptedAsNothing) {
    social().AcceptGiftsFromServer({{"A", MSG_SEND_ADD_LIFE}, {"B", 7}});
    openInbox();
    EXPECT_THAT(rows(), testing::ElementsAre("Bo asks you for a key", "Ada sent you a life"));
    // The case rests on full lives; with room for one more, Ada's gift could be taken and the
    // inbox would shrink.
    ASSERT_EQ(lives(), 5);
    accept();
    game().wait(1);
    EXPECT_EQ(lives(), 5);
    // Both letters stay, Ada's because there is no room for the life and Bo's because its kind
    // leads to no action.
    EXPECT_EQ(social().getInbox().size(), 2u);
    EXPECT_TRUE(callsOf("helpFriend").empty());
}

TEST_F(InboxTest, AnAskAnsweredIsHelpedOnceAndLeavesTheInbox) {
    social().AcceptGiftsFromServer({{"A", MSG_ASK_ADD_LIFE}, {"B", MSG_ASK_UNLOCK_PAYWALL}, {"C", MSG_ASK_ADD_LIFE}});
    openInbox();
    // Untick Bo's request for a key.
    auto* tick = WindowController::getWindow("inbox_pop")->require<ui::CheckBox>("slot_1/back/check_select");
    ASSERT_TRUE(tick->isVisibleInTree());
    run("tap slot_1/back/check_select");
    // A single unticked row is enough to clear the box over the list.
    EXPECT_FALSE(WindowController::getWindow("inbox_pop")->require<ui::CheckBox>("Button_check_all")->isSelected());
    accept();
    drainQueue();
    std::vector<std::string> helped;
    for (const Call& call : callsOf("helpFriend")) helped.push_back(call.request["FunctionParameter"].asString());
    // These asks never reached the backend, which refuses the help and hears it again as the queue retries.
    helped.erase(std::unique(helped.begin(), helped.end()), helped.end());
    EXPECT_THAT(helped, testing::ElementsAre(R"({"friendFbId":["A"],"senderFbId":"0","itemType":0})",
                                             R"({"friendFbId":["C"],"senderFbId":"0","itemType":0})"));
    ASSERT_EQ(social().getInbox().size(), 1u);
    EXPECT_EQ(social().getInbox().front()->sender->facebookId, "B");
}

TEST_F(InboxTest, TheBoxOverTheListTicksAndUnticksEveryRowAtOnceAndFollowsEachRow) {
    social().AcceptGiftsFromServer(std::vector<cReadInboxResponse::cParsedGift>(20, {"A", MSG_ASK_ADD_LIFE}));
    openInbox();
    auto* popup = WindowController::getWindow("inbox_pop");
    auto* all = popup->require<ui::CheckBox>("Button_check_all");
    // Counts the ticks of the rows that exist at the moment. Rows are made as they scroll into
    // view, so this is less than the twenty letters.
    const auto ticked = [popup] {
        int count = 0;
        popup->walk([&](Node& node) {
            if (auto* check = dynamic_cast<ui::CheckBox*>(&node); check && node.getName() == "check_select") {
                count += check->isSelected();
            }
        });
        return count;
    };
    const int shown = ticked();
    ASSERT_GT(shown, 3);

    run("tap Button_check_all");
    EXPECT_FALSE(all->isSelected());
    EXPECT_EQ(ticked(), 0);
    // Finds the highest row by position, as its slot number depends on the number of letters.
    // Pairs compare by height first, and the start value lies far below any row.
    std::pair<float, std::string> top{-1e9f, ""};
    popup->walk([&](Node& node) {
        if (node.getName().starts_with("slot_")) top = std::max(top, {node.getPositionY(), node.getName()});
    });
    run("tap " + top.second + "/back/check_select");
    EXPECT_EQ(ticked(), 1);
    EXPECT_FALSE(all->isSelected());
    // With one row ticked out of many, the box ticks the rest; it does not clear the one.
    run("tap Button_check_all");
    EXPECT_TRUE(all->isSelected());
    EXPECT_EQ(ticked(), shown);
    run("tap Button_check_all");
    accept();
    drainQueue();
    EXPECT_TRUE(callsOf("helpFriend").empty());
    // All twenty letters stay, so unticking also covers the letters whose rows were never made.
    EXPECT_EQ(social().getInbox().size(), 20u);
}

TEST_F(InboxTest, RowsAreMadeAsTheyScrollIntoViewAndADragTapsNothing) {
    std::vector<cReadInboxResponse::cParsedGift> letters(12, {"A", MSG_ASK_ADD_LIFE});
    letters.front().sender = "C";  // the oldest, at the bottom
    social().AcceptGiftsFromServer(letters);
    openInbox();
    const size_t first = rows().size();
    EXPECT_GT(first, 3u);
    EXPECT_LT(first, 12u);
    EXPECT_EQ(rows().front(), "Ada asks you for a life");

    // Up the list from a row's tick, which stays as it was.
    run("drag 384 300 384 900; wait 1");
    // Rows made earlier are kept when they leave the view, so after the drag all twelve exist and
    // the oldest letter is the last.
    EXPECT_EQ(rows().size(), 12u);
    EXPECT_EQ(rows().back(), "Cy asks you for a life");
    // The drag began on a tick. Had it counted as a tap, that row would be unticked and this box
    // with it.
    EXPECT_TRUE(WindowController::getWindow("inbox_pop")->require<ui::CheckBox>("Button_check_all")->isSelected());
}

TEST_F(InboxTest, ALetterThatTookThePlaceOfAShownOneIsNotTakenForIt) {
    PlayerInventory::addRes(InventoryResourceType::Lives, -3, false, false);
    social().AcceptGiftsFromServer({{"A", MSG_SEND_ADD_LIFE}});
    openInbox();
    // A logout: the popup keeps the rows that it showed, and the letters go.
    SocialManager::connection = SESSION_DISCONNECTED;
    social().ClearInbox();
    // A new letter, which a row holding the old one's address could take for it, once that memory is free.
    social().AcceptGiftsFromServer({{"B", MSG_SEND_ADD_LIFE}});
    EXPECT_THAT(rows(), testing::ElementsAre("Ada sent you a life"));

    const int before = lives();
    // Called directly, because accept() would set the session back to connected.
    WindowController::getWindow("inbox_pop")->callFunction("acceptMessages");
    game().wait(1);
    EXPECT_EQ(lives(), before);
    // Ada's row must credit nothing, and Bo's letter, which was never shown, must not be used up
    // in its place.
    ASSERT_EQ(social().getInbox().size(), 1u);
    EXPECT_EQ(social().getInbox().front()->sender->facebookId, "B");
}

TEST_F(InboxTest, AKeyOpensTheMainMapsGateAlsoWhileAnEventMapShows) {
    const auto& markers = LocationsController::getInstance()->getMarkers("");
    const LevelMarker* gate = *std::ranges::find_if(markers, &LevelMarker::isBlocker);
    // Stores a result for each level below the gate's own, so that the gate is what stands in the
    // player's way. The markers are refreshed afterwards, once the results are in.
    for (int level = 1; level < gate->getLevel(); ++level) {
        PlayerData::getInstance()->storeLevelResult(level, "", {.score = 100, .stars = 1}, true, false);
    }
    LocationsController::getInstance()->updateByPrefix("");
    social().AcceptGiftsFromServer({{"A", MSG_SEND_UNLOCK_PAYWALL}});
    openInbox();
    // Switched after the popup opened and before the key is accepted, so the key has to find the
    // main map's gate without relying on the current map.
    GameController::getInstance()->mapPrefix = "fair1";
    accept();
    game().wait(1);
    EXPECT_THAT(PlayerData::getInstance()->checkUsedUnlock(gate->getLevel()), testing::ElementsAre("A"));
    EXPECT_TRUE(social().getInbox().empty());
}

TEST_F(InboxTest, TheListStopsWhereTheFingerLetsGo) {
    social().AcceptGiftsFromServer(std::vector<cReadInboxResponse::cParsedGift>(12, {"A", MSG_ASK_ADD_LIFE}));
    openInbox();
    const auto* list = WindowController::getWindow("inbox_pop")->require<ui::ScrollView>("friend_list");
    run("drag 384 300 384 600");
    // Read right after the finger lifts and compared exactly a second later, so any coasting of
    // the list fails the test.
    const float released = list->getInnerContainerPosition().y;
    run("wait 1");
    EXPECT_EQ(list->getInnerContainerPosition().y, released);
}

TEST_F(InboxTest, RowsStandInTheirPlacesAtEveryCountAlsoForLettersThatComeWhileItShows) {
    for (const size_t count : {1, 6, 12}) {
        // The letters of the round before are still in the inbox; they have to go before the popup
        // opens, so that each round starts from the empty list.
        social().ClearInbox();
        openInbox();
        Window* inbox = WindowController::getWindow("inbox_pop");
        EXPECT_TRUE(inbox->require("lbl_empty")->isVisible());
        social().AcceptGiftsFromServer(std::vector<cReadInboxResponse::cParsedGift>(count, {"A", MSG_ASK_ADD_LIFE}));
        EXPECT_FALSE(inbox->require("lbl_empty")->isVisible());

        // The last at the top of a list at least as high as its view, each row as high as its background and 5 apart.
        const auto* list = inbox->require<ui::ScrollView>("friend_list");
        const Size view = list->getContentSize();
        const float height = loadLayoutOrEmpty("res/popups/friend_sendLife")->require("back")->getContentSize().height;
        // With rows 100 high and a view of 600, one letter needs 110 and the view's 600 is used,
        // while twelve need 12 * 105 + 5 = 1265.
        const float inner = std::max(view.height, static_cast<float>(count) * (height + 5) + 5);
        EXPECT_EQ(list->getInnerContainerSize().height, inner) << count;
        size_t made = 0;
        for (size_t j = 0; j < count; ++j) {
            const Node* row = inbox->findNode(format("slot_%zu", j));
            // A row that has not scrolled into view is not there to be measured; the count after
            // the loop makes sure that enough of them were.
            if (!row || !row->getParent()) continue;
            ++made;
            // The last letter's centre is half a row and a gap below the top. With twelve rows of
            // 100 in 1265, row 11 is at 1210 and row 0 at 1210 - 11 * 105 = 55, which leaves a gap
            // of 5 under it.
            const float y = inner - height / 2 - 5 - static_cast<float>(count - 1 - j) * (height + 5);
            EXPECT_EQ(row->getPosition(), Vec2(view.width / 2, y)) << count << " rows, row " << j;
        }
        EXPECT_GE(made, std::min<size_t>(count, 5)) << count;
        run("dismiss");
    }
}

}  // namespace
