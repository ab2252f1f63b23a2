#pragma once

#include "engine/core/Std.h"

namespace engine {

/// The stored key/value settings. Reads and writes go to memory; the director stores a frame's changes in one
/// transaction, so coins taken and goods given are kept together or not at all. Main thread only.
class Settings {
public:
    Settings();
    ~Settings();

    /// Loads the database, setting a damaged one aside. False when it cannot be written.
    /// Until this is called the settings live in memory only.
    bool open(const std::string& path);

    bool has(std::string_view key) const { return values.contains(key); }
    /// A value of another kind gives the fallback. `getString` gives any value's text.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int64_t getInt(std::string_view key, int64_t fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int64_t value);
    void setDouble(std::string_view key, double value);
    void setBool(std::string_view key, bool value) { setString(key, value ? "true" : "false"); }
    void erase(std::string_view key);
    std::vector<std::string> keys() const;

    /// Stores what changed. A failure is logged and the changes wait for the next call.
    bool flush();
    /// Whether every change so far is on the disk, or there is no disk to keep them.
    bool isStored() const { return changed.empty() || !database; }

private:
    class Database;

    std::unique_ptr<Database> database;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> changed;
    bool failing = false;
};

Settings& settings();

}  // namespace engine
