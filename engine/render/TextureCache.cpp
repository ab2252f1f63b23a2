#include "engine/render/TextureCache.h"

#include <malloc.h>

#include "engine/core/Immortal.h"
#include "engine/files/FileSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

TextureCache& TextureCache::instance() { return immortal<TextureCache>(); }

Texture* TextureCache::get(const std::string& file, int width, int height, float texelsPerUnit) {
    if (const auto found = textures.find(file); found != textures.end()) return found->second;
    if (!files().isFileExist(file)) return nullptr;
    return textures[file] = make<Texture>(file, width, height, texelsPerUnit);
}

Texture* TextureCache::load(const std::string& file) {
    if (const auto found = textures.find(file); found != textures.end()) return found->second;
    std::optional<Image> pixels = Texture::readPixels(file);
    if (!pixels) return nullptr;
    return textures[file] = make<Texture>(std::move(*pixels));
}

void TextureCache::removeUnused() {
    const bool posted = requestedAt.has_value();
    requestedAt = director().getTotalFrames();
    if (!posted) removeAfterFrame();
}

void TextureCache::removeAfterFrame() {
    // Nodes that were just removed still hold their pictures until the step ends: the one that runs, or, asked for
    // between steps, the next. Work posted in a step may still run before that end.
    scheduler().post([this] {
        if (director().getTotalFrames() < *requestedAt + 2) return removeAfterFrame();
        requestedAt.reset();
        Texture::releaseDrawn();
        SpriteFrameCache::instance().removeUnused();
        // One whose full size is still being decoded again goes with a later cleaning, as dropping it would wait.
        std::erase_if(textures, [](const auto& entry) {
            return entry.second->getReferenceCount() == 1 && !entry.second->isDecodeRunning();
        });
        // The allocator would keep the pages of these large blocks, and of the buffers they were decoded in.
        malloc_trim(0);
    });
}

}  // namespace engine
