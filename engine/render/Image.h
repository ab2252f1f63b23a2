#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// Pixels in main memory, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;

    static Image filled(int width, int height, Color4B color);
    /// From the bytes of a PNG or JPEG file; none when they are neither.
    static std::optional<Image> decode(std::string_view bytes);

    Color4B& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Color4B& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    void premultiply();
    bool savePng(const std::string& path) const;
};

}  // namespace engine
