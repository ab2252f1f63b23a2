#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/BaseContent.h"
#include "game/base/Item.h"

/// Items as events list them: a prize, a cost. Copies are deep.
class EventItems {
public:
    EventItems() = default;
    EventItems(const EventItems& other) { *this = other; }
    EventItems& operator=(const EventItems& other);
    EventItems(EventItems&&) = default;
    EventItems& operator=(EventItems&&) = default;

    /// Entries without a text "t" are skipped.
    void load(const engine::Json& list);
    engine::Json getJson() const;

    std::vector<std::unique_ptr<Item>> items;
};

/// One step of a combo event: combos needed and its prize.
struct ComboPhase {
    engine::Json getJson() const;

    std::string name;
    int need = -1;
    EventItems rewards;
};

/// Events whose history entries go when the event that names them ends.
struct CompletePhase {
    void load(const engine::Json& json);
    void clear() { names.clear(); }
    engine::Json getJson() const;

    std::vector<std::string> names;
};

/// Items taken from the inventory when the event starts.
struct PreStartParam {
    void load(const engine::Json& json) { items.load(json["spt"]); }
    engine::Json getJson() const;

    EventItems items;
};

/// The definition of a combo event: phases of combos to collect within its time.
class ComboEventContent final : public BaseContent {
public:
    /// Only an object with an array "p" is a combo definition.
    static bool checkJSON(const engine::Json& json) { return json["p"].isArray(); }

    void update(const engine::Json& json) override;
    void clear() override;
    engine::Json getJson() const override;

    std::vector<ComboPhase> phases;
    std::optional<CompletePhase> completePhase;
    int64_t duration = -1;
    bool instant = false;
};

/// The definition of a reset event: a timer whose end clears events from the history.
class ResetEventContent final : public BaseContent {
public:
    /// Only an object with an array "evts" is a reset definition.
    static bool checkJSON(const engine::Json& json) { return json["evts"].isArray(); }

    void update(const engine::Json& json) override;
    void clear() override;
    engine::Json getJson() const override;

    std::vector<std::string> names;
    std::optional<CompletePhase> completePhase;
    int64_t duration = -1;
};

/// The texts of a JSON array, in order.
std::vector<std::string> textsOf(const engine::Json& list);
engine::Json arrayOf(const std::vector<std::string>& texts);
