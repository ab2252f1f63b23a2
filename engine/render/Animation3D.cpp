/*
 * Moves a 3D sprite's animation time from one second mark to another, with frame numbers converted
 * to seconds when the action is made.
 */
#include "engine/render/Animation3D.h"

#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/render/Sprite3D.h"

namespace engine {
namespace {

class Animate3D final : public Action {
public:
    Animate3D(float fromSeconds, float toSeconds)
        : Action(std::abs(toSeconds - fromSeconds)), from(fromSeconds), to(toSeconds) {}

    // Frames 60 to 30 at 30 per second run from second 2 back to second 1: the duration is the
    // absolute difference, while the interpolation keeps the direction.
    void update(float progress) override {
        auto* sprite = dynamic_cast<Sprite3D*>(target);
        if (ENGINE_CHECK(sprite)) sprite->setAnimationTime(std::lerp(from, to, progress));
    }

private:
    float from;
    float to;
};

}  // namespace

Animation3D* Animation3D::create(const std::string& modelFile) {
    const std::shared_ptr<const Model> model = Model::load(modelFile);
    return model && !model->tracks.empty() ? make<Animation3D>(model->duration) : nullptr;
}

Action* act::animate3D(const Animation3D& animation) { return make<Animate3D>(0.0f, animation.getDuration()); }

Action* act::animate3D(int firstFrame, int lastFrame, float framesPerSecond) {
    return make<Animate3D>(static_cast<float>(firstFrame) / framesPerSecond,
                           static_cast<float>(lastFrame) / framesPerSecond);
}

}  // namespace engine
