#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// The one long animation of a model file. Its moves are ranges of frames.
class Animation3D final : public Ref {
public:
    static constexpr float kFramesPerSecond = 30;

    explicit Animation3D(float duration) : duration(duration) {}

    /// Null when the file cannot be loaded or holds no animation.
    static Animation3D* create(const std::string& modelFile);

    float getDuration() const { return duration; }

private:
    float duration;
};

namespace act {

/// Plays the whole animation once on the Sprite3D of its model.
Action* animate3D(const Animation3D& animation);
/// Plays a range of frames once; backwards when the last comes before the first.
Action* animate3D(int firstFrame, int lastFrame, float framesPerSecond = Animation3D::kFramesPerSecond);

}  // namespace act
}  // namespace engine
