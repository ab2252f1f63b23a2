// The state passes that start, advance and end the events.
#include <limits>

#include "app/GameController.h"
#include "game/events/EventData.h"
#include "game/events/EventsController.h"
#include "map/LocationsController.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr auto kEventUpdatePanels = "update_state_global_map_panels";

const std::string& currentMap() { return GameController::getInstance()->mapPrefix; }

bool serverTimeKnown() { return cServerSettings::GetInstance()->IsServerTimeInited(); }

}  // namespace

// True means the fair is over and the caller may end its event. An unfinished fair gets only the
// due flag here, which GetFairContentToShowEndTimerFairWindow looks for; a fair with full progress
// needs no popup, so it is paid if it can be and completed in the same call.
bool EventsController::endFairByTime(cFairEventContent& fair) {
    // The player is told that the time ran out before the fair ends: it runs on, also over a restart, until its
    // time-over popup has shown, which ends it.
    if (!fair.IsProgressCompleted() && !fair.endWindowShown) {
        fair.endWindowDue = true;
        return false;
    }
    if (fair.CanReward()) fair.Reward();
    fair.Complete();
    return true;
}

// Looks among the single events only, not at the cycle event. The pointer is borrowed from the
// list and dies with the event when it ends.
cActiveEvent* EventsController::FindActiveEvent(const std::string& name) const {
    const auto found = std::ranges::find(runningEvents, name, &cActiveEvent::getName);
    return found == runningEvents.end() ? nullptr : found->get();
}

// Ascending, so the highest priority stands last. The stable sort keeps events of equal priority,
// such as those started with -1, in the order they had.
void EventsController::sortRunningEvents() { std::ranges::stable_sort(runningEvents, {}, &cActiveEvent::getPriority); }

// After the sort the walk from the back meets the highest priority first. With no match the result
// is 0, so the first fair started gets priority 1.
int EventsController::FindHighestActiveEventPriority() {
    sortRunningEvents();
    for (auto event = runningEvents.rbegin(); event != runningEvents.rend(); ++event) {
        if ((*event)->HasActivePriority()) return (*event)->getPriority();
    }
    return 0;
}

// The cycle event comes first, which gives it precedence in the getters below that return the
// first match. The pointers are borrowed: a call to checkEventsState may destroy the events behind
// them.
std::vector<cActiveEvent*> EventsController::allEvents() const {
    std::vector<cActiveEvent*> events;
    if (cycleEvent) events.push_back(cycleEvent.get());
    for (const auto& event : runningEvents) events.push_back(event.get());
    return events;
}

/// A fair that names no map, or a map without levels, could never be shown, passed or ended by the player.
bool EventsController::isFairStartable(const EventData& definition) const {
    if (!definition.hasFair()) return true;
    // A throwaway content parses the settings just as the real event would, so the prefix tested
    // here is the one the event will use.
    const RefPtr<cFairEventContent> fair = make<cFairEventContent>();
    fair->ParseSettings(definition.fairSettings);
    return !fair->getMapPrefix().empty() &&
           !LocationsController::getInstance()->getMarkers(fair->getMapPrefix()).empty();
}

void EventsController::StartEvent(const std::string& name) {
    historyEntry(name).Start();
    // The reference stays good through the sorts below, because they move the owning pointers and
    // not the event itself.
    cActiveEvent& event = *runningEvents.emplace_back(std::make_unique<cActiveEvent>(name, false));
    // A stored priority may stand at the top already.
    const int highest = FindHighestActiveEventPriority();
    // A fair goes one above the highest, for example 4 after 3, while an event without a fair gets
    // -1. At the largest int the value is reused, since adding one would overflow.
    const int priority = !event.fair ? -1 : highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
    event.Start(priority);
    sortRunningEvents();
    events().dispatch(kEventUpdatePanels);
}

void EventsController::StartCycleEvent(const std::string& name) {
    historyEntry(name).Start();
    cycleEvent = std::make_unique<cActiveEvent>(name, true);
    cycleEvent->Start(-1);
    events().dispatch(kEventUpdatePanels);
}

// Both callers have already moved the event out of the controller and keep it alive in a local, so
// its name can still be read here.
void EventsController::CompleteEvent(cActiveEvent& event) {
    event.Complete();
    event.Reward();
    historyEntry(event.getName()).Complete();
}

// Tries a single candidate: the first definition for an empty name, otherwise the one after
// previousName. A name no longer among the definitions starts nothing, and a candidate that may
// not start is not skipped in favour of the next.
bool EventsController::CalcStartCycleEvent(const std::string& previousName) {
    if (cycleDefinitions.empty()) return false;
    const auto mayStart = [this](const EventData& definition) {
        // An event passed in an earlier round need not meet its start conditions again, but its
        // fair must still have a map with levels.
        return isFairStartable(definition) &&
               (HasPassedEvent(definition.name) || definition.IsConditionsSatisfiedToStart());
    };
    const auto startIfAble = [&](const EventData& definition) {
        if (!mayStart(definition)) return false;
        StartCycleEvent(definition.name);
        return true;
    };
    if (previousName.empty()) return startIfAble(*cycleDefinitions.front());

    const auto previous = std::ranges::find(cycleDefinitions, previousName, &EventData::name);
    if (previous == cycleDefinitions.end()) return false;
    // Wraps round: with A, B and C, the end of C leads back to A. A lone definition follows
    // itself.
    if (std::next(previous) == cycleDefinitions.end()) return CalcStartCycleEvent("");
    return startIfAble(**std::next(previous));
}

// Works in a fixed order: judge the running events, take out those that end, complete them, then
// start new ones. The flag is only ever raised, so the caller can pass it on to the cycle check.
void EventsController::CalcSingleEventsState(bool& changed, bool fromMapEntry) {
    if (!isReady()) return;
    const auto ends = [&](cActiveEvent& event) {
        if (!event.IsRunnig()) return false;
        // Raised even if nothing ends, because judging a running event may move its progress,
        // which then has to be saved.
        changed = true;
        if (event.CanComplete()) return true;
        cFairEventContent* fair = event.fair;
        if (fair && fair->CanComplete()) {
            if (!fromMapEntry) return false;
            fair->Complete();
            // Asked again because the finished fair is not enough: a combo or reset part, or the
            // event's own end time, may still hold the event back.
            return event.CanComplete();
        }
        if (fair && fair->IsTimerFinished()) {
            if (currentMap() == fair->getMapPrefix()) return false;
            // A true result ends the event without asking CanComplete, so its own end time is not
            // waited for.
            return endFairByTime(*fair);
        }
        event.CalcFairProgress();
        return false;
    };
    // Every event is judged while the running list is whole: a reset event that ends keeps the history of the
    // events that still run, those judged before it included.
    std::vector<cActiveEvent*> ending;
    for (const auto& event : runningEvents) {
        if (ends(*event)) ending.push_back(event.get());
    }
    std::vector<std::unique_ptr<cActiveEvent>> done;
    for (auto& event : runningEvents) {
        if (std::ranges::find(ending, event.get()) != ending.end()) done.push_back(std::move(event));
    }
    // The moved-out entries are null now and must go before the sort, which reads a priority
    // through each pointer.
    std::erase(runningEvents, nullptr);
    sortRunningEvents();
    for (const auto& event : done) CompleteEvent(*event);

    for (const auto& definition : singleDefinitions) {
        if (FindActiveEvent(definition->name) || HasPassedEvent(definition->name)) continue;
        if (!isFairStartable(*definition) || !checkStartEvent(definition->name)) continue;
        StartEvent(definition->name);
        changed = true;
    }
}

void EventsController::CalcCycleEventState(bool& changed, bool fromMapEntry) {
    if (!isReady()) return;
    if (!cycleEvent) {
        // The stored predecessor is used up by this one call; a later call without a cycle event
        // passes an empty name and so begins at the first definition.
        changed |= CalcStartCycleEvent(std::exchange(cycleAfter, {}));
        return;
    }
    if (!cycleEvent->IsRunnig()) return;
    changed = true;
    cFairEventContent* fair = cycleEvent->fair;
    const bool offItsMap = fair && currentMap() != fair->getMapPrefix();
    bool ends = cycleEvent->CanComplete();
    if (!ends && (!fair || !fair->CanComplete())) {
        if (fair && fair->IsTimerFinished()) {
            if (!offItsMap || !endFairByTime(*fair)) return;
            ends = true;
        } else {
            cycleEvent->CalcFairProgress();
        }
    } else if (!ends) {
        // A fair that can complete waits for a map entry away from its own map. Unlike a single
        // event, the cycle event then ends without a second CanComplete.
        if (!fromMapEntry || !offItsMap) return;
        fair->Complete();
        ends = true;
    }
    if (!ends) return;
    // Emptying the slot first leaves room for the successor, while the local keeps the name it is
    // looked up by.
    const std::unique_ptr<cActiveEvent> ended = std::move(cycleEvent);
    CompleteEvent(*ended);
    changed |= CalcStartCycleEvent(ended->getName());
}

void EventsController::checkEventsState(bool fromMapEntry) {
    // Started before the time is known, an event would stay idle for good.
    if (!isReady() || !serverTimeKnown()) return;
    // The progress restored at the start is judged once the time is known.
    bool changed = dropDamagedEvents();
    CalcSingleEventsState(changed, fromMapEntry);
    CalcCycleEventState(changed, fromMapEntry);
    if (changed) saveEventProgress();
}

int EventsController::GetCountRunningFairs() const {
    if (!isReady()) return 0;
    return static_cast<int>(std::ranges::count_if(allEvents(), [](const cActiveEvent* event) {
        return event->IsRunnig() && event->fair && !event->fair->IsCompleted();
    }));
}

// A completed fair still counts as long as its event exists.
bool EventsController::IsFairMap(const std::string& prefix) const {
    return std::ranges::any_of(
        allEvents(), [&](const cActiveEvent* event) { return event->fair && event->fair->getMapPrefix() == prefix; });
}

// Panel names are handed out anew at each drawing of the fair panels, so the answer follows the
// last drawing.
cActiveEvent* EventsController::GetEventOwnedButtonName(const std::string& panelName) const {
    for (cActiveEvent* event : allEvents()) {
        if (event->fair && !event->fair->IsCompleted() && event->fair->panelName == panelName) return event;
    }
    return nullptr;
}

std::vector<cFairEventContent*> EventsController::getActiveFairContents() const {
    std::vector<cFairEventContent*> fairs;
    if (!isReady()) return fairs;
    for (const cActiveEvent* event : allEvents()) {
        if (event->fair) fairs.push_back(event->fair);
    }
    return fairs;
}

cFairEventContent* EventsController::getActiveFairContent() const {
    const std::vector<cFairEventContent*> fairs = getActiveFairContents();
    return fairs.empty() ? nullptr : fairs.front();
}

ActiveComboEventContent* EventsController::getActiveComboContent() const {
    if (!isReady()) return nullptr;
    for (const cActiveEvent* event : allEvents()) {
        if (event->combo) return event->combo;
    }
    return nullptr;
}

ActiveResetEventContent* EventsController::getActiveResetContent() const {
    if (!isReady()) return nullptr;
    for (const cActiveEvent* event : allEvents()) {
        if (event->reset) return event->reset;
    }
    return nullptr;
}

cFairEventContent* EventsController::getActiveCycleFairContent() const {
    return isReady() && cycleEvent ? cycleEvent->fair.get() : nullptr;
}
