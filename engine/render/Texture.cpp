#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {

Texture::Texture(std::string file, int width, int height) : file(std::move(file)), width(width), height(height) {}

Texture::Texture(Image image, Use use)
    : pixels(std::move(image)), use(use), width(pixels.width), height(pixels.height) {}

Texture::~Texture() {
    if (name) glDeleteTextures(1, &name);
}

Texture& Texture::white() {
    auto& texture = immortal<RefPtr<Texture>>();
    if (!texture) texture = make<Texture>(Image::filled(1, 1, {}));
    return *texture;
}

std::optional<Image> Texture::readPixels(const std::string& file) {
    std::optional<Image> image = Image::decode(files().read(file).value_or(""));
    if (image) image->premultiply();
    return image;
}

void Texture::paste(const Image& part, int x, int y) {
    pixels.paste(part, x, y);
    firstDirtyRow = firstDirtyRow < endDirtyRow ? std::min(firstDirtyRow, y) : y;
    endDirtyRow = std::max(endDirtyRow, y + part.height);
}

void Texture::bind() {
    if (!name) {
        create();
        upload();
    } else {
        glBindTexture(GL_TEXTURE_2D, name);
        if (firstDirtyRow < endDirtyRow) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstDirtyRow, width, endDirtyRow - firstDirtyRow, GL_RGBA,
                            GL_UNSIGNED_BYTE, &pixels.at(0, firstDirtyRow));
        }
    }
    firstDirtyRow = endDirtyRow = 0;
}

unsigned Texture::allocate(int newWidth, int newHeight) {
    if (!name) create();
    width = newWidth;
    height = newHeight;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return name;
}

void Texture::create() {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::upload() {
    if (!file.empty()) {
        pixels = readPixels(file).value_or(Image{});
        if (pixels.pixels.empty()) reportMissing("picture", file);
    }
    if (pixels.pixels.empty()) pixels = Image::filled(1, 1, {0, 0, 0, 0});
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.pixels.data());
    if (use == Use::Editable) return;

    pixels = {};
    // Bare GLES 2 has mipmaps only for sides that are powers of two; without them the picture merely shimmers.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    if (glGetError() == GL_NO_ERROR) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

}  // namespace engine
