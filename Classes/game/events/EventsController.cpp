// The events controller's definitions, history, saving and backend answers.
#include "game/events/EventsController.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "game/events/EventData.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"
#include "social/playfab/cPlayfabResponse.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr auto kEventUpdatePanels = "update_state_global_map_panels";

}  // namespace

EventsController* EventsController::getInstance() { return singleton<EventsController>(); }

void EventsController::init() {
    cPlayfabResponseDispatcher* dispatcher = cPlayfabResponseDispatcher::GetInstance();
    // HandlePlayfabResponse does nothing with this answer unless cServerSettings already knows the
    // server time, so whatever sets that time has to run before this listener.
    dispatcher->AddListener(REQ_GET_SERVER_PARAMS, this, PRIORITY_LOW);
    dispatcher->AddListener(REQ_GET_EVENTS, this, PRIORITY_MEDIUM);
}

// Empties the controller but does not delete it. Each listener that init adds has to be removed
// here with the same request type.
void EventsController::removeInstance() {
    EventsController* controller = getInstance();
    cPlayfabResponseDispatcher* dispatcher = cPlayfabResponseDispatcher::GetInstance();
    dispatcher->RemoveListener(REQ_GET_SERVER_PARAMS, controller);
    dispatcher->RemoveListener(REQ_GET_EVENTS, controller);
    controller->clearProgress();
    controller->singleDefinitions.clear();
    controller->cycleDefinitions.clear();
}

EventsController::~EventsController() = default;

void EventsController::RecalcFairProgress() {
    for (const auto& event : runningEvents) event->CalcFairProgress();
}

void EventsController::updateDefinitions(Definitions& list, const Json& events, bool cycle) {
    // A definition that is not newer than the one known is not another event: only new names are appended.
    for (const Json& element : events.elements()) {
        // An element without a text name is skipped, since the name is the only key by which
        // definitions are matched.
        if (!element["name"].isString()) continue;
        const std::string name = element["name"].asString();
        const auto known = std::ranges::find(list, name, [](const auto& definition) { return definition->name; });
        if (known != list.end()) {
            // Updated in place, so pointers handed out by findEventData stay valid. A name
            // repeated within one answer also ends up here, so a list never holds two definitions
            // of one name. Definitions absent from the answer are kept.
            if (Version::checkOldVersion(element, (*known)->version)) (*known)->update(element);
            (*known)->cycle = cycle;
            continue;
        }
        auto& definition = list.emplace_back(std::make_unique<EventData>());
        definition->update(element);
        definition->cycle = cycle;
    }
}

void EventsController::update(const Json& events) {
    // The definitions must be in place before the running events are matched with them.
    updateDefinitions(singleDefinitions, events, false);
    matchRunningEvents();
}

void EventsController::UpdateCycleData(const Json& cycleEvents) {
    updateDefinitions(cycleDefinitions, cycleEvents, true);
    matchRunningEvents();
}

void EventsController::matchRunningEvents() {
    for (cActiveEvent* event : allEvents()) event->matchDefinition();
}

Json EventsController::getJson() const {
    Json list = Json::array();
    for (const auto& definition : singleDefinitions) list.push(definition->getJson());
    return list;
}

Json EventsController::getJsonCycle() const {
    Json list = Json::array();
    for (const auto& definition : cycleDefinitions) list.push(definition->getJson());
    return list;
}

// The pointer leads to the object the list owns, so it survives the list growing and is good until
// the definitions are cleared.
const EventData* EventsController::findIn(const Definitions& list, const std::string& name) {
    const auto found = std::ranges::find(list, name, [](const auto& definition) { return definition->name; });
    return found == list.end() ? nullptr : found->get();
}

const EventData* EventsController::findEventData(const std::string& name) const {
    return findIn(singleDefinitions, name);
}

const EventData* EventsController::FindCycleEventData(const std::string& name) const {
    return findIn(cycleDefinitions, name);
}

const cEventHistoryElement* EventsController::FindEventHistory(const std::string& name) const {
    const auto found = std::ranges::find(history, name, &cEventHistoryElement::name);
    return found == history.end() ? nullptr : found->get();
}

// Finds or creates, so it never adds a second entry for a name. A new entry starts as running with
// a pass count of 0, and from then on HasPassedEvent is true for it. The cast is sound because the
// entries themselves are not const.
cEventHistoryElement& EventsController::historyEntry(const std::string& name) {
    if (const cEventHistoryElement* entry = FindEventHistory(name)) return const_cast<cEventHistoryElement&>(*entry);
    auto& entry = history.emplace_back(std::make_unique<cEventHistoryElement>());
    entry->name = name;
    return *entry;
}

bool EventsController::checkCompleteEvent(const std::string& name) const {
    const cEventHistoryElement* entry = FindEventHistory(name);
    // Only the present state counts: an event that is started again reads as not completed, even
    // with a pass count of 3.
    return entry && entry->state == EVENT_STATE_COMPLETED;
}

bool EventsController::checkStartEvent(const std::string& name) const {
    const EventData* definition = findEventData(name);
    // The insert fails when this name is already being checked further up. If A needs B and B
    // needs A, asking for A checks B, which asks for A again and gets false, so both fail instead
    // of recursing without end.
    if (!definition || !checking.insert(name).second) return false;
    const bool startable = definition->IsConditionsSatisfiedToStart();
    // Taken out again so that a name is refused only inside its own check. When B and C both need
    // D, D is checked in full for each.
    checking.erase(name);
    return startable;
}

void EventsController::removeHistoryEvent(const std::string& name) {
    // A running event keeps its entry; the call is then silently without effect.
    if (FindActiveEvent(name)) return;
    std::erase_if(history, [&](const auto& entry) { return entry->name == name; });
}

void EventsController::removeHistoryEvents(const std::vector<std::string>& names) {
    for (const std::string& name : names) removeHistoryEvent(name);
}

int EventsController::GetCountPassedFairs() const {
    // The definitions tell which entries are fairs, so nothing is counted before they and the
    // history are there.
    if (!isReady()) return 0;
    int passed = 0;
    for (const auto& entry : history) {
        const EventData* definition = FindCycleEventData(entry->name);
        if (!definition) definition = findEventData(entry->name);
        // Adds up completions, not entries: two fairs passed 3 times and once give 4. An entry
        // whose definition is unknown adds nothing.
        if (definition && definition->hasFair()) passed += entry->passCount;
    }
    return passed;
}

// Definitions and the two readiness flags stay as they are; callers set the flags themselves where
// needed.
void EventsController::clearProgress() {
    history.clear();
    cycleAfter.clear();
    runningEvents.clear();
    cycleEvent.reset();
}

std::string EventsController::serialize() {
    Json historyJson = Json::array();
    for (const auto& entry : history) {
        historyJson.push(Json::object(
            {{"n", entry->name}, {"st", static_cast<int>(entry->state)}, {"passCount", entry->passCount}}));
    }
    Json progress = Json::array();
    // Each event serializes itself to text, which is parsed again so that it is stored as a nested
    // object and not as a quoted string. deserialize reverses this with dump().
    for (const auto& event : runningEvents) progress.push(Json::parse(event->Serialize()).value_or(Json()));
    Json json = Json::object({{"evs_hist", std::move(historyJson)}, {"evs_progress", std::move(progress)}});
    if (cycleEvent) json.set("cycle_ev_progress", Json::parse(cycleEvent->Serialize()).value_or(Json()));
    return json.dump();
}

void EventsController::saveEventProgress() { PlayerData::getInstance()->saveEventsProgress(serialize(), false); }

void EventsController::deserialize(const std::string& text) {
    clearProgress();
    // Keeps isReady() false until everything below has been read.
    savesRestored = false;
    const Json json = Json::parse(text).value_or(Json());
    // Both arrays are required, and serialize writes them even when empty. If either is missing,
    // the cycle event is not read either, and the player starts with no progress.
    if (json["evs_hist"].isArray() && json["evs_progress"].isArray()) {
        for (const Json& element : json["evs_hist"].elements()) {
            if (!element["n"].isString() || !element["st"].isInt() || !element["passCount"].isInt()) continue;
            const int state = element["st"].asInt();
            // Checked before the cast, so that a number outside the enum's range never becomes a
            // state.
            if (state < EVENT_STATE_RUNNING || state > EVENT_STATE_IDLE) continue;
            auto& entry = history.emplace_back(std::make_unique<cEventHistoryElement>());
            entry->name = element["n"].asString();
            entry->state = static_cast<eActiveEventsState>(state);
            entry->passCount = element["passCount"].asInt();
        }
        for (const Json& element : json["evs_progress"].elements()) {
            if (!element["n"].isString()) continue;
            auto& event = runningEvents.emplace_back(std::make_unique<cActiveEvent>(element["n"].asString(), false));
            event->Deserialize(element.dump());
        }
        if (const Json& element = json["cycle_ev_progress"]; element["n"].isString()) {
            cycleEvent = std::make_unique<cActiveEvent>(element["n"].asString(), true);
            cycleEvent->Deserialize(element.dump());
        }
    }
    // Runs after all events are restored, and does nothing while the server time is unknown.
    dropDamagedEvents();
    // Set even when the text was empty or unreadable: having no progress is also a finished
    // restore, and without the flag no event could ever start.
    savesRestored = true;
}

// What damaged progress held is lost, but its events have run, whatever their history says: none starts again with
// its full time, and the cycle goes on after the one it held.
bool EventsController::dropDamagedEvents() {
    const cServerSettings* server = cServerSettings::GetInstance();
    if (!server->IsServerTimeInited()) return false;
    const int64_t now = server->GetServerTime();
    const auto damaged = [this, now](const std::unique_ptr<cActiveEvent>& event) {
        if (!event->IsDamaged(now)) return false;
        // Makes sure an entry exists, which keeps a single event from starting again; an existing
        // entry keeps its state and count. It has to happen here, while the event and its name
        // still exist.
        historyEntry(event->getName());
        return true;
    };
    bool dropped = std::erase_if(runningEvents, damaged) > 0;
    if (cycleEvent && damaged(cycleEvent)) {
        // The name is copied before the event that owns it is destroyed.
        cycleAfter = cycleEvent->getName();
        cycleEvent.reset();
        dropped = true;
    }
    return dropped;
}

void EventsController::reset() {
    clearProgress();
    // The controller is not ready again until deserialize runs, directly or through
    // updateServerSave.
    savesRestored = false;
    PlayerData::deleteKey(PlayerData::KEY_EVENTS_PROGRESS);
}

void EventsController::updateServerSave(const std::string& text) {
    // What is stored below is the state after this call, not `text` itself, so entries that were
    // skipped and events that were dropped do not come back from the device.
    deserialize(text);
    // Kept on the device too: a restart would otherwise bring back the state before the save, prizes included.
    PlayerData::saveKey(PlayerData::KEY_EVENTS_PROGRESS, serialize());
    events().dispatch(kEventUpdatePanels);
}

void EventsController::HandlePlayfabResponse(cPlayfabResponse* response) {
    if (response->requestType == REQ_GET_SERVER_PARAMS) {
        // The server time and the events answer can come in either order. If the time is first,
        // this returns early and onEventsAnswer makes the state pass; if the events are first, the
        // pass is made here.
        if (!cServerSettings::GetInstance()->IsServerTimeInited() || !isReady()) return;
        checkEventsState(false);
        events().dispatch(kEventUpdatePanels);
    } else if (const auto* answer = dynamic_cast<const cGetEventsResponse*>(response); answer && answer->ok) {
        onEventsAnswer(answer->rawData);
    }
}

void EventsController::onEventsAnswer(const std::string& text) {
    const Json answer = Json::parse(text).value_or(Json());
    // Both lists are required before either is applied, so an incomplete answer changes no
    // definitions and does not make the controller ready.
    if (!answer["events"].isArray() || !answer["cycle_events"].isArray()) return;
    update(answer["events"]);
    UpdateCycleData(answer["cycle_events"]);
    // Set after both lists are in, and before the state pass, which needs a ready controller.
    serverEventsReceived = true;
    ContentController::getInstance()->serialize();
    if (cServerSettings::GetInstance()->IsServerTimeInited()) checkEventsState(false);
    // The scene test comes first, so the map is asked for only when its scene is ready.
    const bool mapShown = GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning();
    if (mapShown && GameController::getInstance()->mapPrefix.empty() && WindowController::isEmpty()) {
        // The map may have been entered before this answer came, when no event could be evaluated
        // yet, so its entry tasks are run now. An open window or a map with a prefix prevents
        // that.
        GlobalMap::getMapInstance()->onEnterProcessTask(ENTER_TASKS_ALL);
    }
    events().dispatch(kEventUpdatePanels);
}
