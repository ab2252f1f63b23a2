/*
 * Reads time from the wall clock or from a pinned value, a negative pin meaning the wall clock is
 * in use, and takes the starting language from the locale variables.
 */
#include "engine/core/Environment.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/Immortal.h"

namespace engine {
namespace {

std::string systemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first variable that is set and not empty decides: "de_DE.UTF-8" gives "de", while
        // "C" has no leading lower-case letters and gives "en" without a look at the next
        // variable.
        const std::string_view locale = value;
        const size_t letters = std::min(locale.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), locale.size());
        return letters == 2 ? std::string(locale.substr(0, 2)) : "en";
    }
    return "en";
}

}  // namespace

Environment::Environment() : language(systemLanguage()) {}

Environment& Environment::get() { return immortal<Environment>(); }

double Environment::preciseNow() const {
    if (const double pinned = pinnedTime; pinned >= 0) return pinned;
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Environment::advanceClock(double seconds) {
    if (pinnedTime >= 0) pinnedTime += seconds;
}

}  // namespace engine
