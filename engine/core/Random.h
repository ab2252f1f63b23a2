// The game's two generators. Decoration that must not change a game (particles) keeps generators of its own.
#pragma once

#include "engine/core/Std.h"

namespace engine::random {

/// Seeds both generators. Without it they start from the system's entropy.
void seed(uint32_t value);

/// From the shared Mersenne Twister, both ends included. An empty range gives `low`.
int range(int low, int high);
float real(float low, float high);

/// From the 48-bit generator: the sequence of `lrand48`, in [0, 2^31).
long next48();
/// `next48` scaled to [0, 1).
float unit48();
void reseed48(long value);

/// The 48-bit generator's shuffle.
template <class Container>
void shuffle48(Container& items) {
    for (size_t i = 1; i < items.size(); ++i) std::swap(items[i], items[next48() % (i + 1)]);
}

}  // namespace engine::random
