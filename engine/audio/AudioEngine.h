#pragma once

#include "engine/core/Subscription.h"

namespace engine {

/// Limits shared by the sounds played under it; 0 means none.
struct AudioProfile {
    std::string name;
    int maxInstances = 0;
    /// Seconds between two starts.
    double minDelay = 0;
};

/// Plays Ogg files. An instance ends by the game's clock, so the game behaves the same with and without a sound device.
class AudioEngine {
public:
    /// Valid ids start at 1.
    static constexpr int kInvalidId = -1;

    AudioEngine();
    ~AudioEngine();

    /// Called by the platform. Without it, or when it fails, everything plays silently.
    bool openDevice();
    /// Called by the platform at the end: stops everything and waits for the tunes still being decoded, so that no
    /// decoding outlives the game. Everything after it plays silently.
    void end();
    void setMaxInstances(int count) { maxInstances = count; }

    /// Fails when the file is missing or damaged (which is reported) or a limit is reached.
    int play(const std::string& path, bool loop, float volume, const AudioProfile* profile = nullptr);
    /// Called when the instance has played to its end, not when it is stopped.
    void setFinishCallback(int id, std::function<void()> callback);
    /// True from `play` until the instance ends or is stopped, also while it is paused.
    bool isActive(int id) const { return instances.contains(id); }
    /// Everything below does nothing for an id that is not active.
    float getVolume(int id) const;
    void setVolume(int id, float volume);
    void pause(int id) { setPaused(id, true); }
    void resume(int id) { setPaused(id, false); }
    void stop(int id);
    void pauseAll();
    void resumeAll();
    void stopAll();

    /// The files of the active instances, oldest first.
    std::vector<std::string> activeFiles() const;

private:
    struct Sound;
    struct Instance {
        std::string path;
        std::string profile;
        double secondsLeft = 0;
        float volume = 1;
        int channel = -1;
        bool paused = false;
        bool waiting = false;  // for its samples, which are still being decoded
        std::function<void()> onFinish;
    };

    Sound* load(const std::string& path, bool loop);
    bool admits(const AudioProfile& profile) const;
    int startChannel(Sound& sound, bool loop, float volume);
    void advance(float dt);
    void startDecoded();
    void setPaused(int id, bool paused);
    void dropIdleMusic();

    std::map<std::string, std::unique_ptr<Sound>> sounds;
    std::map<int, Instance> instances;
    std::map<std::string, double> lastStarts;
    Timer ticker;
    double clock = 0;
    int nextId = 1;
    int maxInstances = 32;
    bool deviceOpen = false;
};

AudioEngine& audio();

}  // namespace engine
