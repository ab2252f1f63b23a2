#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/events/EventConditions.h"
#include "game/events/EventContent.h"

/// One event as the server describes it: when it may start, and its parts (a fair, a combo event, a reset timer).
class EventData {
public:
    EventData();
    ~EventData();

    /// Clears the definition, then reads the keys that `json` has.
    void update(const engine::Json& json);
    engine::Json getJson() const;

    bool IsConditionsSatisfiedToStart() const;
    bool hasFair() const { return !fairSettings.empty(); }

    std::string name;
    std::vector<std::unique_ptr<BaseCondition>> conditions;  ///< in the order of their kinds
    std::optional<Version> version;
    std::string fairSettings;  ///< "c_fair" as compact text; empty without a fair
    std::unique_ptr<ComboEventContent> combo;
    std::unique_ptr<ResetEventContent> reset;
    std::unique_ptr<PreStartParam> preStart;
    bool cycle = false;
    int64_t startTime = 0;  ///< from the time condition, 0 without one
    int64_t endTime = 0;

private:
    void clear();
    void readConditions(const engine::Json& json);
};
