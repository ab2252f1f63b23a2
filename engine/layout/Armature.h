#pragma once

#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"

namespace engine {

/// A skeletal animation: a layout whose clips are its movements. Stopping the node's actions does not stop it.
class Armature final : public Node {
public:
    enum class MovementEvent { Start, Complete, LoopComplete };
    using Callback = std::function<void(MovementEvent, const std::string& movement)>;

    /// The path has its extension. A missing or damaged file is reported and gives an empty armature.
    static Armature* create(std::string_view file);

    /// Repeats when the file says so, unless `loop` says otherwise.
    void play(std::string_view movement, std::optional<bool> loop = {});
    void playWithIndex(size_t index);
    size_t getMovementCount() const;
    /// Holds the present pose.
    void stop();
    /// Holds the pose at a frame of the movement last played.
    void gotoAndPause(int frame);
    bool isPlaying() const { return timeline && timeline->isPlaying(); }
    void setSpeedScale(float speed);
    /// May be replaced or cleared from within itself.
    void setMovementEventCallback(Callback value) { callback = std::move(value); }

protected:
    void onEnter() override;

private:
    void notify(MovementEvent event);

    Node* skeleton = nullptr;
    RefPtr<Timeline> timeline;
    std::string current;
    Callback callback;
};

}  // namespace engine
