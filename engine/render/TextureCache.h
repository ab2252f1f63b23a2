#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

/// The textures of picture files, each loaded once.
class TextureCache {
public:
    static TextureCache& instance();

    /// The texture of a file of known size, which is not read until it is drawn. Null when there is no such file.
    Texture* get(const std::string& file, int width, int height);
    /// The texture of any picture file, decoded at once. Null when the file is missing or damaged.
    Texture* load(const std::string& file);

    /// Drops, in the next step, the frames and then the textures that nothing uses any more.
    void removeUnused();
    size_t size() const { return textures.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures;
};

}  // namespace engine
