#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// The textures of picture files, each loaded once.
class TextureCache {
public:
    static TextureCache& instance();

    /// The texture of a file of known size, which is not read until it is drawn; its pictures have at least so many
    /// texels a unit (0 when not known). Null when there is no such file.
    Texture* get(const std::string& file, int width, int height, float texelsPerUnit = 0);
    /// The texture of any picture file, decoded at once. Null when the file is missing or damaged.
    Texture* load(const std::string& file);

    /// Drops, once the nodes removed by now have gone at the end of their step, the frames and then the textures that
    /// nothing uses any more, save those that a decode ahead keeps until they are drawn.
    void removeUnused();
    size_t size() const { return textures.size(); }
    /// Whether the texture of a file is held.
    bool holds(const std::string& file) const { return textures.contains(file); }

private:
    void removeAfterFrame();

    /// The frame in which removeUnused was last asked for, while its work waits.
    std::optional<uint64_t> requestedAt;
    std::unordered_map<std::string, RefPtr<Texture>> textures;
};

}  // namespace engine
