#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

/// A number drawn with the level markers' digit pictures, centred on the sprite's origin.
class SpriteBatchLabel final : public engine::Sprite {
public:
    static SpriteBatchLabel* create(engine::SpriteFrame* frame);

    /// A character that is no digit reads 0.
    void setText(const std::string& text);

private:
    std::vector<engine::RefPtr<engine::Sprite>> digits;
};
