#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/SavableInterface.h"
#include "engine/Engine.h"
#include "game/events/cActiveEvent.h"
#include "social/playfab/cIPlayfabResponseHandler.h"

class EventData;

/// What an event's popup is handed: a part that may end while the popup shows, and then reads as none.
template <class Part>
struct EventPartHandle {
    Part* get() const { return part.get(); }
    engine::WeakPtr<Part> part;
};

/// An event that has run, and how often it completed. While it exists a single event does not start again.
struct cEventHistoryElement {
    void Start() { state = EVENT_STATE_RUNNING; }
    void Complete() {
        state = EVENT_STATE_COMPLETED;
        ++passCount;
    }

    std::string name;
    eActiveEventsState state = EVENT_STATE_RUNNING;
    int passCount = 0;
};

/// The timed events: fairs on maps of their own, combo events and reset events.
///
/// The server describes them; this controller keeps the definitions, the history and the running events, and a state
/// pass starts, advances and ends them on the backend's clock. Single events start whenever their conditions hold
/// and they have not run yet; cycle events run one at a time, in list order and round again.
///
/// Nothing is evaluated before both the stored progress has been read and a "getEvents" answer has arrived in this
/// run, nor while the server time is unknown: an event started then would never run. Popups hold the parts through
/// weak handles, because a backend answer or a save may end the events under them.
class EventsController final : public SavableInterface, public cIPlayfabResponseHandler {
public:
    using Panels = std::vector<engine::RefPtr<engine::Node>>;
    using FairHandle = EventPartHandle<cFairEventContent>;
    using ComboHandle = EventPartHandle<ActiveComboEventContent>;

    static EventsController* getInstance();
    static void removeInstance();
    ~EventsController();

    void RecalcFairProgress();
    void ResetServerDataInitialization() { serverEventsReceived = false; }
    bool isReady() const { return savesRestored && serverEventsReceived; }

    // Definitions.
    void update(const engine::Json& events);
    void UpdateCycleData(const engine::Json& cycleEvents);
    engine::Json getJson() const;
    engine::Json getJsonCycle() const;
    const EventData* findEventData(const std::string& name) const;
    const EventData* FindCycleEventData(const std::string& name) const;

    // History.
    const cEventHistoryElement* FindEventHistory(const std::string& name) const;
    bool HasPassedEvent(const std::string& name) const { return FindEventHistory(name) != nullptr; }
    bool checkCompleteEvent(const std::string& name) const;
    /// A definition whose conditions lead back to themselves cannot start.
    bool checkStartEvent(const std::string& name) const;
    void removeHistoryEvent(const std::string& name);
    void removeHistoryEvents(const std::vector<std::string>& names);
    int GetCountPassedFairs() const;

    // Running events.
    cActiveEvent* FindActiveEvent(const std::string& name) const;
    int FindHighestActiveEventPriority();
    void StartEvent(const std::string& name);
    void StartCycleEvent(const std::string& name);
    void CompleteEvent(cActiveEvent& event);
    bool CalcStartCycleEvent(const std::string& previousName);
    void CalcSingleEventsState(bool& changed, bool fromMapEntry);
    void CalcCycleEventState(bool& changed, bool fromMapEntry);
    void checkEventsState(bool fromMapEntry);
    int GetCountRunningFairs() const;
    bool IsFairMap(const std::string& prefix) const;
    cActiveEvent* GetEventOwnedButtonName(const std::string& panelName) const;
    std::vector<cFairEventContent*> getActiveFairContents() const;
    cFairEventContent* getActiveFairContent() const;
    ActiveComboEventContent* getActiveComboContent() const;
    ActiveResetEventContent* getActiveResetContent() const;
    cFairEventContent* getActiveCycleFairContent() const;
    cActiveEvent* getCycleEvent() const { return cycleEvent.get(); }
    const std::vector<std::unique_ptr<cActiveEvent>>& getRunningEvents() const { return runningEvents; }

    // Fair windows that the map opens on entry.
    bool GetNeedShowStartNewFairWindow() const { return GetFairContentToShowStartNewFairWindow(); }
    cFairEventContent* GetFairContentToShowStartNewFairWindow() const;
    void OnStartNewFairWindowShowed(const std::string& prefix);
    bool GetNeedShowRewardFairWindow() const { return GetCompletedFairContentToShowRewardFairWindow(); }
    cFairEventContent* GetCompletedFairContentToShowRewardFairWindow() const;
    cFairEventContent* GetFairContentToShowRewardFairWindow() const;
    void OnRewardFairWindowShowed(const std::string& prefix);
    bool GetNeedShowEndTimerFairWindow(bool onMainMap = true) const {
        return GetFairContentToShowEndTimerFairWindow(onMainMap);
    }
    cFairEventContent* GetFairContentToShowEndTimerFairWindow(bool onMainMap = true) const;
    void OnEndTimerFairWindowShowed(const std::string& prefix, bool onMainMap);

    // Combo windows.
    // Combo windows. Each check has a twin that hands over the part that met it.
    bool checkShowComboStartWindow() const { return getComboContentToShowStartWindow(); }
    ActiveComboEventContent* getComboContentToShowStartWindow() const;
    void setStartShowedToComboEvent(ActiveComboEventContent* combo);
    bool checkShowComboRewardWindow() const { return getComboContentToShowRewardWindow(); }
    ActiveComboEventContent* getComboContentToShowRewardWindow() const;
    bool checkShowComboMapWindow() const { return getComboContentToShowMapWindow(); }
    ActiveComboEventContent* getComboContentToShowMapWindow() const;
    bool checkShowComboEndTimeWindow() const { return getComboContentToShowEndTimeWindow(); }
    ActiveComboEventContent* getComboContentToShowEndTimeWindow() const;
    void getRewards(ActiveComboEventContent* combo);
    void onEndTimerCombo(ActiveComboEventContent* combo);

    // The map.
    void OnEnteredGlobalMapCallback();
    /// Any of the panels may be null.
    void DrawFairPanelsOnGlobalMap(const Panels& panels, bool refreshLook);
    void DrawComboPanelsOnGlobalMap(engine::Node* panel);
    void DrawResetPanelsOnGlobalMap(engine::Node* panel);
    void showAnimationStart();

    // Saving.
    std::string serialize() override;
    void saveEventProgress();
    void deserialize(const std::string& text) override;
    void reset() override;
    void updateServerSave(const std::string& text) override;
    void HandlePlayfabResponse(cPlayfabResponse* response) override;

    // The map's hidden debug buttons.
    void cheatRestartTimeCombo();
    void cheatCycleFair();
    void cheatClearHistoryCombo();
    void cheatActivateCombo();

private:
    friend EventsController* engine::singleton<EventsController>();
    EventsController() = default;
    void init();

    using Definitions = std::vector<std::unique_ptr<EventData>>;
    static void updateDefinitions(Definitions& list, const engine::Json& events, bool cycle);
    static const EventData* findIn(const Definitions& list, const std::string& name);
    cEventHistoryElement& historyEntry(const std::string& name);
    /// Running events restored before their definitions were known get their parts and progress once they are.
    void matchRunningEvents();
    void sortRunningEvents();
    void clearProgress();
    /// Once the server time is known: drops the running events whose restored progress is damaged. Tells whether any
    /// went.
    bool dropDamagedEvents();
    /// The running events, the cycle event first.
    std::vector<cActiveEvent*> allEvents() const;
    bool belongsToRunningEvent(const ActiveComboEventContent* combo) const;
    /// The first combo part, the cycle event's first, that meets the test.
    template <class Test>
    ActiveComboEventContent* findCombo(Test test) const;
    void onEventsAnswer(const std::string& text);
    bool isFairStartable(const EventData& definition) const;
    /// A fair whose time is over ends once the player is off its map: with its prize when every level is passed, and
    /// otherwise once its time-over popup has shown. Tells whether it ended.
    bool endFairByTime(cFairEventContent& fair);
    void drawFairPanel(engine::Node& panel, cFairEventContent& fair, bool onFairMap, bool refreshLook,
                       int64_t now) const;

    Definitions singleDefinitions;
    Definitions cycleDefinitions;
    std::vector<std::unique_ptr<cEventHistoryElement>> history;
    std::vector<std::unique_ptr<cActiveEvent>> runningEvents;
    std::unique_ptr<cActiveEvent> cycleEvent;
    /// The cycle event whose damaged progress was dropped, after which the cycle goes on; empty when none was.
    std::string cycleAfter;
    /// The definitions whose conditions are being checked, against conditions that name one another in a ring.
    mutable std::set<std::string> checking;
    bool savesRestored = false;
    bool serverEventsReceived = false;
};
