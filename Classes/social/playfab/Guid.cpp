/*
 * Turns 128 random bits, from the Java side or else from the system's entropy source, into a
 * printable id.
 */
#include "social/playfab/Guid.h"

#include <random>

#include "engine/java/Java.h"

using namespace engine;

namespace {

/// The id is a credential, so it must be unguessable even when the Java side does not answer.
java::Uuid systemUuid() {
    std::random_device entropy;
    std::uniform_int_distribution<uint64_t> bits;
    return {bits(entropy), bits(entropy)};
}

}  // namespace

std::string Guid::str() const {
    std::string text;
    const uint8_t* next = bytes.data();
    // The group sizes add up to 16, so `next` walks the whole array once and stops at its end.
    for (const int groupBytes : {4, 2, 2, 2, 6}) {
        if (!text.empty()) text += '-';
        for (int i = 0; i < groupBytes; ++i) text += format("%02x", *next++);
    }
    return text;
}

Guid GuidGenerator::newGuid() {
    const std::optional<java::Uuid> platformUuid = java::randomUuid();
    const java::Uuid uuid = platformUuid ? *platformUuid : systemUuid();

    Guid guid;
    uint8_t* next = guid.bytes.data();
    for (const uint64_t half : {uuid.mostSignificant, uuid.leastSignificant}) {
        // Takes the highest byte first, so a half that begins 0x1234 is printed as "1234",
        // whatever the byte order of the processor.
        for (int shift = 56; shift >= 0; shift -= 8) *next++ = static_cast<uint8_t>(half >> shift);
    }
    return guid;
}
