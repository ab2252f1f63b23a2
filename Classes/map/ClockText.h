#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"

/// A countdown as the map shows it, "01:02:03". Like the other two fields, the hours start over at 60.
inline std::string clockText(int64_t seconds) {
    const auto field = [seconds](int64_t unit) { return static_cast<int>(seconds / unit % 60); };
    return engine::format("%02d:%02d:%02d", field(3600), field(60), field(1));
}
