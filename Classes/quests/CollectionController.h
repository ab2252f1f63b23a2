#pragma once

#include <string>
#include <vector>

#include "data/UserProfileSave.h"
#include "engine/Engine.h"

/// The puzzle collections that stars fill. There are none, so no puzzle is ever finished.
class CollectionController final {
public:
    static CollectionController* getInstance() { return engine::singleton<CollectionController>(); }

    void LoadCollections(const engine::Json& /*collections*/) {}
    /// In display order; each names a stored record.
    std::vector<int> getCollectionIds() const { return {}; }

    bool isActivated() const { return UserProfileSave::getInstance()->collections_activated; }
    void Activate() { UserProfileSave::getInstance()->setCollectionsActivated(true); }
    void UpdateCollections(int /*stars*/) {}
    bool HasNewFinishedPuzzles() const { return false; }

    void updateServerSave(const std::string& /*text*/) {}

    bool finishedPuzzlesShown = false;  ///< the map has opened the collections popup during this entry
};
