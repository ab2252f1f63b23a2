/*
 * Puts a picture from a web address into a node, scaled to fit. A known address is served at once
 * from avatarTextures; otherwise the picture is downloaded, checked, written to a file and loaded
 * as a texture, which is then remembered. A failed step leaves the holder as it was.
 */
#include "social/AvatarCache.h"

#include "engine/net/HttpClient.h"
#include "engine/net/Md5.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

void putInto(Node& holder, Texture& texture) {
    const Size size(static_cast<float>(texture.getWidth()), static_cast<float>(texture.getHeight()));
    const Size room = holder.getContentSize();

    // The smaller ratio keeps the whole picture inside: 200 by 100 in a room of 50 by 50 is scaled
    // by 0.25.
    Sprite* picture = Sprite::createWithSpriteFrame(make<SpriteFrame>(texture, Rect(0, 0, 1, 1), size));
    picture->setScale(std::min(room.width / size.width, room.height / size.height));
    picture->setPosition({room.width / 2, room.height / 2});
    holder.removeChildByTag(AvatarCache::kAvatarTag);
    holder.addChild(picture, 0, AvatarCache::kAvatarTag);
}

}  // namespace

void AvatarCache::show(Node* holder, const std::string& url) {
    if (!holder || url.empty()) return;
    if (const auto known = avatarTextures.find(url); known != avatarTextures.end())
        return putInto(*holder, *known->second);

    // The holder may be gone when the answer arrives, so it is held weakly; the texture is stored
    // either way.
    HttpClient::getInstance()->send({.url = url}, [this, url, waiting = WeakPtr<Node>(holder)](const auto& response) {
        Texture* texture = response.succeeded() ? store(url, response.body) : nullptr;
        if (texture && waiting) putInto(*waiting.get(), *texture);
    });
}

Texture* AvatarCache::store(const std::string& url, const std::string& bytes) {
    // An address comes from outside, so no part of it may choose the file.
    const std::string file = files().getWritablePath() + "avatar_" + md5Hex(url);
    if (!Image::decode(bytes) || !files().write(file, bytes)) return nullptr;

    Texture* texture = TextureCache::instance().load(file);
    if (texture) avatarTextures[url] = texture;
    return texture;
}
