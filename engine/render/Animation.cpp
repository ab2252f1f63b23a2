/*
 * Plays a list of pictures on a sprite by mapping the action's progress to an index.
 */
#include "engine/render/Animation.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

class Animate final : public Action {
public:
    explicit Animate(Animation played) : Action(played.duration()), animation(std::move(played)) {}

    void update(float progress) override {
        auto* sprite = dynamic_cast<Sprite*>(target);
        if (!ENGINE_CHECK(sprite) || animation.frames.empty()) return;
        const auto count = static_cast<float>(animation.frames.size());
        // With four frames, progress 0.5 gives index 2, and 1 would give 4, so the clamp holds it
        // at 3. An empty list has returned before this.
        SpriteFrame* frame = animation.frames[static_cast<size_t>(std::clamp(progress * count, 0.0f, count - 1))];
        if (frame && frame != sprite->getSpriteFrame()) sprite->setSpriteFrame(frame);
    }

private:
    Animation animation;
};

}  // namespace

Action* act::animate(Animation animation) { return make<Animate>(std::move(animation)); }

}  // namespace engine
