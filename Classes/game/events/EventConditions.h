#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

class Item;

enum CONTENT_CONDITION_TYPE {
    CONDITION_SERVER_TIME = 0,
    CONDITION_LEVEL = 1,
    CONDITION_COMPLETE_EVENTS = 2,
    CONDITION_START_EVENTS = 3,
    CONDITION_INVENTORY = 4,
    CONDITION_VERSION_GAME = 5,
};

/// One rule that must hold before an event may start, read from the definition's "con" and written back for the
/// cache. A -1 in a range is an open end.
class BaseCondition {
public:
    explicit BaseCondition(CONTENT_CONDITION_TYPE kind) : kind(kind) {}
    virtual ~BaseCondition() = default;

    virtual void load(const engine::Json& json) = 0;
    virtual bool check() const = 0;
    virtual void clear() = 0;
    virtual engine::Json getJson() const = 0;

    /// The key of that kind in "con".
    static const char* keyOf(CONTENT_CONDITION_TYPE kind);
    /// A condition of the kind that `key` names, or null.
    static std::unique_ptr<BaseCondition> create(const std::string& key);

    const CONTENT_CONDITION_TYPE kind;
};

/// A span of the backend's time. Never holds before that time is known.
class ServerTimeCondition final : public BaseCondition {
public:
    ServerTimeCondition() : BaseCondition(CONDITION_SERVER_TIME) {}
    void load(const engine::Json& json) override;
    bool check() const override;
    void clear() override {}
    engine::Json getJson() const override;

    int64_t start = -1;
    int64_t end = -1;
};

/// A span of levels reached on the map that is shown.
class LevelCondition final : public BaseCondition {
public:
    LevelCondition() : BaseCondition(CONDITION_LEVEL) {}
    void load(const engine::Json& json) override;
    bool check() const override;
    void clear() override {}
    engine::Json getJson() const override;

    int first = -1;
    int last = -1;
};

/// Events named by "arr": completed ones, or ones that could start now.
class EventsListCondition : public BaseCondition {
public:
    using BaseCondition::BaseCondition;
    void load(const engine::Json& json) override;
    void clear() override { names.clear(); }
    engine::Json getJson() const override;

    std::vector<std::string> names;
};

class CompleteEventsCondition final : public EventsListCondition {
public:
    CompleteEventsCondition() : EventsListCondition(CONDITION_COMPLETE_EVENTS) {}
    bool check() const override;
};

class StartEventsCondition final : public EventsListCondition {
public:
    StartEventsCondition() : EventsListCondition(CONDITION_START_EVENTS) {}
    bool check() const override;
};

/// Enough of each listed resource in the inventory.
class InventoryCondition final : public BaseCondition {
public:
    InventoryCondition();
    ~InventoryCondition() override;
    void load(const engine::Json& json) override;
    bool check() const override;
    void clear() override { items.clear(); }
    engine::Json getJson() const override;

    std::vector<std::unique_ptr<Item>> items;
};

/// A game at least as new as "i".
class VersionGameCondition final : public BaseCondition {
public:
    VersionGameCondition() : BaseCondition(CONDITION_VERSION_GAME) {}
    void load(const engine::Json& json) override;
    bool check() const override;
    void clear() override { version.clear(); }
    engine::Json getJson() const override;

    std::string version;
};

/// A cost or reward item as events write it: a ticket belongs to a map.
std::unique_ptr<Item> loadEventItem(const engine::Json& json);
