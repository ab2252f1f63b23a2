#pragma once

#include "engine/actions/Action.h"

namespace engine {

struct TimelineData;

/// The animation of a layout, at 60 frames a second. It runs on any node as an action, finds the nodes that it moves by
/// name, and counts as running until the node stops it. It starts paused; playing or seeking shows the pose at once.
/// Every callback may replace or clear any callback, itself included, and may play something else.
class Timeline final : public Action {
public:
    struct Clip {
        int first = 0;
        int last = 0;
    };
    using Callback = std::function<void()>;

    /// The timeline of the layout at that path. Null, and reported, when the file is missing or damaged.
    static Timeline* load(std::string_view path);
    /// Loads the timeline and runs it on the node. Never null: a missing file gives a timeline that moves nothing.
    static Timeline* runOn(Node* node, std::string_view path);
    static Timeline* fromFile(std::string_view fileWithExtension);
    explicit Timeline(std::shared_ptr<const TimelineData> data);
    ~Timeline() override;

    /// An unknown clip is reported and changes nothing.
    void play(std::string_view clip, bool loop);
    /// From that frame to the timeline's end.
    void gotoFrameAndPlay(int frame, bool loop = true);
    void gotoFrameAndPlay(int first, int last, bool loop);
    void gotoFrameAndPause(int frame);
    /// Seeks within the range being played.
    void setCurrentFrame(int frame);
    void pause() { playing = false; }
    void resume() { playing = true; }
    /// Pauses and takes the timeline off its node.
    void stop();
    /// Shows every frame of the range being played in turn, calls `atEachFrame` at each, and puts back the pose it
    /// had; no callback fires and play goes on from where it was.
    void forEachFrame(const std::function<void()>& atEachFrame);

    bool isPlaying() const { return playing; }
    int getCurrentFrame() const;
    int getLength() const;
    void setTimeSpeed(float value) { speed = value; }
    bool hasClip(std::string_view clip) const;
    /// (0, 0) for an unknown clip.
    Clip getClip(std::string_view clip) const;
    std::vector<std::string> getClipNames() const;
    /// Whether the layout marks the clip as one that repeats.
    bool isLoopClip(std::string_view clip) const;

    /// Called whenever the range being played reaches its end, in a loop too. An empty callback clears.
    void setLastFrameCallback(Callback callback) { lastFrameCallback = std::move(callback); }
    /// Called when play reaches the clip's last frame.
    void setClipEndCallback(std::string_view clip, Callback callback);
    /// Called when play reaches the frame. The key tells callbacks of one frame apart.
    void setFrameCallback(int frame, std::string_view key, Callback callback);

    void start(Node* node) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    void seek(float frame);
    void applyPose();
    void fireFrameCallbacks();

    std::shared_ptr<const TimelineData> data;
    WeakPtr<Node> host;
    std::vector<WeakPtr<Node>> trackNodes;
    Clip range;
    float position = 0;
    float firstUnreported = 0;
    float speed = 1;
    bool playing = false;
    bool looping = false;
    uint32_t seeks = 0;
    Callback lastFrameCallback;
    std::map<std::pair<int, std::string>, Callback> frameCallbacks;
};

}  // namespace engine
