#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/SpriteFrame.h"

namespace engine {

class Node;

/// Every picture by name. A name is a frame name ("ball_red.png") or a path, with or without "res/"; callers need not
/// know whether the baker put it on a shared sheet. What the picture index does not list is read from its own file.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    /// Null, and reported as missing, when there is no such picture. The same name gives the same frame while it is
    /// used.
    SpriteFrame* get(std::string_view name);
    /// For pictures that may well be absent: reports nothing.
    SpriteFrame* find(std::string_view name);

    /// Loads the frames that a frames file lists, so that their first use does not stall a frame.
    void addSpriteFramesWithFile(const std::string& framesFile);
    /// The same for several, whose pictures are decoded together.
    void addSpriteFramesWithFiles(std::span<const char* const> framesFiles);

    /// Starts decoding, without waiting, the textures of the frames that frames files list, of pictures by name, or
    /// of all that the sprites under a node show: for a scene that is about to show them (see Texture::decodeAhead).
    /// Only where they will be drawn on screen; under a node, only those of the sprites that show and touch it.
    void decodeAhead(std::span<const char* const> framesFiles, std::span<const char* const> pictures = {});
    void decodeAhead(Node& root);
    /// The textures of the sprites under a node that show and, when it is in a scene, touch the screen; and of its
    /// models.
    static std::vector<Texture*> texturesOnScreen(Node& root);

    /// Drops the frames that nothing uses; TextureCache::removeUnused frees their textures as well.
    void removeUnused();

private:
    struct Listing {
        std::string textureFile;
        Size textureSize;
        Rect pixelRect;
        Size size;
    };

    std::vector<Texture*> texturesOf(std::span<const char* const> framesFiles);
    void readIndex();
    SpriteFrame* load(const std::string& key);

    std::unordered_map<std::string, Listing> index;
    std::unordered_map<std::string, float> leastDensity;  ///< by sheet: the texels a unit of its least dense picture
    bool indexRead = false;  ///< once: a damaged index that lists nothing is not read again for every picture
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames;
};

}  // namespace engine
