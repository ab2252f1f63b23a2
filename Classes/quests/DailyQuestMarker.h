#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

/// The map's icon beside a level of the daily quest. It has no look of its own while no daily quest is handed out.
class DailyQuestMarker final : public engine::ui::Widget {
public:
    static DailyQuestMarker* create(int level) {
        auto* marker = engine::make<DailyQuestMarker>();
        marker->setTag(level);
        return marker;
    }

    void setItemName(const std::string& /*name*/) {}
    void registerOnClickHandler(std::function<void()> handler) {
        addClickEventListener([handler = std::move(handler)](engine::Ref*) { handler(); });
    }
};
