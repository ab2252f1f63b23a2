#include "engine/render/Image.h"

#include <SDL_image.h>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int pitchOf(const Image& image) { return image.width * static_cast<int>(sizeof(Color4B)); }

}  // namespace

Image Image::filled(int width, int height, Color4B color) {
    return {width, height, std::vector<Color4B>(static_cast<size_t>(width) * height, color)};
}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    return takeFrom(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
}

std::optional<Image> Image::takeFrom(SDL_Surface* surface) {
    Surface source(surface, SDL_FreeSurface);
    if (source && source->format->format != SDL_PIXELFORMAT_RGBA32) {
        source.reset(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!source || source->w <= 0 || source->h <= 0) return std::nullopt;

    Image image = filled(source->w, source->h, {});
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, source->pixels, source->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitchOf(image));
    return image;
}

void Image::paste(const Image& part, int x, int y) {
    for (int row = 0; row < part.height; ++row) std::copy_n(&part.at(0, row), part.width, &at(x, y + row));
}

void Image::premultiply() {
    for (Color4B& pixel : pixels) {
        if (pixel.a != 255) pixel = premultiplied(pixel);
    }
}

bool Image::savePng(const std::string& path) const {
    if (pixels.empty()) return false;
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface) return false;
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitchOf(*this), SDL_PIXELFORMAT_RGBA32,
                      surface->pixels, surface->pitch);
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace engine
