#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Guid {
    /// Lower-case hexadecimal digits, grouped 8-4-4-4-12.
    std::string str() const;
    bool operator==(const Guid&) const = default;

    std::array<uint8_t, 16> bytes{};
};

class GuidGenerator {
public:
    /// A random UUID of the platform.
    static Guid newGuid();
};
