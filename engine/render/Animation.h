#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

/// Pictures that are shown one after the other.
struct Animation {
    std::vector<RefPtr<SpriteFrame>> frames;  ///< a null one leaves the previous picture standing
    float secondsPerFrame = 0;

    float duration() const { return secondsPerFrame * static_cast<float>(frames.size()); }
};

namespace act {

/// Plays the animation once on a Sprite, which keeps the last picture.
Action* animate(Animation animation);

}  // namespace act
}  // namespace engine
