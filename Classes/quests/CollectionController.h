#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "quests/Collection.h"

/// The puzzle collections that stars fill once they are activated. Every star that a level gains over its best goes
/// into the current puzzle of the current collection, and what a full puzzle does not take flows into the next
/// puzzle and the next collection; stars beyond the last collection are lost. Each collection keeps its own stored
/// record ("collection_" and its id), and all of them make the backend's part "collections".
class CollectionController final {
public:
    static CollectionController* getInstance() { return engine::singleton<CollectionController>(); }

    /// Reads the configuration's list and each collection's stored record.
    void LoadCollections(const engine::Json& block);
    void Activate();
    bool isActivated() const { return activated; }

    void UpdateCollections(int stars);
    /// Where the popup opens: an earlier collection whose reward waits or whose new puzzles were not yet shown, else
    /// the current one.
    int GetLastUnrewardedCollectionIdx() const;
    /// Gives the reward of the collection of that id and stores it.
    void CompleteCollection(int id);
    bool HasCollectionRewards() const;
    bool HasNewFinishedPuzzles() const;

    /// Takes the backend's part: every collection starts again from its configuration and takes its member, if any.
    void updateServerSave(const std::string& text);

    /// In display order; each names a stored record.
    std::vector<int> getCollectionIds() const;
    int getCollectionsCount() const { return static_cast<int>(collections.size()); }
    /// Null outside the list.
    Collection* getCollection(int index) const;
    Collection* findCollection(int id) const;
    int getCurrentCollectionIdx() const { return currentCollection; }
    /// Writes a collection's record, and with `toServer` saves it to the backend too.
    static void store(const Collection& collection, bool toServer);

    bool finishedPuzzlesShown = false;  ///< the map has opened the collections popup during this entry

private:
    void findCurrentCollection();

    std::vector<std::unique_ptr<Collection>> collections;
    uint16_t currentCollection = 0;
    bool activated = false;
};
