/*
 * Writes a save's level, time and resource counts into the labels of one panel. The constructor
 * blanks the texts, starts the icon clips and keeps the count label of each resource; the setters
 * then fill in values in whatever order they are called. One table of resources drives both the
 * slots and the list that `shownResources` gives out.
 */
#include "Window/SavePanel.h"

#include <ctime>

#include "data/LocalizationData.h"

using namespace engine;

namespace {

constexpr const char* kResourceLayout = "res/popups/Resource";
constexpr int kFirstCalendarYear = 1900;

/// Each name is both a node of the panel and the clip that shows its icon.
constexpr std::pair<InventoryResourceType, const char*> kResourceNodes[] = {
    {InventoryResourceType::Coins, "coins"},
    {InventoryResourceType::BonusFireball, "bonus_fireball"},
    {InventoryResourceType::BonusOctopus, "bonus_octopus"},
    {InventoryResourceType::BonusRecolor, "bonus_recolor"},
    {InventoryResourceType::BoosterBalls, "booster_balls"},
    {InventoryResourceType::BoosterBomb, "booster_bomb"},
    {InventoryResourceType::BoosterTornado, "booster_tornado"},
    {InventoryResourceType::BoosterThirdBall, "booster_thirdball"},
    {InventoryResourceType::BoosterAim, "booster_aim"},
};

}  // namespace

SavePanel::SavePanel(Node* node) : node(node) {
    // Blanked so that a value which is not set later leaves an empty label instead of the layout's
    // own text.
    for (const char* name : {"lbl_completed_level", "lbl_save_timestamp", "lbl_save_data", "lbl_save_time"}) {
        setText(name, "");
    }
    // A name in the table must exist in the panel, as a clip of the resource layout, and its slot
    // must have a "count" label.
    for (const auto& [type, name] : kResourceNodes) {
        Node* slot = node->require(name);
        Timeline::runOn(slot, kResourceLayout)->play(name, false);
        counts[type] = slot->require<ui::Text>("count");
        setResourcesCount(type, 0);
    }
}

void SavePanel::setCompleteLevels(int count) {
    setText("lbl_completed_level", LocalizationData::getFormatedLocStr("completed_level", count));
}

void SavePanel::setLastSaveTimestamp(int64_t time) {
    const std::time_t seconds = time;
    std::tm utc{};
    // `gmtime_r` returns null when the year does not fit its field; the three time labels then
    // keep what they showed.
    if (!gmtime_r(&seconds, &utc)) return;
    // `tm_mon` counts from 0 and `tm_year` from 1900, so a month of 2 and a year of 124 show as 03
    // and 2024. The sum is made in long long, where a huge year cannot overflow.
    setText("lbl_save_data", format("%02d.%02d.%04lld", utc.tm_mday, utc.tm_mon + 1,
                                    static_cast<long long>(utc.tm_year) + kFirstCalendarYear));
    // The hour is padded with a space, not a zero: seven o'clock gives " 7:00:00".
    setText("lbl_save_time", format("%2d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec));
    setText("lbl_save_timestamp", LocalizationData::getLocStr("save_timestamp"));
}

void SavePanel::setResourcesCount(InventoryResourceType type, int count) {
    // Looked up with `find`, since `operator[]` would add a null label for a type the panel lacks.
    if (const auto label = counts.find(type); label != counts.end()) label->second->setString(std::to_string(count));
}

std::vector<InventoryResourceType> SavePanel::shownResources() {
    std::vector<InventoryResourceType> types;
    for (const auto& [type, name] : kResourceNodes) types.push_back(type);
    return types;
}

void SavePanel::setText(const char* name, const std::string& text) { node->require<ui::Text>(name)->setString(text); }
