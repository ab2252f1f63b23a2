/*
 * Builds the map icon from a layout, keeps the button found inside it, and leaves the picture and
 * the action on a click to the caller.
 */
#include "quests/DailyQuestMarker.h"

using namespace engine;

namespace {

constexpr auto kLayout = "res/daily_quest/DailyQuestMarker";
constexpr auto kIconTimeline = "res/daily_quest/DailyQuestMarkerIcon";
constexpr Size kShown{120, 100};

}  // namespace

DailyQuestMarker* DailyQuestMarker::create(int level) {
    auto* marker = make<DailyQuestMarker>();
    marker->level = level;
    marker->setTag(level);
    marker->layout = loadLayoutOrEmpty(kLayout);
    marker->addChild(marker->layout);
    if (Node* holder = marker->layout->findNode("holder")) {
        if (auto* widget = dynamic_cast<ui::Widget*>(holder)) widget->setTouchEnabled(false);
        marker->button = holder->findNode<ui::Button>("Button_DailyQuest");
    }
    return marker;
}

// The box is centred on the place: for (200, 300) it spans 140 to 260 across and 250 to 350 in
// height.
Rect DailyQuestMarker::shownBox(Vec2 place) { return {place - kShown.center(), kShown}; }

void DailyQuestMarker::setItemName(const std::string& name) {
    Node* icon = layout->findNode("holder/icon");
    if (!icon || name.empty()) return;
    // An animation still running on the icon would go on beside the new one, so it ends first.
    icon->stopAllActions();
    Timeline::runOn(icon, kIconTimeline)->play(name, false);
}

void DailyQuestMarker::registerOnClickHandler(std::function<void()> handler) {
    if (button) button->addClickEventListener([handler = std::move(handler)](Ref*) { handler(); });
}
