#pragma once

#include <map>
#include <string>

#include "engine/Engine.h"

/// Profile pictures by address. Each is downloaded into the writable folder and then kept for the process; a download
/// that fails shows nothing and is tried again when the picture is next asked for.
class AvatarCache {
public:
    /// The tag of the picture among its holder's children.
    static constexpr int kAvatarTag = 3;

    void show(engine::Node* holder, const std::string& url);

private:
    engine::Texture* store(const std::string& url, const std::string& bytes);

    std::map<std::string, engine::RefPtr<engine::Texture>> avatarTextures;
};
