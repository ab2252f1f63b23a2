#include "engine/core/Random.h"

#include <cstdlib>
#include <random>

#include "engine/core/Immortal.h"

namespace engine::random {
namespace {

// The 48-bit state is our own: libraries and the Java runtime share the C library's global one.
struct Generators {
    std::mt19937 twister{std::random_device{}()};
    drand48_data state48{};

    Generators() { srand48_r(static_cast<long>(twister()), &state48); }
};

}  // namespace

void seed(uint32_t value) {
    immortal<Generators>().twister.seed(value);
    reseed48(value);
}

int range(int low, int high) {
    return high <= low ? low : std::uniform_int_distribution(low, high)(immortal<Generators>().twister);
}

float real(float low, float high) {
    return high <= low ? low : std::uniform_real_distribution(low, high)(immortal<Generators>().twister);
}

long next48() {
    long value = 0;
    lrand48_r(&immortal<Generators>().state48, &value);
    return value;
}

float unit48() {
    // Only as many bits as a float holds, or rounding could reach 1.
    constexpr int kFloatBits = 24;
    return std::ldexp(static_cast<float>(next48() >> (31 - kFloatBits)), -kFloatBits);
}

void reseed48(long value) { srand48_r(value, &immortal<Generators>().state48); }

}  // namespace engine::random
