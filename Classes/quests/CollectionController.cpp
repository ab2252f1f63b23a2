/*
 * Spreads won stars over a list of collections and keeps each one's stored record up to date.
 * Loading builds the collections, lays their saved progress over them and then looks for the first
 * unfinished one, whose index equals the list's size when all are finished. A save from the
 * backend goes through the same steps on the collections already built.
 */
#include "quests/CollectionController.h"

#include "Window/DialogCollections.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"

using namespace engine;

void CollectionController::LoadCollections(const Json& block) {
    currentCollection = 0;
    collections.clear();
    for (const Json& element : block.elements()) {
        auto& collection = *collections.emplace_back(std::make_unique<Collection>());
        collection.LoadConfig(element);
        // Needs LoadConfig first, which supplies both the id that finds the record and the puzzles
        // that take its values.
        collection.Deserialize(PlayerData::getInstance()->loadCollectionState(collection.id));
    }
    findCurrentCollection();
    // Comes after the list and the current index are ready, since activation also initialises the
    // popup.
    if (UserProfileSave::getInstance()->collections_activated) Activate();
}

void CollectionController::findCurrentCollection() {
    const auto open = std::ranges::find_if_not(collections, [](const auto& it) { return it->isFinished(); });
    currentCollection = static_cast<uint16_t>(open - collections.begin());
}

void CollectionController::Activate() {
    activated = true;
    // LoadCollections reads this flag, so activation carries over to the next load.
    UserProfileSave::getInstance()->setCollectionsActivated(true);
    DialogCollections::firstInit();
}

void CollectionController::UpdateCollections(int stars) {
    if (!activated) return;
    while (stars > 0 && currentCollection < collections.size()) {
        Collection& collection = *collections[currentCollection];
        // Stars that exactly finish a collection return 0 and the index stays. The next call gets
        // all its stars back from that finished collection and only then moves on.
        stars = collection.Update(stars);
        // Stored inside the loop because one call can change several collections.
        store(collection, true);
        if (stars > 0) ++currentCollection;
    }
}

int CollectionController::GetLastUnrewardedCollectionIdx() const {
    for (int index = 0; index < currentCollection && index < getCollectionsCount(); ++index) {
        const Collection& collection = *collections[index];
        if (!collection.rewardsTaken || collection.HasNewFinishedPuzzles()) return index;
    }
    // Falls back to the first collection when all are finished. An empty list also gives 0, for
    // which getCollection returns null.
    return currentCollection < collections.size() ? currentCollection : 0;
}

void CollectionController::CompleteCollection(int id) {
    Collection* collection = findCollection(id);
    if (!collection) return;
    collection->SetComplete(true);
    store(*collection, true);
}

Collection* CollectionController::findCollection(int id) const {
    const auto found = std::ranges::find(collections, id, [](const auto& it) { return it->id; });
    return found == collections.end() ? nullptr : found->get();
}

bool CollectionController::HasCollectionRewards() const {
    return std::ranges::any_of(collections, [](const auto& it) { return it->isFinished() && !it->rewardsTaken; });
}

bool CollectionController::HasNewFinishedPuzzles() const {
    return std::ranges::any_of(collections, [](const auto& it) { return it->HasNewFinishedPuzzles(); });
}

void CollectionController::updateServerSave(const std::string& text) {
    const Json save = Json::parse(text).value_or(Json());
    // Unreadable text leaves the present progress untouched.
    if (!save.isObject()) return;
    currentCollection = 0;
    activated = false;
    finishedPuzzlesShown = false;
    for (const auto& collection : collections) {
        // A member that is missing or empty must not leave this device's progress behind.
        collection->Reset();
        const std::string key = PlayerData::KEY_COLLECTION + std::to_string(collection->id);
        // The member is a nested value, while Deserialize takes text, so it is written out again
        // first.
        if (save.has(key)) collection->Deserialize(save[key].dump());
        // Updates only the device's record, as this progress has just come from the backend.
        store(*collection, false);
    }
    findCurrentCollection();
    if (UserProfileSave::getInstance()->collections_activated) {
        // Set directly, because Activate would write the profile flag that was just read.
        activated = true;
        DialogCollections::firstInit();
    }
}

std::vector<int> CollectionController::getCollectionIds() const {
    std::vector<int> ids;
    for (const auto& collection : collections) ids.push_back(collection->id);
    return ids;
}

Collection* CollectionController::getCollection(int index) const {
    return index >= 0 && index < getCollectionsCount() ? collections[index].get() : nullptr;
}

void CollectionController::store(const Collection& collection, bool toServer) {
    PlayerData::getInstance()->saveCollectionState(collection.id, collection.Serialize(), toServer);
}
