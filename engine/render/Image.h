#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

struct SDL_Surface;

namespace engine {

constexpr uint8_t multiplyChannels(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

constexpr Color4B premultiplied(Color4B c) {
    return {multiplyChannels(c.r, c.a), multiplyChannels(c.g, c.a), multiplyChannels(c.b, c.a), c.a};
}

/// Pixels in main memory, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;

    static Image filled(int width, int height, Color4B color);
    /// From the bytes of a PNG or JPEG file; none when they are neither.
    static std::optional<Image> decode(std::string_view bytes);
    /// Frees the surface, which may be null.
    static std::optional<Image> takeFrom(SDL_Surface* surface);
    /// Call on the main thread before `decode` runs on several threads at once.
    static void prepareDecoders();
    /// Call on a helper thread that has decoded, before it ends: frees what the decoders keep for the thread, such as
    /// the text of the last error.
    static void releaseDecoderThread();

    Color4B& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Color4B& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    /// The part must lie wholly inside.
    void paste(const Image& part, int x, int y);
    void premultiply();
    /// Half the size, rounded down and at least one pixel, each pixel the mean of those it covers.
    Image halved() const;
    bool savePng(const std::string& path) const;
};

}  // namespace engine
