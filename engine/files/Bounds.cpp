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

}  // namespace

void reportHeld(std::string_view source, std::string_view member, double value, double low, double high) {
    auto& reported = immortal<Reported>();
    const std::string place = format("%.*s: %.*s", static_cast<int>(source.size()), source.data(),
                                     static_cast<int>(member.size()), member.data());
    {
        const std::lock_guard lock(reported.mutex);
        if (!reported.places.insert(place).second) return;
    }
    logError("%s is %.17g, held to [%.17g, %.17g]", place.c_str(), value, low, high);
}

}  // namespace engine
