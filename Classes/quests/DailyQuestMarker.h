#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

/// The map's icon beside a level of the daily quest: a cloud with the item to collect, which opens the level.
class DailyQuestMarker final : public engine::Node {
public:
    static DailyQuestMarker* create(int level);

    /// What the cloud shows around the icon's place, its transparent edges left out.
    static engine::Rect shownBox(engine::Vec2 place);

    int getLevel() const { return level; }
    /// Shows the item's icon, played once from the icon timeline.
    void setItemName(const std::string& name);
    void registerOnClickHandler(std::function<void()> handler);

private:
    int level = 0;
    engine::RefPtr<engine::Node> layout;
    engine::WeakPtr<engine::ui::Button> button;
};
