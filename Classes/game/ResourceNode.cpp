/*
 * Builds a node that shows one resource as an icon clip and a count text, both found in a single
 * loaded layout. create attaches the layout first, because setType and setCount both work on it,
 * and then applies the type and the count. The stored type decides the clip through getLayerName
 * and the wording through countText.
 */
#include "game/ResourceNode.h"

#include "data/LocalizationData.h"
#include "game/base/GameResource.h"

using namespace engine;

namespace {

constexpr auto kLayout = "res/daily_bonus/ResourceNode";

}  // namespace

ResourceNode* ResourceNode::create(GameResourceType type, unsigned count) {
    auto* node = make<ResourceNode>();
    node->layout = loadLayoutOrEmpty(kLayout);
    node->addChild(node->layout);
    node->setCascadeOpacityEnabled(true);
    node->setType(type);
    // The count follows the type because its text depends on it; setType alone does not rewrite
    // the text.
    node->setCount(count);
    return node;
}

std::string ResourceNode::getLayerName(GameResourceType type) {
    using enum GameResourceType;
    // Lives, which the daily gift may give, have an icon; the prices and offers of a paywall or a popup have none.
    const bool hasNoIcon = type >= PaywallUnlock && type <= RecommendedBooster;
    if (!ENGINE_CHECK(!hasNoIcon)) return "";
    // These two types have no row in the resource table, so the inventory lookup below would give
    // them no clip.
    if (type == UnlimitedLives) return "unlimited_lives";
    if (type == FairTicket) return "ticket_fair3";
    return GameResource::GetInventoryType(type) != InventoryResourceType::None ? GameResource::GetStringName(type) : "";
}

void ResourceNode::setType(GameResourceType newType) {
    // Repeating the current type leaves a running clip alone instead of starting it again.
    if (std::exchange(type, newType) == newType) return;
    layout->stopAllActions();
    if (const std::string clip = getLayerName(type); !clip.empty()) Timeline::runOn(layout, kLayout)->play(clip, false);
}

void ResourceNode::setCount(unsigned newCount) {
    count = newCount;
    if (auto* text = layout->getChildByName<ui::Text>("count")) {
        text->setString(countText(type, count));
        text->setVisible(count != 0);
    }
}

std::string ResourceNode::countText(GameResourceType type, unsigned count) {
    if (type != GameResourceType::UnlimitedLives) return std::to_string(count);
    constexpr unsigned kMinutesPerHour = 60;
    // For example, 150 reads as 2 hours 30 minutes, 120 as hours alone and 45 as minutes alone.
    const int hours = static_cast<int>(count / kMinutesPerHour);
    const int minutes = static_cast<int>(count % kMinutesPerHour);
    if (hours == 0) return LocalizationData::getFormatedLocStr("lives_time_minutes", minutes);
    if (minutes == 0) return LocalizationData::getFormatedLocStr("lives_time_hours", hours);
    return LocalizationData::getFormatedLocStr("lives_time_hours_minutes", hours, minutes);
}
