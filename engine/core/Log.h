// The log goes to standard error. Nothing here is fatal: the game reports and goes on, and the driver fails the run.
#pragma once

#include "engine/core/Std.h"

namespace engine {

/// A diagnostic line, written only when VELMORA_VERBOSE is set.
[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

/// Something went wrong outside the game's control: a failed write, a damaged record, a refused download.
[[gnu::format(printf, 1, 2)]] void logError(const char* format, ...);

/// A file, frame, clip, sound, string or node that the game's own data should have held. Each is reported once.
void reportMissing(std::string_view kind, std::string_view name);

/// Writes the assertion log's line. Returns false.
bool reportAssertion(const char* file, const char* function, int line);

/// Every assertion and missing item so far.
std::vector<std::string> reportedProblems();
void clearReportedProblems();

}  // namespace engine

/// Logs when the condition fails and yields the condition: `if (!ENGINE_CHECK(holder)) return;`
#define ENGINE_CHECK(condition) \
    (static_cast<bool>(condition) || ::engine::reportAssertion(__FILE__, __func__, __LINE__))
