// Data that is right in type can still be absurd in value: a negative count of shots, a spin that no physics survives.
// A number is held to the range that the game can use where it is read, and a value outside is logged once, naming
// the file or stored record and the member it came from.
#pragma once

#include "engine/core/Std.h"
#include "engine/files/Json.h"

namespace engine {

/// Logs once for each file and member that a value was held.
void reportHeld(std::string_view source, std::string_view member, double value, double low, double high);

/// A member that must be a whole number: a JSON integer, beyond 32 bits the nearest end. Nothing when the member is
/// absent, or when it is something else, a real, a text such as "12", null or a bool, which is logged once for each
/// file and member (`member`, or else the key).
std::optional<int> integerMember(const Json& holder, std::string_view key, std::string_view source,
                                 std::string_view member = {});
/// The same for a value that is there, such as an element of a list.
std::optional<int> integerValue(const Json& value, std::string_view source, std::string_view member);

/// `value` within [low, high]; a real that is not a number gives `low`.
template <class T>
requires std::is_arithmetic_v<T> T held(T value, std::type_identity_t<T> low, std::type_identity_t<T> high,
                                        std::string_view source, std::string_view member) {
    if (value >= low && value <= high) return value;
    const T within = value > high ? high : low;
    reportHeld(source, member, static_cast<double>(value), static_cast<double>(low), static_cast<double>(high));
    return within;
}

/// Keeps the first `most` entries of a list, and logs once when there were more.
template <class List>
void heldLength(List& list, size_t most, std::string_view source, std::string_view member) {
    if (list.size() <= most) return;
    reportHeld(source, member, static_cast<double>(list.size()), 0, static_cast<double>(most));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(most), list.end());
}

}  // namespace engine
