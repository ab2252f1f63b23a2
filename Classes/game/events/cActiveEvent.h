#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "game/events/ActiveComboEventContent.h"
#include "game/events/ActiveResetEventContent.h"
#include "game/events/cFairEventContent.h"

class EventData;

enum eActiveEventsState { EVENT_STATE_RUNNING = 1, EVENT_STATE_COMPLETED = 2, EVENT_STATE_IDLE = 3 };

/// An event that has started, with one running part for each part of its definition. It is idle until `Start`, and
/// the events controller deletes it once it has completed.
class cActiveEvent {
public:
    /// Parts come from the definition of that name in the cycle or the single list. Without one, as on a device that
    /// restores a save before the backend has described its events, there are none: the restored progress is kept as
    /// it was, saved so, and read into the parts once `matchDefinition` finds the definition.
    cActiveEvent(std::string name, bool cycle);

    static constexpr int GetNotActivePriority() { return 0x7FFFFFFE; }

    void Start(int newPriority);
    bool IsRunnig() const { return state == EVENT_STATE_RUNNING; }
    bool CanComplete();
    bool Complete();
    void Reward();
    void CalcFairProgress();
    void updateComboProgress();
    void updateResetProgress();
    void startAnimation();
    bool HasActivePriority() const { return priority != GetNotActivePriority(); }
    void ResetProgress();

    /// Builds the parts of an event that had no definition, and gives them the progress it was restored with, once
    /// the definition is known. Tells whether it did.
    bool matchDefinition();

    std::string Serialize() const;
    void Deserialize(const std::string& text);
    /// Restored progress that no play can have made: a combo phase beyond the event's phases, or a part that started
    /// after `now`. Such an event is dropped and pays nothing.
    bool IsDamaged(int64_t now) const { return phaseBeyondPhases || storedStart > now; }

    const std::string& getName() const { return name; }
    const EventData* getDefinition() const;
    bool isCycle() const { return cycle; }
    int getPriority() const { return priority; }
    eActiveEventsState getState() const { return state; }

    engine::RefPtr<cFairEventContent> fair;
    engine::RefPtr<ActiveComboEventContent> combo;
    engine::RefPtr<ActiveResetEventContent> reset;

private:
    bool hasParts() const { return fair || combo || reset; }
    void buildParts(const EventData& definition);

    std::string name;
    eActiveEventsState state = EVENT_STATE_IDLE;
    int priority = GetNotActivePriority();
    int64_t startTime = 0;
    int64_t endTime = 0;
    int64_t storedStart = 0;  ///< the latest start that a part was restored with
    bool phaseBeyondPhases = false;
    bool awaitingDefinition = false;
    std::string keptProgress;  ///< restored while the definition was unknown, as it was stored
    bool cycle;
};
