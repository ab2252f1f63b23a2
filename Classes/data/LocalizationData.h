#pragma once

#include <string>
#include <unordered_map>

#include "engine/Engine.h"

/// Every text that the game shows, by key. Keys ignore case, and a key without a text shows itself.
///
/// The small table ships with the application so that the first screen can speak; the main one may come from a
/// resource pack, and is therefore loaded later and never trusted as a format.
class LocalizationData final {
public:
    static LocalizationData* getInstance();

    static void loadSmallStrings();
    static void loadMainStrings();

    static std::string getLocStr(const std::string& key);
    /// With each backslash-n pair turned into a line break.
    static std::string getLocStrMultiline(const std::string& key);
    /// The text as a printf-style format, whose conversions are checked against the arguments.
    template <class... Args>
    static std::string getFormatedLocStr(const std::string& key, const Args&... args) {
        return engine::formatChecked(getLocStr(key), {formatArgument(args)...}).substr(0, MAX_FORMATTED_LENGTH);
    }

private:
    using Table = std::unordered_map<std::string, std::string>;

    static constexpr size_t MAX_FORMATTED_LENGTH = 102399;

    template <class T>
    static engine::FormatArgument formatArgument(const T& value) {
        if constexpr (std::is_integral_v<T>) {
            return static_cast<int64_t>(value);
        } else {
            return value;
        }
    }

    static Table loadStrings(const std::string& path);

    Table mainTable;
    Table smallTable;
};
