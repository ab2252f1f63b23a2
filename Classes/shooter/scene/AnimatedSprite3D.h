#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Engine.h"

/// A 3D model whose one long animation is cut into named moves. One move runs at a time: a new one replaces it.
/// A move that has no range is reported and not played.
class AnimatedSprite3D final : public engine::Sprite3D {
public:
    /// Frames at 30 a second. A move whose last frame lies before its first runs backwards.
    struct Range {
        int first = 0;
        int last = 0;
    };

    /// Null when the model cannot be loaded.
    static AnimatedSprite3D* create(const std::string& modelFile);
    static AnimatedSprite3D* create(const std::string& modelFile, const std::string& texture);

    void addAnimTiming(const std::string& name, Range range) { timings[name] = range; }
    /// Takes the moves of one model's entry in the timing file.
    void addAnimTimings(const engine::Json& moves);
    /// False when the file cannot be read.
    bool loadTiming(const std::string& file, const std::string& modelKey);

    void play(const std::string& name, bool loop);
    /// Plays `name` once and then loops `nextName`.
    void play(const std::string& name, const char* nextName);
    void playIdle(const std::string& name) { play(name, true); }
    void playDelayed(const std::string& name, float delay);
    void playWithCallBack(const std::string& name, std::function<void()> callback);
    void playIdleWithTwoParts(const std::string& first, const std::string& second);
    void playAllLooped();
    void stopAnimActions();

private:
    void prepareAnimation(const std::string& modelFile);
    engine::Action* createMove(const std::string& name) const;
    void runMove(engine::Action* action);

    engine::RefPtr<engine::Animation3D> animation;
    std::map<std::string, Range> timings;
};
