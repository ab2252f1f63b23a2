#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

// How a saved record reads one of its fields: an absent member leaves the field alone, and one of the wrong type
// gives the type's zero.

inline void readField(const engine::Json& record, std::string_view key, bool& field) {
    if (record.has(key)) field = record[key].asBool();
}

inline void readField(const engine::Json& record, std::string_view key, int& field) {
    if (record.has(key)) field = record[key].asInt();
}

/// Times are also met as reals, whose fraction is dropped.
inline void readField(const engine::Json& record, std::string_view key, int64_t& field) {
    constexpr double kLimit = 1e18;
    const engine::Json& value = record[key];
    if (record.has(key)) field = value.asInt64(static_cast<int64_t>(std::clamp(value.asDouble(), -kLimit, kLimit)));
}

inline void readField(const engine::Json& record, std::string_view key, double& field) {
    if (record.has(key)) field = record[key].asDouble();
}

inline void readField(const engine::Json& record, std::string_view key, std::string& field) {
    if (record.has(key)) field = record[key].asString();
}

/// Appends.
inline void readField(const engine::Json& record, std::string_view key, std::vector<std::string>& field) {
    for (const engine::Json& element : record[key].elements()) field.push_back(element.asString());
}

/// A number that only a range makes sense of: a value outside is held to it and logged with the record's name.
inline void readField(const engine::Json& record, std::string_view key, int& field, int low, int high,
                      std::string_view recordName) {
    if (record.has(key)) field = engine::held(record[key].asInt(), low, high, recordName, key);
}

inline void readField(const engine::Json& record, std::string_view key, int64_t& field, int64_t low, int64_t high,
                      std::string_view recordName) {
    int64_t value = field;
    readField(record, key, value);
    if (record.has(key)) field = engine::held(value, low, high, recordName, key);
}
