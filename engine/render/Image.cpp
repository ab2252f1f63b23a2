/*
 * Holds pixels as unpadded RGBA rows from the top down and exchanges them with SDL surfaces. Both
 * encoded files and finished surfaces come in through takeFrom, while the remaining operations
 * work on the pixel vector alone. Alpha is not multiplied in on the way; that takes a separate
 * call to premultiply.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int pitchOf(const Image& image) { return image.width * static_cast<int>(sizeof(Color4B)); }

}  // namespace

Image Image::filled(int width, int height, Color4B color) {
    // Widened before the multiplication, which could overflow an int.
    return {width, height, std::vector<Color4B>(static_cast<size_t>(width) * height, color)};
}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    // SDL_TRUE has the reader freed by the call. Bytes that cannot be decoded give a null surface,
    // which takeFrom turns into nullopt.
    return takeFrom(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
}

std::optional<Image> Image::takeFrom(SDL_Surface* surface) {
    // Owns the surface from here on, so it is freed on every way out. Null is allowed.
    Surface source(surface, SDL_FreeSurface);
    if (source && source->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The old surface is freed only after the conversion has read it. A failed conversion
        // leaves null, which is caught below.
        source.reset(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!source || source->w <= 0 || source->h <= 0) return std::nullopt;

    // Row by row, as the surface's rows may be padded; filling the pixels first would cost as much again.
    Image image{source->w, source->h, {}};
    image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
    for (int row = 0; row < image.height; ++row) {
        const auto* first = reinterpret_cast<const Color4B*>(static_cast<const uint8_t*>(source->pixels) +
                                                             static_cast<ptrdiff_t>(row) * source->pitch);
        image.pixels.insert(image.pixels.end(), first, first + image.width);
    }
    return image;
}

// SDL frees its per-thread data by itself only for threads that it started.
void Image::releaseDecoderThread() { SDL_TLSCleanup(); }

void Image::prepareDecoders() {
    // Each format's decoder is set up on its first use, which is not safe to race.
    static const int prepared = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    (void)prepared;
}

void Image::paste(const Image& part, int x, int y) {
    // The part has to lie wholly inside this image, as nothing is cut off here.
    for (int row = 0; row < part.height; ++row) std::copy_n(&part.at(0, row), part.width, &at(x, y + row));
}

void Image::premultiply() {
    for (Color4B& pixel : pixels) {
        if (pixel.a != 255) pixel = premultiplied(pixel);
    }
}

Image Image::halved() const {
    // A side never falls below 1. An odd side loses its last line: a width of 5 becomes 2, made
    // from columns 0 to 3.
    Image half{std::max(width / 2, 1), std::max(height / 2, 1), {}};
    half.pixels.reserve(static_cast<size_t>(half.width) * half.height);
    for (int y = 0; y < half.height; ++y) {
        const int top = std::min(2 * y, height - 1);
        const int bottom = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            // The clamp matters for a side of 1, whose only line is then counted twice.
            const int left = std::min(2 * x, width - 1);
            const int right = std::min(2 * x + 1, width - 1);
            const std::array corners{at(left, top), at(right, top), at(left, bottom), at(right, bottom)};
            const auto mean = [&corners](uint8_t Color4B::*channel) {
                // Starting at 2 rounds to nearest: 10, 11, 11 and 11 give 45 / 4 = 11, where 43 /
                // 4 would be 10.
                int sum = 2;
                for (const Color4B& corner : corners) sum += corner.*channel;
                return static_cast<uint8_t>(sum / 4);
            };
            half.pixels.push_back({mean(&Color4B::r), mean(&Color4B::g), mean(&Color4B::b), mean(&Color4B::a)});
        }
    }
    return half;
}

bool Image::savePng(const std::string& path) const {
    if (pixels.empty()) return false;
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface) return false;
    // Copies with both pitches, as the rows of the surface may be padded.
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitchOf(*this), SDL_PIXELFORMAT_RGBA32,
                      surface->pixels, surface->pitch);
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
