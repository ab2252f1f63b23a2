#pragma once

#include <string>

#include "engine/Engine.h"
#include "game/base/ResourceTypes.h"

/// A resource's icon with its count, centred on the node's position.
class ResourceNode final : public engine::Node {
public:
    static ResourceNode* create(GameResourceType type, unsigned count);
    /// The clip of the layout that shows the resource; empty for one without an icon.
    static std::string getLayerName(GameResourceType type);

    void setType(GameResourceType newType);
    GameResourceType getType() const { return type; }
    /// A count of 0 is not shown.
    void setCount(unsigned count);
    unsigned getCount() const { return count; }
    /// How a count of the resource reads: unlimited lives, counted in minutes, as the time they last ("2h", "45m").
    static std::string countText(GameResourceType type, unsigned count);

private:
    GameResourceType type = GameResourceType::Nothing;
    unsigned count = 0;
    engine::WeakPtr<engine::Node> layout;
};
