#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <malloc.h>

#include <atomic>
#include <thread>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/files/FileSystem.h"
#include "engine/scene/Director.h"

namespace engine {

Texture::Texture(std::string file, int width, int height, float texelsPerUnit)
    : file(std::move(file)), width(width), height(height), texelsPerUnit(texelsPerUnit) {}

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

namespace {

std::optional<Image> premultipliedFrom(std::string_view bytes) {
    std::optional<Image> image = Image::decode(bytes);
    if (image) image->premultiply();
    return image;
}

/// The smaller levels, halved down to one pixel. Made here rather than by the graphics driver, which on a software
/// renderer takes several times as long and cannot share the work between threads.
std::vector<Image> mipmapsOf(const Image& image) {
    std::vector<Image> levels;
    for (const Image* level = &image; level->width > 1 || level->height > 1; level = &levels.back()) {
        levels.push_back(level->halved());
    }
    return levels;
}

/// The helpers' own memory pools would keep the large blocks of pictures after they are freed; blocks that size are
/// mapped on their own instead and given back whole.
void mapLargeBlocksApart() {
    constexpr int kLargeBlock = 256 * 1024;
    static const bool largeBlocksMapped = mallopt(M_MMAP_THRESHOLD, kLargeBlock) == 1;
    (void)largeBlocksMapped;
}

}  // namespace

Texture::Decoded Texture::decode(std::string_view bytes, bool withMipmaps) {
    Decoded decoded{premultipliedFrom(bytes), {}};
    if (decoded.image && withMipmaps) decoded.mipmaps = mipmapsOf(*decoded.image);
    return decoded;
}

void Texture::takeDecoded() {
    if (!ahead.valid()) return;
    if (tracing() && ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        const auto start = std::chrono::steady_clock::now();
        ahead.wait();
        const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - start;
        trace("waited for %s %.1f ms", file.c_str(), waited.count());
    }
    Decoded decoded = ahead.get();
    if (!decoded.image) return;
    pixels = std::move(*decoded.image);
    mipmaps = std::move(decoded.mipmaps);
}

std::optional<Image> Texture::readPixels(const std::string& file) {
    return premultipliedFrom(files().read(file).value_or(""));
}

void Texture::decodeTogether(std::span<Texture* const> textures) {
    std::vector<Texture*> unread;
    for (Texture* texture : textures) {
        texture->takeDecoded();
        if (texture->needsPixels() && std::ranges::find(unread, texture) == unread.end()) unread.push_back(texture);
    }
    // One alone is read as it is bound.
    if (unread.size() < 2) return;

    const auto start = std::chrono::steady_clock::now();
    // The file system is not shared between threads; only decoding is.
    std::vector<std::string> bytes;
    for (const Texture* texture : unread) bytes.push_back(files().read(texture->file).value_or(""));
    std::vector<Decoded> decoded(unread.size());
    Image::prepareDecoders();
    mapLargeBlocksApart();
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index; (index = next++) < unread.size();) {
            decoded[index] = decode(bytes[index], unread[index]->use == Use::Fixed);
        }
    };
    const size_t helpers = std::min<size_t>(std::max(std::thread::hardware_concurrency(), 2u) - 1, unread.size() - 1);
    std::vector<std::jthread> threads;
    for (size_t helper = 0; helper < helpers; ++helper) {
        threads.emplace_back([&] {
            work();
            Image::releaseDecoderThread();
        });
    }
    work();
    threads.clear();

    // A file that cannot be decoded is left for `upload`, which reports it.
    for (size_t index = 0; index < unread.size(); ++index) {
        if (!decoded[index].image) continue;
        unread[index]->pixels = std::move(*decoded[index].image);
        unread[index]->mipmaps = std::move(decoded[index].mipmaps);
    }
    if (tracing()) {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        trace("decode %zu pictures %.1f ms", unread.size(), took.count());
    }
}

namespace {

std::atomic<size_t> heldBytes = 0;

/// A file's bytes on their way to a decoder, counted while they are held.
class CompressedBytes {
public:
    explicit CompressedBytes(std::string read) : bytes(std::move(read)) { heldBytes += bytes.size(); }
    CompressedBytes(CompressedBytes&& other) noexcept : bytes(std::exchange(other.bytes, {})) {}
    CompressedBytes(const CompressedBytes&) = delete;
    CompressedBytes& operator=(const CompressedBytes&) = delete;
    CompressedBytes& operator=(CompressedBytes&&) = delete;
    ~CompressedBytes() { free(); }

    std::string_view view() const { return bytes; }
    void free() {
        heldBytes -= bytes.size();
        bytes = {};
    }

private:
    std::string bytes;
};

/// Counts the binds, so that a texture knows whether it has been drawn since it was asked for.
uint64_t binds = 0;

/// What decodeAhead keeps until it is drawn.
struct Kept {
    RefPtr<Texture> texture;
    uint64_t askedAt = 0;
    bool released = false;
};
std::vector<Kept>& keptUntilDrawn() { return immortal<std::vector<Kept>>(); }

}  // namespace

std::future<Texture::Decoded> Texture::decodeInBackground() const {
    // The file system is not shared between threads, so the bytes are read here.
    return std::async(std::launch::async, [bytes = CompressedBytes(files().read(file).value_or("")),
                                           withMipmaps = use == Use::Fixed]() mutable {
        Decoded decoded = decode(bytes.view(), withMipmaps);
        // The future, and this function with it, lives until the pixels are taken.
        bytes.free();
        Image::releaseDecoderThread();
        return decoded;
    });
}

void Texture::decodeAhead(std::span<Texture* const> textures) {
    Image::prepareDecoders();
    mapLargeBlocksApart();
    std::vector<Kept>& kept = keptUntilDrawn();
    for (Texture* texture : textures) {
        // One on the graphics card already is kept as well, since the scene that goes may be its last user.
        if (!texture->file.empty()) {
            const auto found = std::ranges::find(kept, texture, &Kept::texture);
            if (found == kept.end()) {
                kept.push_back({texture, binds});
            } else {
                *found = {texture, binds};
            }
        }
        if (texture->needsPixels()) texture->ahead = texture->decodeInBackground();
    }
}

void Texture::releaseUndrawn() {
    for (Kept& kept : keptUntilDrawn()) kept.released = true;
    releaseDrawn();
}

void Texture::releaseDrawn() {
    // One whose decode still runs is let go of once it has finished, so that dropping it does not wait.
    std::erase_if(keptUntilDrawn(), [](const Kept& kept) {
        return kept.texture->drawnAt > kept.askedAt || (kept.released && !kept.texture->isDecodeRunning());
    });
}

bool Texture::isDecodeRunning() const {
    return ahead.valid() && ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

size_t Texture::compressedBytesHeld() { return heldBytes; }

void Texture::paste(const Image& part, int x, int y) {
    pixels.paste(part, x, y);
    firstDirtyRow = firstDirtyRow < endDirtyRow ? std::min(firstDirtyRow, y) : y;
    endDirtyRow = std::max(endDirtyRow, y + part.height);
}

void Texture::bind(Detail drawn) {
    drawnAt = ++binds;
    if (!name) {
        create();
        upload(drawn == Detail::Full || !mayBeHalved());
    } else {
        glBindTexture(GL_TEXTURE_2D, name);
        if (halved) restoreFullSize(drawn);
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

bool Texture::mayBeHalved() const {
    if (use != Use::Fixed || file.empty() || texelsPerUnit <= 0) return false;
    const Size frame = director().getFrameSize();
    const Size design = director().getVisibleSize();
    return frame.width > 0 && design.width > 0 && texelsPerUnit >= kTexelsPerPixelHalved * frame.width / design.width;
}

void Texture::restoreFullSize(Detail drawn) {
    // A draw's decoding together may have taken the pixels already.
    if (ahead.valid() ? isDecodeRunning() : pixels.pixels.empty()) {
        if (drawn == Detail::Full && !ahead.valid() && !fullSizeLost) ahead = decodeInBackground();
        return;
    }
    takeDecoded();
    if (pixels.pixels.empty()) {
        // Gone or damaged since: what is on the card still shows the picture.
        fullSizeLost = true;
        reportMissing("picture", file);
        return;
    }
    upload(true);
}

void Texture::create() {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::upload(bool fullSize) {
    const auto start = std::chrono::steady_clock::now();
    takeDecoded();
    if (!file.empty() && pixels.pixels.empty()) {
        pixels = readPixels(file).value_or(Image{});
        if (pixels.pixels.empty()) reportMissing("picture", file);
    }
    if (pixels.pixels.empty()) pixels = Image::filled(1, 1, {0, 0, 0, 0});
    if (use == Use::Editable) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.pixels.data());
    } else {
        uploadLevels(fullSize);
    }
    if (tracing()) {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        trace("upload %s %dx%d%s %.1f ms", file.empty() ? "(pixels)" : file.c_str(), width, height,
              halved ? " halved" : "", took.count());
    }
}

void Texture::uploadLevels(bool fullSize) {
    if (mipmaps.empty()) mipmaps = mipmapsOf(pixels);
    halved = !fullSize && !mipmaps.empty();
    if (halved) {
        // Each level moves up one: the card's largest is the picture at half its size.
        pixels = std::move(mipmaps.front());
        mipmaps.erase(mipmaps.begin());
    }
    // The graphics driver lays out a texture's storage by its filter when the largest level arrives: told of the
    // smaller levels first, it makes room for all of them at once; otherwise it holds each smaller level apart until
    // the first draw gathers them, and a texture uploaded ahead of its first draw held more than its size.
    if (!mipmaps.empty()) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.pixels.data());
    pixels = {};
    // Bare GLES 2 has mipmaps only for sides that are powers of two; without them the picture merely shimmers.
    while (glGetError() != GL_NO_ERROR) {
    }
    for (size_t level = 0; level < mipmaps.size(); ++level) {
        const Image& smaller = mipmaps[level];
        glTexImage2D(GL_TEXTURE_2D, static_cast<int>(level) + 1, GL_RGBA, smaller.width, smaller.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, smaller.pixels.data());
    }
    mipmapped = !mipmaps.empty() && glGetError() == GL_NO_ERROR;
    mipmaps = {};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

}  // namespace engine
