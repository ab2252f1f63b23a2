#pragma once

#include <string>
#include <vector>

#include "data/SavableInterface.h"
#include "engine/Engine.h"
#include "game/events/ActiveComboEventContent.h"
#include "game/events/cActiveEvent.h"

/// The timed events: fairs, combo events and reset events. None ever starts, so no window or panel is ever due; a
/// save's record is kept as it is.
class EventsController final : public SavableInterface {
public:
    using Panels = std::vector<engine::RefPtr<engine::Node>>;

    static EventsController* getInstance() { return engine::singleton<EventsController>(); }

    // Definitions.
    void update(const engine::Json& /*events*/) {}
    void UpdateCycleData(const engine::Json& /*cycleEvents*/) {}
    engine::Json getJson() const { return engine::Json::array(); }
    engine::Json getJsonCycle() const { return engine::Json::array(); }

    // Running events.
    int GetCountRunningFairs() const { return 0; }
    /// Fairs that the player has finished.
    int GetCountPassedFairs() const { return 0; }
    void RecalcFairProgress() {}
    void OnEnteredGlobalMapCallback() {}
    ActiveComboEventContent* getActiveComboContent() const { return nullptr; }
    cActiveEvent* GetEventOwnedButtonName(const std::string& /*panelName*/) const { return nullptr; }

    // Windows that the map opens on entry.
    bool GetNeedShowEndTimerFairWindow() const { return GetFairContentToShowEndTimerFairWindow(); }
    bool GetNeedShowRewardFairWindow() const { return GetCompletedFairContentToShowRewardFairWindow(); }
    bool GetNeedShowStartNewFairWindow() const { return GetFairContentToShowStartNewFairWindow(); }
    cFairEventContent* GetFairContentToShowEndTimerFairWindow() const { return nullptr; }
    cFairEventContent* GetCompletedFairContentToShowRewardFairWindow() const { return nullptr; }
    cFairEventContent* GetFairContentToShowStartNewFairWindow() const { return nullptr; }
    bool checkShowComboMapWindow() const { return false; }
    bool checkShowComboRewardWindow() const { return false; }
    bool checkShowComboStartWindow() const { return false; }
    bool checkShowComboEndTimeWindow() const { return false; }

    // The map's panels. Any of them may be null.
    void DrawFairPanelsOnGlobalMap(const Panels& /*panels*/, bool /*refreshLook*/) {}
    void DrawComboPanelsOnGlobalMap(engine::Node* /*panel*/) {}
    void DrawResetPanelsOnGlobalMap(engine::Node* /*panel*/) {}
    void showAnimationStart() {}

    std::string serialize() override { return progress; }
    void deserialize(const std::string& text) override;
    void reset() override;
    void updateServerSave(const std::string& text) override { deserialize(text); }

private:
    std::string progress = "{}";
};
