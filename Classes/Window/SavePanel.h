#pragma once

#include "engine/Engine.h"
#include "game/base/ResourceTypes.h"

/// One side of the save choice: how far a save has come, when it was made and what it owns.
class SavePanel {
public:
    explicit SavePanel(engine::Node* node);

    void setCompleteLevels(int count);

    /// Shown as UTC.
    void setLastSaveTimestamp(int64_t time);

    /// Ignores a resource that the panel does not show.
    void setResourcesCount(InventoryResourceType type, int count);

    static std::vector<InventoryResourceType> shownResources();

private:
    void setText(const char* name, const std::string& text);

    engine::RefPtr<engine::Node> node;
    std::map<InventoryResourceType, engine::RefPtr<engine::ui::Text>> counts;
};
