/*
 * Logs values that were out of range or not integers, once for each place, and reads integers from
 * JSON. A place is the text "source: member", kept in a set behind a mutex. Both kinds of
 * complaint share that set, so the first one silences the other for the same place.
 */
#include "engine/files/Bounds.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

struct Reported {
    std::mutex mutex;
    std::set<std::string> places;
};

std::string placeOf(std::string_view source, std::string_view member) {
    return format("%.*s: %.*s", static_cast<int>(source.size()), source.data(), static_cast<int>(member.size()),
                  member.data());
}

/// Whether the place is new to the log.
bool firstAt(const std::string& place) {
    auto& reported = immortal<Reported>();
    const std::lock_guard lock(reported.mutex);
    return reported.places.insert(place).second;
}

}  // namespace

void reportHeld(std::string_view source, std::string_view member, double value, double low, double high) {
    const std::string place = placeOf(source, member);
    if (firstAt(place)) logError("%s is %.17g, held to [%.17g, %.17g]", place.c_str(), value, low, high);
}

std::optional<int> integerMember(const Json& holder, std::string_view key, std::string_view source,
                                 std::string_view member) {
    // Only an absent key is passed over silently; a member that is null goes on and is logged.
    if (!holder.has(key)) return std::nullopt;
    return integerValue(holder[key], source, member.empty() ? key : member);
}

std::optional<int> integerValue(const Json& value, std::string_view source, std::string_view member) {
    constexpr size_t kShownBytes = 40;
    // `asInt` clamps, so 3000000000 gives 2147483647 without a log line.
    if (value.isInt64()) return value.asInt();
    const std::string place = placeOf(source, member);
    if (firstAt(place))
        logError("%s is %s, not an integer", place.c_str(), value.dump().substr(0, kShownBytes).c_str());
    return std::nullopt;
}

}  // namespace engine
