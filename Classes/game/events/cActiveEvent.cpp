/*
 * Runs one event as a set of optional parts, a fair, a combo and a reset, built from the event's
 * definition. Starting the event starts its parts, and it can end only when the parts it has are
 * completed; a single event also waits for its end time. Progress is stored as one JSON text with
 * a section for each part present. If the definition is not there yet, the stored text is kept and
 * read once the definition arrives, so the parts must be built before their progress is restored.
 */
#include "game/events/cActiveEvent.h"

#include "game/PlayerInventory.h"
#include "game/events/EventData.h"
#include "game/events/EventsController.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

cActiveEvent::cActiveEvent(std::string eventName, bool isCycle) : name(std::move(eventName)), cycle(isCycle) {
    const EventData* definition = getDefinition();
    awaitingDefinition = !definition;
    if (definition) buildParts(*definition);
}

void cActiveEvent::buildParts(const EventData& definition) {
    startTime = definition.startTime;
    endTime = definition.endTime;
    if (definition.hasFair()) {
        fair = make<cFairEventContent>();
        fair->ParseSettings(definition.fairSettings);
    }
    if (definition.combo) {
        combo = make<ActiveComboEventContent>();
        combo->initByContent(*definition.combo);
    }
    if (definition.reset) {
        reset = make<ActiveResetEventContent>();
        reset->initByContent(*definition.reset);
    }
}

// Returns true just once, when the definition has turned up. The flag falls before Deserialize,
// which would otherwise keep the text again, and the parts are built first because progress is
// read only into parts that exist.
bool cActiveEvent::matchDefinition() {
    if (!awaitingDefinition) return false;
    const EventData* definition = getDefinition();
    if (!definition) return false;
    awaitingDefinition = false;
    buildParts(*definition);
    if (!keptProgress.empty()) Deserialize(std::exchange(keptProgress, {}));
    return true;
}

const EventData* cActiveEvent::getDefinition() const {
    const EventsController* controller = EventsController::getInstance();
    return cycle ? controller->FindCycleEventData(name) : controller->findEventData(name);
}

void cActiveEvent::Start(int newPriority) {
    // Without the server time the event keeps its state and its parts do not start, so callers
    // check the time beforehand.
    if (!cServerSettings::GetInstance()->IsServerTimeInited()) return;
    state = EVENT_STATE_RUNNING;
    if (hasParts()) priority = newPriority;
    if (fair) fair->Start();
    if (combo) combo->start();
    if (reset) reset->start();
    const EventData* definition = getDefinition();
    if (!definition || !definition->preStart) return;
    for (const auto& item : definition->preStart->items.items) {
        // The negative count takes the items away: an entry of 5 adds -5.
        PlayerInventory::addRes(item->getResourceType(), -item->getCount(), false, true);
    }
}

// Not a plain query: it recalculates the parts' progress and may complete the combo or reset on
// the way. A cycle event needs only its parts, a single one also a known server time at or past
// endTime.
bool cActiveEvent::CanComplete() {
    if (fair) {
        CalcFairProgress();
        if (!fair->IsCompleted()) return false;
    }
    if (combo) {
        updateComboProgress();
        if (!combo->isCompleted()) return false;
    }
    if (reset) {
        updateResetProgress();
        if (!reset->isCompleted()) return false;
    }
    if (cycle) return true;
    const cServerSettings* server = cServerSettings::GetInstance();
    return server->IsServerTimeInited() && server->GetServerTime() >= endTime;
}

bool cActiveEvent::Complete() {
    // The first part present decides, in the order fair, combo, reset. An event without parts
    // counts as done, yet the method returns false for it.
    const bool done = fair ? fair->IsCompleted() : combo ? combo->isCompleted() : reset ? reset->isCompleted() : true;
    if (done) state = EVENT_STATE_COMPLETED;
    return done && hasParts();
}

// The rewarded tests keep a reward that a popup has already paid from being paid again when the
// event ends.
void cActiveEvent::Reward() {
    if (fair && fair->IsProgressCompleted() && !fair->IsRewarded()) fair->Reward();
    if (combo && combo->isProgressCompleted() && !combo->isRewarded()) combo->reward();
}

void cActiveEvent::CalcFairProgress() {
    if (fair && !fair->IsCompleted() && !fair->IsProgressCompleted()) fair->CalcLevelsToPass();
}

void cActiveEvent::updateComboProgress() {
    // A combo event that ran out of time without a full phase is completed by its time-over popup.
    if (!combo || combo->isCompleted() || !combo->isRewarded() || !combo->isProgressCompleted()) return;
    if (!combo->isFinished() && !combo->isFinishedLastPhase()) return;
    combo->complete();
    const EventData* definition = getDefinition();
    if (definition && definition->combo && definition->combo->completePhase) {
        // Clearing these events from the history lets them be started again; it happens once,
        // since a completed combo returns at the top.
        EventsController::getInstance()->removeHistoryEvents(definition->combo->completePhase->names);
    }
}

void cActiveEvent::updateResetProgress() {
    if (reset && reset->isTimerFinished()) reset->complete();
}

void cActiveEvent::startAnimation() {
    if (combo) combo->startAnimation();
    if (fair) fair->startAnimation();
}

void cActiveEvent::ResetProgress() {
    state = EVENT_STATE_IDLE;
    if (fair) fair->ResetProgress();
    if (combo) combo->resetProgress();
    if (reset) reset->resetProgress();
}

std::string cActiveEvent::Serialize() const {
    // Hands the kept text back unchanged, so that saving before the definition arrives does not
    // lose the progress of parts not yet built.
    if (awaitingDefinition && !keptProgress.empty()) return keptProgress;
    Json json = Json::object({{"n", name}, {"st", static_cast<int>(state)}, {"pr", priority}});
    if (fair) json.set("f", fair->getProgressJson());
    if (combo) json.set("cmb", combo->getJson());
    if (reset) json.set("rst", reset->getJson());
    return json.dump();
}

void cActiveEvent::Deserialize(const std::string& text) {
    // Comes first, so that a text that cannot be parsed or lacks one of the three basic fields
    // leaves an idle event without old progress.
    ResetProgress();
    storedStart = 0;
    phaseBeyondPhases = false;
    const Json json = Json::parse(text).value_or(Json());
    if (!json["n"].isString() || !json["st"].isInt() || !json["pr"].isInt()) return;
    if (awaitingDefinition) keptProgress = text;
    name = json["n"].asString();
    priority = json["pr"].asInt();
    const int stored = json["st"].asInt();
    // A state that is none of the three would be a running event that nothing ever ends.
    state = stored >= EVENT_STATE_RUNNING && stored <= EVENT_STATE_IDLE ? static_cast<eActiveEventsState>(stored)
                                                                        : EVENT_STATE_IDLE;
    if (fair && json["f"].isObject()) fair->ParseProgress(json["f"]);
    if (combo && json["cmb"].isObject()) combo->update(json["cmb"]);
    if (reset && json["rst"].isObject()) reset->update(json["rst"]);

    // Keeps the latest start among the parts: with 100 for the fair and 250 for the reset it
    // becomes 250. A missing or negative start counts as 0.
    for (const char* part : {"f", "cmb", "rst"}) storedStart = std::max(storedStart, json[part]["t_s"].asInt64(0));
    // The phase is stored as it was counted, always one of the event's; none at all counts as the first.
    const int phases = combo ? std::max(static_cast<int>(combo->getPhases().size()), 1) : 1;
    const Json& phase = json["cmb"]["c_p"];
    // With three phases, 0 to 2 pass, while 3 or -1 sets the flag. A combo without phases accepts
    // only 0, and a missing value is not flagged.
    phaseBeyondPhases = combo && phase.isInt64() && (phase.asInt64() < 0 || phase.asInt64() >= phases);
}
