// What the map's entry sequence and the event popups ask of the events, and what they report back.
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/GameData.h"
#include "game/events/EventsController.h"
#include "map/GlobalMap.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

// Index into the panel list: the single events share this one panel, while the cycle fair finds
// its panel by name.
constexpr int kFairPanelOfSingleEvents = 2;
constexpr int kPanelFrameOnFairMap = 1;
constexpr int kPanelFrameElsewhere = 0;
/// The tag of the look timeline on a fair panel, so that each drawing replaces the last one.
constexpr int kFairLookTag = 0x4641;

const std::string& currentMap() { return GameController::getInstance()->mapPrefix; }

bool isMapShown() { return GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning(); }

// The end checks below wait for this, so that the entry sequence is not started over an open
// window or on a fair's map.
bool isMapIdleOnMainMap() { return isMapShown() && currentMap().empty() && WindowController::isEmpty(); }

// For any other prefix the result is null, and drawFairPanel then leaves the look alone but still
// sets visibility and clock.
const char* fairPanelLayout(const std::string& prefix) {
    if (prefix == "fair1") return "res/special_offer/SpecialEventPanel1";
    if (prefix == "fair2") return "res/special_offer/SpecialEventPanel2";
    if (prefix == "fair3") return "res/special_offer/SpecialEventPanel3";
    return nullptr;
}

void showClock(Node& panel, int64_t left) {
    auto* timer = panel.findNode<ui::Text>("specialOffer_btn/lbl_timer");
    if (!timer) return;
    // The zero clock is shown both when the call leaves the text as it was and when it empties it.
    std::string text = "00:00:00";
    cServerSettings::CalcHMSFromTimestamp(left, text);
    timer->setString(text.empty() ? "00:00:00" : text);
}

}  // namespace

// The same fair is returned until OnStartNewFairWindowShowed or an arrival on its map sets the
// flag. The cycle fair is asked first.
cFairEventContent* EventsController::GetFairContentToShowStartNewFairWindow() const {
    for (cFairEventContent* fair : getActiveFairContents()) {
        if (!fair->startWindowShown) return fair;
    }
    return nullptr;
}

// Marks the fairs of that map and saves only if a flag really changed, so a repeated report writes
// nothing.
void EventsController::OnStartNewFairWindowShowed(const std::string& prefix) {
    if (prefix.empty()) return;
    bool marked = false;
    for (const cActiveEvent* event : allEvents()) {
        if (event->fair && event->fair->getMapPrefix() == prefix && !event->fair->startWindowShown) {
            event->fair->startWindowShown = marked = true;
        }
    }
    if (marked) saveEventProgress();
}

cFairEventContent* EventsController::GetCompletedFairContentToShowRewardFairWindow() const {
    for (cFairEventContent* fair : getActiveFairContents()) {
        if (!fair->IsRewarded() && fair->CanReward()) return fair;
    }
    return nullptr;
}

// Gives the fair of the map the player stands on, whatever its reward state; on the main map,
// whose prefix is empty, there is none.
cFairEventContent* EventsController::GetFairContentToShowRewardFairWindow() const {
    if (currentMap().empty()) return nullptr;
    for (cFairEventContent* fair : getActiveFairContents()) {
        if (fair->getMapPrefix() == currentMap()) return fair;
    }
    return nullptr;
}

// Pays the fairs of this map. A single event's fair is also completed here, whereas the cycle fair
// is left for CalcCycleEventState to end.
void EventsController::OnRewardFairWindowShowed(const std::string& prefix) {
    if (!isReady() || prefix.empty()) return;
    bool rewardable = false;
    bool passDue = false;
    bool saveDue = false;
    if (cFairEventContent* fair = getActiveCycleFairContent(); fair && fair->getMapPrefix() == prefix) {
        // Read before Reward runs, so that it tells whether this call had something to pay; it
        // decides below whether the player leaves the map.
        rewardable |= fair->CanReward();
        fair->Reward();
        saveDue = true;
        // On its own map the cycle fair would not be ended by the check anyway, so the check is
        // asked for only from elsewhere.
        passDue |= currentMap() != prefix;
    }
    for (const auto& event : runningEvents) {
        if (!event->fair || event->fair->getMapPrefix() != prefix) continue;
        rewardable |= event->fair->CanReward();
        event->fair->Reward();
        event->fair->Complete();
        passDue = saveDue = true;
    }
    // This may destroy the events just paid, so from here on only the local flags are used.
    if (passDue) checkEventsState(false);
    if (rewardable && isMapShown() && !currentMap().empty()) {
        GlobalMap::getMapInstance()->activateMap("", ENTER_TASKS_SKIP_EVENT_WINDOWS);
    }
    // Saved here as well, because checkEventsState returns without saving while the server time is
    // unknown.
    if (saveDue) saveEventProgress();
}

// The due flag comes from endFairByTime or from the panel drawing, whichever notices the end
// first. A fair with full progress is left out, as it is paid instead.
cFairEventContent* EventsController::GetFairContentToShowEndTimerFairWindow(bool /*onMainMap*/) const {
    for (cFairEventContent* fair : getActiveFairContents()) {
        if (fair->IsTimerFinished() && !fair->IsProgressCompleted() && fair->endWindowDue) return fair;
    }
    return nullptr;
}

// Completing the fair is what lets its event end. On the main map the check follows at once;
// elsewhere it is left to a later one.
void EventsController::OnEndTimerFairWindowShowed(const std::string& prefix, bool onMainMap) {
    if (cFairEventContent* fair = getActiveCycleFairContent(); fair && fair->getMapPrefix() == prefix) {
        fair->Complete();
    }
    for (const auto& event : runningEvents) {
        if (event->fair && event->fair->getMapPrefix() == prefix) {
            event->fair->Complete();
            break;
        }
    }
    if (onMainMap) checkEventsState(false);
}

// Only compares addresses and never follows the pointer a popup hands back, so a combo whose event
// has ended in the meantime is turned away, as is null.
bool EventsController::belongsToRunningEvent(const ActiveComboEventContent* combo) const {
    return combo &&
           std::ranges::any_of(allEvents(), [combo](const cActiveEvent* event) { return event->combo.get() == combo; });
}

template <class Test>
ActiveComboEventContent* EventsController::findCombo(Test test) const {
    if (!isReady()) return nullptr;
    for (const cActiveEvent* event : allEvents()) {
        if (event->combo && test(*event->combo)) return event->combo.get();
    }
    return nullptr;
}

ActiveComboEventContent* EventsController::getComboContentToShowStartWindow() const {
    if (!currentMap().empty()) return nullptr;
    return findCombo([](const ActiveComboEventContent& combo) { return !combo.startWindowShown; });
}

// Needs both a reward and a finished timer. The end-time window asks for the opposite reward
// answer, so one combo cannot qualify for both at the same moment.
ActiveComboEventContent* EventsController::getComboContentToShowRewardWindow() const {
    return findCombo([](const ActiveComboEventContent& combo) {
        return !combo.isRewarded() && combo.canReward() && combo.isTimerFinished();
    });
}

// Progress is announced while the combo is unpaid, with no regard to the timer; instant combos are
// left out here and in the end-time window.
ActiveComboEventContent* EventsController::getComboContentToShowMapWindow() const {
    return findCombo([](const ActiveComboEventContent& combo) {
        return !combo.isRewarded() && combo.newProgress && !combo.instant;
    });
}

ActiveComboEventContent* EventsController::getComboContentToShowEndTimeWindow() const {
    return findCombo([](const ActiveComboEventContent& combo) {
        return !combo.isRewarded() && !combo.canReward() && combo.isTimerFinished() && !combo.instant;
    });
}

void EventsController::setStartShowedToComboEvent(ActiveComboEventContent* combo) {
    if (!belongsToRunningEvent(combo) || combo->startWindowShown) return;
    combo->startWindowShown = true;
    saveEventProgress();
}

void EventsController::getRewards(ActiveComboEventContent* combo) {
    if (!belongsToRunningEvent(combo)) return;
    combo->reward();
    // The check may end the event and free the combo, so the pointer must not be used after this
    // line. The save that follows also covers a check that returned early.
    checkEventsState(false);
    saveEventProgress();
}

void EventsController::onEndTimerCombo(ActiveComboEventContent* combo) {
    if (!belongsToRunningEvent(combo)) return;
    // Completes a combo without paying it, which removes the combo part's objection in
    // CanComplete; a single event still waits for its own end time.
    combo->complete();
    checkEventsState(false);
    saveEventProgress();
}

void EventsController::OnEnteredGlobalMapCallback() {
    if (!isReady()) return;
    bool marked = false;
    // Arriving on a fair's map counts as having seen its start window.
    if (!currentMap().empty()) {
        for (const cActiveEvent* event : allEvents()) {
            if (event->fair && event->fair->getMapPrefix() == currentMap() && !event->fair->startWindowShown) {
                event->fair->startWindowShown = marked = true;
            }
        }
    }
    // Passing true lets a fair that can complete end now. The checks made after popups pass false
    // and leave such a fair waiting.
    checkEventsState(true);
    if (marked) saveEventProgress();
}

void EventsController::drawFairPanel(Node& panel, cFairEventContent& fair, bool onFairMap, bool refreshLook,
                                     int64_t now) const {
    // On the main map the panels of the drawn fairs show; on a fair's map only that fair's own
    // panel does.
    panel.setVisible(currentMap().empty() || currentMap() == fair.getMapPrefix());
    // Ties the button to its fair for GetEventOwnedButtonName, also when the panel was just
    // hidden.
    fair.panelName = panel.getName();
    if (const char* layout = fairPanelLayout(fair.getMapPrefix()); layout && refreshLook) {
        panel.stopActionByTag(kFairLookTag);
        Timeline* look = Timeline::runOn(&panel, layout);
        look->setTag(kFairLookTag);
        // Frame 1 shows the back face, whose "lbl_back" the map has put into words with every text of its panels
        // when it showed: read again as a key, the word would be missing.
        look->gotoFrameAndPause(onFairMap ? kPanelFrameOnFairMap : kPanelFrameElsewhere);
    }
    showClock(panel, fair.GetTimeLeftToComplete(now));
}

void EventsController::DrawFairPanelsOnGlobalMap(const Panels& panels, bool refreshLook) {
    for (Node* panel : panels) {
        if (!panel) continue;
        panel->setVisible(true);
        // A panel with at least two running actions stays visible; with one or none it is hidden
        // until a fair is drawn on it below.
        panel->setVisible(panel->getNumberOfRunningActions() > 1);
    }
    if (!isReady() || panels.empty()) return;
    const bool onFairMap = !currentMap().empty() && IsFairMap(currentMap());
    // Cleared before drawing, so that a fair left without a panel in this pass no longer answers
    // to its old button.
    for (cFairEventContent* fair : getActiveFairContents()) fair->panelName.clear();

    const int64_t now = cServerSettings::GetInstance()->GetServerTime();
    bool endWindowDue = false;
    // Marks a fair once. With 5 seconds left nothing happens; at 0 both flags are set, and the
    // next drawing returns early because the fair's flag stands.
    const auto markEndDue = [&](cFairEventContent& fair) {
        if (fair.GetTimeLeftToComplete(now) > 0 || fair.endWindowDue || fair.endWindowShown) return;
        fair.endWindowDue = endWindowDue = true;
    };
    if (cycleEvent && cycleEvent->fair) {
        cFairEventContent& fair = *cycleEvent->fair;
        const std::string name = GameData::getInstance()->GetButtonNameForFairMapName(fair.getMapPrefix());
        const auto panel = std::ranges::find_if(panels, [&](Node* node) { return node && node->getName() == name; });
        // Without a panel of the expected name the cycle fair is neither drawn nor marked as due
        // here; endFairByTime can still mark it.
        if (panel != panels.end()) {
            drawFairPanel(**panel, fair, onFairMap, refreshLook, now);
            if (cycleEvent->IsRunnig()) markEndDue(fair);
        }
    }
    // Needs at least three panels, since the index is 2; with fewer, the single fairs are skipped.
    Node* singlePanel = panels.size() > kFairPanelOfSingleEvents ? panels[kFairPanelOfSingleEvents].get() : nullptr;
    for (const auto& event : runningEvents) {
        cFairEventContent* fair = event->fair;
        if (!singlePanel || !fair || !fair->IsRunning()) continue;
        // Single fairs draw over each other on the shared panel, so the last running one in the
        // list stays visible. The look is therefore set each time, whatever refreshLook says.
        drawFairPanel(*singlePanel, *fair, onFairMap, true, now);
        if (fair->getDuration() >= 0) markEndDue(*fair);
        // Without a positive duration there is nothing to count down, so the counter's back and
        // the clock are hidden.
        const bool timed = fair->getDuration() > 0;
        for (const char* path : {"specialOffer_btn/counter_back", "specialOffer_btn/lbl_timer"}) {
            if (Node* node = singlePanel->findNode(path)) node->setVisible(timed);
        }
    }
    // Asked for once, after both walks, so that nothing it starts can change the events while they
    // are being drawn.
    if (endWindowDue && isMapShown()) GlobalMap::getMapInstance()->onEnterProcessTask(ENTER_TASKS_SKIP_EVENTS_CALLBACK);
}

void EventsController::DrawComboPanelsOnGlobalMap(Node* panel) {
    if (!panel) return;
    // With two or more actions running the panel is left as it is; otherwise its actions stop and
    // it disappears.
    const auto hide = [panel] {
        if (panel->getNumberOfRunningActions() >= 2) return;
        panel->stopAllActions();
        panel->setVisible(false);
    };
    if (!isReady() || (!currentMap().empty() && IsFairMap(currentMap()))) {
        hide();
        return;
    }
    // Combo events are single events: the panel shows the first that runs.
    const auto event = std::ranges::find_if(runningEvents, [](const auto& running) { return running->combo; });
    if (event == runningEvents.end()) {
        hide();
        return;
    }
    ActiveComboEventContent& combo = *(*event)->combo;
    panel->setVisible(true);
    if (auto* counter = panel->findNode<ui::Text>("Button_showCombo/lbl_counter")) {
        // A count of 3 in a phase of 10 reads "3/10".
        counter->setString(format("%i/%i", combo.getCountCombo(), combo.getCurPhaseTotal()));
    }
    if (auto* timer = panel->findNode<ui::Text>("Button_showCombo/lbl_timer")) {
        std::string text;
        cServerSettings::CalcHMSFromTimestamp(
            combo.getTimeLeftToComplete(cServerSettings::GetInstance()->GetServerTime()), text);
        timer->setString(text);
    }
    // The drawing repeats, so the flag limits the entry sequence to one start. Until the main map
    // is idle the flag stays unset and the next drawing tries again.
    if (!combo.endCheckMade && !combo.instant && (combo.isFinished() || combo.isFinishedLastPhase()) &&
        isMapIdleOnMainMap()) {
        combo.endCheckMade = true;
        GlobalMap::getMapInstance()->onEnterProcessTask(ENTER_TASKS_ALL);
    }
}

void EventsController::DrawResetPanelsOnGlobalMap(Node* panel) {
    const auto event = std::ranges::find_if(runningEvents, [](const auto& running) { return running->reset; });
    if (!isReady() || event == runningEvents.end()) {
        if (panel) panel->stopAllActions();
        if (panel) panel->setVisible(false);
        return;
    }
    ActiveResetEventContent& reset = *(*event)->reset;
    // The panel may be null throughout; the end of the reset below is handled regardless.
    if (panel) panel->setVisible(true);
    if (auto* timer = panel ? panel->findNode<ui::Text>("lbl_timer") : nullptr) {
        std::string text;
        cServerSettings::CalcHMSFromTimestamp(
            reset.getTimeLeftToComplete(cServerSettings::GetInstance()->GetServerTime()), text);
        timer->setString(text);
    }
    // The map shows no panel for a reset, but its end still lets the events it names return at once.
    if (reset.isTimerFinished() && !reset.endHandled && isMapIdleOnMainMap()) {
        reset.endHandled = true;
        GlobalMap::getMapInstance()->onEnterProcessTask(ENTER_TASKS_ALL);
    }
}

void EventsController::showAnimationStart() {
    for (cActiveEvent* event : allEvents()) event->startAnimation();
}

// Moves the end of the reset part, not of a combo, and saves even if no reset is there.
void EventsController::cheatRestartTimeCombo() {
    if (ActiveResetEventContent* reset = getActiveResetContent()) reset->cheatEndTime();
    saveEventProgress();
}

void EventsController::cheatCycleFair() {
    if (cFairEventContent* fair = getActiveCycleFairContent()) fair->cheatEndTime();
    saveEventProgress();
}

namespace {
// The order matters: cheatActivateCombo starts the entry at index 1.
const std::vector<std::string> kCheatEvents = {"ComboEvent2", "ComboEvent1", "EventFair3", "ResetEvent1"};
}

// Does nothing while one of the listed events runs. Without their history entries the events no
// longer count as passed and can be started again.
void EventsController::cheatClearHistoryCombo() {
    if (std::ranges::any_of(kCheatEvents, [this](const std::string& name) { return FindActiveEvent(name); })) return;
    for (const std::string& name : kCheatEvents) std::erase_if(history, [&](const auto& e) { return e->name == name; });
    saveEventProgress();
}

void EventsController::cheatActivateCombo() {
    if (std::ranges::any_of(kCheatEvents, [this](const std::string& name) { return FindActiveEvent(name); })) return;
    // Starts the event directly, without the start checks that CalcSingleEventsState makes.
    if (!HasPassedEvent(kCheatEvents[1])) StartEvent(kCheatEvents[1]);
    if (isMapIdleOnMainMap()) GlobalMap::getMapInstance()->onEnterProcessTask(ENTER_TASKS_ALL);
}
