#pragma once

#include "engine/render/Texture.h"

namespace engine {

/// A picture: a part of a texture, and the size in design units at which it is shown.
class SpriteFrame final : public Ref {
public:
    /// `uvRect` is in fractions of the texture, from its top left corner.
    SpriteFrame(Texture& texture, const Rect& uvRect, const Size& size)
        : texture(&texture), uvRect(uvRect), size(size) {}

    Texture& getTexture() const { return *texture; }
    const Rect& getUvRect() const { return uvRect; }
    const Size& getSize() const { return size; }

private:
    RefPtr<Texture> texture;
    Rect uvRect;
    Size size;
};

}  // namespace engine
