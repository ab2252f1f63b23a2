/*
 * Checks how won stars fill collections of puzzles, and how that progress is stored, restored,
 * replaced by a backend save and paid out. start() writes a small configuration and the profile,
 * launches the game and returns the controller, so stored records have to be put into the options
 * before it. UpdateCollections() then pours stars in, and the tests read the result through at(),
 * which goes by position, or stored(), which goes by id. One test feeds records straight to a
 * Collection, without the controller.
 */
#include "quests/CollectionController.h"

#include "Window/DialogCollections.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

/// Three collections: three puzzles of 5 (finished by 3), two puzzles of 4 and one more that never counts, one of 2.
constexpr auto kCollections = R"({"collections": [
    {"id": 7, "background": "a.jpg", "puzzle_count": 3, "puzzles": [{"id": 1, "stars": 5}, {"id": 2, "stars": 5},
     {"id": 3, "stars": 5}], "reward": [{"type": "coins", "count": 40}]},
    {"id": 8, "puzzle_count": 2, "puzzles": [{"id": 1, "stars": 4}, {"id": 2, "stars": 4}, {"id": 3, "stars": 4}]},
    {"id": 9, "puzzle_count": 1, "puzzles": [{"id": 1, "stars": 2}]}]})";

// Lists every puzzle, also those beyond puzzle_count that take no stars, so the second collection
// gives three numbers.
std::vector<int> collected(const Collection& collection) {
    std::vector<int> counts;
    for (const CollectionPuzzle& puzzle : collection.puzzles) counts.push_back(puzzle.starsCollected);
    return counts;
}

std::vector<bool> fresh(const Collection& collection) {
    std::vector<bool> flags;
    for (const CollectionPuzzle& puzzle : collection.puzzles) flags.push_back(puzzle.isNew);
    return flags;
}

class CollectionsTest : public GameTest {
protected:
    // The overlay and the options are filled before game() because the launch reads them. Without
    // the flag in the profile the controller starts inactive, which only the activation test
    // wants.
    CollectionController& start(bool activated = true) {
        overlay.write("config/config.json", kCollections);
        if (activated) options.store.emplace_back("user_profile", R"({"collections_activated": true})");
        game();
        GameController::getInstance();
        PlayerData::getInstance();
        return *CollectionController::getInstance();
    }
    // The index is a position from 0 and must exist, since the result is dereferenced unchecked:
    // at(1) is the collection whose record stored(8) returns.
    static Collection& at(int index) { return *CollectionController::getInstance()->getCollection(index); }
    static std::string stored(int id) { return PlayerData::getInstance()->loadCollectionState(id); }
};

TEST_F(CollectionsTest, StarsFillThePuzzlesInOrderAndOverflowIntoTheNextCollection) {
    CollectionController& collections = start();
    collections.UpdateCollections(3);
    collections.UpdateCollections(9);
    // 3 + 9 = 12 stars fill two puzzles of 5 and leave 2 in the third. Only the filled ones are
    // marked new.
    EXPECT_THAT(collected(at(0)), ElementsAre(5, 5, 2));
    EXPECT_THAT(fresh(at(0)), ElementsAre(true, true, false));
    // Count and target are those of the puzzle being filled, 2 of 5, not sums over the
    // collection's 15.
    EXPECT_EQ(at(0).GetStarsCount(), 2);
    EXPECT_EQ(at(0).GetStarsTarget(), 5);

    // 3 finish the first collection, 8 its two counted puzzles of the second, and the third puzzle takes none.
    collections.UpdateCollections(3 + 8 + 1);
    EXPECT_TRUE(at(0).isFinished());
    EXPECT_THAT(collected(at(1)), ElementsAre(4, 4, 0));
    EXPECT_THAT(collected(at(2)), ElementsAre(1));
    EXPECT_EQ(collections.getCurrentCollectionIdx(), 2);
    EXPECT_TRUE(collections.HasCollectionRewards());

    // Beyond the last collection stars are lost, and later ones change nothing.
    collections.UpdateCollections(50);
    collections.UpdateCollections(5);
    // One past the last position, so with everything full this index must not be passed to at().
    EXPECT_EQ(collections.getCurrentCollectionIdx(), 3);
    EXPECT_THAT(collected(at(2)), ElementsAre(2));
    // The record was written by UpdateCollections() itself, with no separate save. A full puzzle
    // is still stored as not opened, as opening is a step of its own.
    EXPECT_EQ(Json::parse(stored(9))->dump(),
              R"({"puzzles":[{"id":1,"count":2,"target":2,"opened":false}],"rewards_taken":false,)"
              R"("sharing_complete":false,"reward_animation_complete":false})");
}

TEST_F(CollectionsTest, NothingIsPouredBeforeActivation) {
    CollectionController& collections = start(false);
    collections.UpdateCollections(4);
    EXPECT_THAT(collected(at(0)), ElementsAre(0, 0, 0));
    collections.Activate();
    EXPECT_TRUE(UserProfileSave::getInstance()->collections_activated);
    // The 4 stars given before activation are gone rather than saved up: the first puzzle ends
    // with 4, not with 8 spread over two.
    collections.UpdateCollections(4);
    EXPECT_THAT(collected(at(0)), ElementsAre(4, 0, 0));
}

TEST_F(CollectionsTest, AStoredRecordRestoresItsCollection) {
    const struct {
        const char* record;
        std::vector<int> counts;
        int current;
        bool opened;
    } cases[] = {
        // The stored target replaces the configured one, and cuts what was collected.
        {R"({"puzzles": [{"id": 1, "count": 9, "target": 3}, {"id": 2, "count": 1, "target": 5}]})",
         {3, 1, 0},
         1,
         false},
        {R"({"puzzles": [{"id": 2, "count": 5, "target": 5}], "reward_animation_complete": true})", {0, 5, 0}, 0, true},
        {R"({"puzzles": "many"})", {0, 0, 0}, 0, false},
        {R"({"rewards_taken": true})", {0, 0, 0}, 0, false},
        {"{\"puzzles\": [{\"id\"", {0, 0, 0}, 0, false},
    };
    for (const auto& c : cases) {
        Collection collection;
        // The configuration has to come first, as the record only overlays the puzzles it names.
        // They are matched by id, not by position: a record holding just id 2 gives 0, 5, 0, and
        // the current puzzle stays at 0.
        collection.LoadConfig(*Json::parse(R"({"id": 1, "puzzle_count": 3, "puzzles": [{"id": 1, "stars": 5},
                                              {"id": 2, "stars": 5}, {"id": 3, "stars": 5}]})"));
        collection.Deserialize(c.record);
        EXPECT_EQ(collected(collection), c.counts) << c.record;
        EXPECT_EQ(collection.currentPuzzle, c.current) << c.record;
        // No row stores "opened" on a puzzle. In the second row the finished puzzle counts as
        // opened because the record says that the collection's reward animation is complete.
        EXPECT_EQ(collection.puzzles[1].opened, c.opened) << c.record;
    }
}

TEST_F(CollectionsTest, TheBackendsSaveReplacesEveryCollectionEvenWhereItSaysNothing) {
    options.store.emplace_back("collection_8", R"({"puzzles": [{"id": 1, "count": 4, "target": 4}]})");
    options.store.emplace_back("collection_9", R"({"puzzles": [{"id": 1, "count": 1, "target": 2}]})");
    CollectionController& collections = start();
    collections.UpdateCollections(3);
    ASSERT_THAT(collected(at(1)), ElementsAre(4, 0, 0));

    // Collection 7 is given, 8 is empty and 9 is missing. The last two both fall back to zero,
    // although they held 4 and 1 stars from their stored records.
    collections.updateServerSave(R"({"collection_7": {"puzzles": [{"id": 1, "count": 5, "target": 5}]},
                                     "collection_8": {}})");
    EXPECT_THAT(collected(at(0)), ElementsAre(5, 0, 0));
    EXPECT_THAT(collected(at(1)), ElementsAre(0, 0, 0));
    EXPECT_THAT(collected(at(2)), ElementsAre(0));
    // The reset is stored too, so the old 4 stars cannot return at the next launch. Parsing both
    // sides keeps differences in spacing out of the comparison.
    EXPECT_EQ(Json::parse(stored(8))->dump(), Json::parse(at(1).Serialize())->dump());
    EXPECT_EQ(collections.getCurrentCollectionIdx(), 0);
    EXPECT_TRUE(collections.isActivated());

    collections.updateServerSave("[1]");  // not an object: nothing changes
    EXPECT_THAT(collected(at(0)), ElementsAre(5, 0, 0));

    // Members of the wrong types leave every page as configured.
    collections.updateServerSave(
        R"({"collection_7": "5", "collection_8": {"puzzles": {"1": 4}}, "collection_9": [1]})");
    EXPECT_THAT(collected(at(0)), ElementsAre(0, 0, 0));
    EXPECT_THAT(collected(at(1)), ElementsAre(0, 0, 0));
    EXPECT_EQ(collections.getCurrentCollectionIdx(), 0);
}

TEST_F(CollectionsTest, ACompleteCollectionShowsAFullBarAndPaysOnce) {
    CollectionController& collections = start();
    collections.UpdateCollections(15);
    DialogCollectionsState state;
    state.sync(0);
    EXPECT_TRUE(state.complete);
    // A complete collection has no puzzle left to fill, so its target is 0. The bar's ratio is
    // expected to be 1 all the same and cannot come from dividing by that target.
    EXPECT_EQ(state.starsTarget, 0);
    EXPECT_FLOAT_EQ(state.ratio, 1);

    const int coins = PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Coins);
    // Takes the collection's id, not its position: 7 is the collection at index 0.
    collections.CompleteCollection(7);
    collections.CompleteCollection(70);  // no such collection
    EXPECT_EQ(PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Coins), coins + 40);
    EXPECT_TRUE(at(0).rewardsTaken);
    EXPECT_FALSE(collections.HasCollectionRewards());
    EXPECT_EQ(collections.GetLastUnrewardedCollectionIdx(), 0);  // its new puzzles are still to be shown
}

}  // namespace
