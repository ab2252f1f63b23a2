/*
 * Resolves picture names to shared frames and gets their textures ready before they are drawn. A
 * name is reduced to a key and looked up among the frames already made; failing that, `load` cuts
 * the frame out of a sheet listed in the picture index, or takes the picture's own file whole. The
 * index is read at the first such load. The preloading methods go through the same lookup, so they
 * fill the cache as they collect textures, and then hand these to `Texture` for decoding.
 */
#include "engine/render/SpriteFrameCache.h"

#include <ranges>
#include <utility>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/files/Json.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite3D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr std::string_view kDataFolder = "res/";

// Both "res/ball.png" and "ball.png" become "ball.png"; otherwise one picture would be cached as
// two frames.
std::string keyOf(std::string_view name) {
    if (name.starts_with(kDataFolder)) name.remove_prefix(kDataFolder.size());
    return std::string(name);
}

/// The "res/" spelling finds a file whatever the search paths are.
std::string pathOf(const std::string& key) { return key.starts_with('/') ? key : std::string(kDataFolder) + key; }

/// Without a window on screen nothing is drawn, and pictures decoded early would only be held.
bool isOnScreen() { return Screen::current() && Screen::current()->isShown(); }

// Reads two neighbouring numbers: from a rect of x, y, width and height, 0 gives the corner and 2
// the size.
Size sizeAt(const Json& numbers, size_t first) { return {numbers[first].asFloat(), numbers[first + 1].asFloat()}; }

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() { return immortal<SpriteFrameCache>(); }

SpriteFrame* SpriteFrameCache::get(std::string_view name) {
    SpriteFrame* frame = find(name);
    if (!frame) reportMissing("picture", name);
    return frame;
}

// A failure is not remembered, so an absent picture is looked for again at each call. The cache
// owns the frame returned; who wants to keep it past `removeUnused` must hold a reference.
SpriteFrame* SpriteFrameCache::find(std::string_view name) {
    const std::string key = keyOf(name);
    if (const auto found = frames.find(key); found != frames.end()) return found->second;
    SpriteFrame* frame = load(key);
    if (frame) frames[key] = frame;
    return frame;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& framesFile) {
    const std::array files{framesFile.c_str()};
    addSpriteFramesWithFiles(files);
}

// Frames on one sheet put the same texture into the list repeatedly; the decoding methods cope
// with that. The bare pointers stay valid because the cached frames hold their textures.
std::vector<Texture*> SpriteFrameCache::texturesOf(std::span<const char* const> framesFiles) {
    std::vector<Texture*> textures;
    for (const char* framesFile : framesFiles) {
        const std::optional<Json> sheet = Json::load(framesFile);
        if (!sheet) {
            reportMissing("frames file", framesFile);
            continue;
        }
        for (const Json& name : (*sheet)["frames"].elements()) {
            if (SpriteFrame* frame = get(name.asString())) textures.push_back(&frame->getTexture());
        }
    }
    return textures;
}

void SpriteFrameCache::addSpriteFramesWithFiles(std::span<const char* const> framesFiles) {
    // Comes before the screen check so that the frames are entered, and missing ones reported,
    // even when nothing will be decoded.
    const std::vector<Texture*> textures = texturesOf(framesFiles);
    if (!isOnScreen()) return;
    // Must precede the binding, which would otherwise read and decode the pictures one after
    // another.
    Texture::decodeTogether(textures);
    // Nothing draws them yet: each goes up as its pictures at their own size would show it.
    for (Texture* texture : textures) texture->bind(Texture::Detail::Halved);
}

void SpriteFrameCache::decodeAhead(std::span<const char* const> framesFiles, std::span<const char* const> pictures) {
    if (!isOnScreen()) return;
    std::vector<Texture*> textures = texturesOf(framesFiles);
    for (const char* picture : pictures) {
        if (SpriteFrame* frame = get(picture)) textures.push_back(&frame->getTexture());
    }
    Texture::decodeAhead(textures);
}

void SpriteFrameCache::decodeAhead(Node& root) {
    if (!isOnScreen()) return;
    Texture::decodeAhead(texturesOnScreen(root));
}

std::vector<Texture*> SpriteFrameCache::texturesOnScreen(Node& root) {
    // Where a part that belongs to no scene yet will stand is not known, so all that shows of it counts.
    const Node* top = &root;
    while (top->getParent()) top = top->getParent();
    // The root may itself sit deep in a tree, so it is the topmost ancestor that tells whether
    // positions mean anything yet.
    const bool placed = dynamic_cast<const Scene*>(top) != nullptr;
    const Rect screen(director().getVisibleOrigin(), director().getVisibleSize());
    const auto touchesScreen = [&](const Node& node) {
        // The visible rectangle describes the default camera's view only, so nodes seen by another
        // camera count without a test.
        if (!placed || node.getCameraMask() != kDefaultCamera) return true;
        const Size size = node.getContentSize();
        const Affine toWorld = node.getNodeToWorldTransform();
        // A turned node can have any corner outermost, so all four are needed. The upright box
        // around them is larger than the node, about 141 units wide for a square of 100 turned by
        // 45 degrees, so one just off the screen may be counted.
        const std::array corners{toWorld.apply({0, 0}), toWorld.apply({size.width, 0}), toWorld.apply({0, size.height}),
                                 toWorld.apply({size.width, size.height})};
        const auto [left, right] = std::ranges::minmax(corners | std::views::transform(&Vec2::x));
        const auto [bottom, top] = std::ranges::minmax(corners | std::views::transform(&Vec2::y));
        return left <= screen.maxX() && right >= screen.minX() && bottom <= screen.maxY() && top >= screen.minY();
    };
    std::vector<Texture*> textures;
    root.walk([&](Node& node) {
        if (!node.isVisibleInTree()) return;
        if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->getSpriteFrame()) {
            if (touchesScreen(node)) textures.push_back(&sprite->getSpriteFrame()->getTexture());
        } else if (const auto* model = dynamic_cast<const Sprite3D*>(&node)) {
            // Models are not tested against the screen: the pictures of a visible one count
            // wherever it stands.
            for (const RefPtr<SpriteFrame>& frame : model->getTextures()) {
                if (frame) textures.push_back(&frame->getTexture());
            }
        }
    });
    return textures;
}

void SpriteFrameCache::removeUnused() {
    // A count of one is the cache's own reference. A later request for such a name makes a new
    // frame.
    std::erase_if(frames, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void SpriteFrameCache::readIndex() {
    // A missing or damaged index becomes an empty one, and each name is then treated as a file of
    // its own.
    const Json root = Json::load(pathOf("pictures.json")).value_or(Json());
    for (const auto& [name, picture] : root["pictures"].members()) {
        const std::string texture = picture["texture"].asString();
        const Size corner = sizeAt(picture["rect"], 0);
        const Listing& listing =
            index[name] = {texture, sizeAt(root["textures"][texture], 0),
                           Rect({corner.width, corner.height}, sizeAt(picture["rect"], 2)), sizeAt(picture["size"], 0)};
        // A picture without a size of its own leaves its sheet's density unknown.
        const Size pixels = listing.pixelRect.size;
        const Size units = listing.size;
        // The smaller ratio of the two axes counts: 200 by 100 pixels shown at 100 by 40 units
        // give min(2, 2.5) = 2.
        const float density = units.width > 0 && units.height > 0
                                  ? std::min(pixels.width / units.width, pixels.height / units.height)
                                  : 0;
        // The least dense picture decides for its whole sheet, since halving the texture would
        // blur that one first. An unknown density of 0 wins as well, and `Texture` does not halve
        // at 0.
        const auto [least, first] = leastDensity.try_emplace(texture, density);
        if (!first) least->second = std::min(least->second, density);
    }
}

SpriteFrame* SpriteFrameCache::load(const std::string& key) {
    // The flag is set before reading, so a failed attempt is not repeated either.
    if (!std::exchange(indexRead, true)) readIndex();

    const auto listed = index.find(key);
    if (listed == index.end()) {
        Texture* texture = TextureCache::instance().load(pathOf(key));
        if (!texture) return nullptr;
        // Without a listing there is no design size, so a texel counts as one unit: 128 by 64
        // texels are shown at 128 by 64.
        return make<SpriteFrame>(*texture, kWholeTexture, Size(texture->getWidth(), texture->getHeight()));
    }

    const auto& [file, sheet, pixels, size] = listed->second;
    // These sizes are divisors below. A listed picture with an unusable sheet size fails here and
    // does not fall back to its own file.
    if (sheet.width <= 0 || sheet.height <= 0) return nullptr;
    Texture* texture = TextureCache::instance().get(pathOf(file), sheet.width, sheet.height, leastDensity[file]);
    if (!texture) return nullptr;
    // Pixels become fractions of the listed sheet size: a rect at (256, 0) of 128 by 64 on a sheet
    // of 1024 by 512 gives (0.25, 0) and 0.125 by 0.125.
    const Rect uv(pixels.minX() / sheet.width, pixels.minY() / sheet.height, pixels.size.width / sheet.width,
                  pixels.size.height / sheet.height);
    return make<SpriteFrame>(*texture, uv, size);
}

}  // namespace engine
