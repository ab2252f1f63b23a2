#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"

/// The game's one way to sound and music, by the ids of the catalogue "sound/audio.xml". A file never plays twice at
/// a time, except through `playEffectOnce`. All is silent until `restoreSettings` has read the player's switches.
class AudioData final {
public:
    static constexpr int NO_SOUND = -1;

    struct SoundParam {
        std::string path;
        int max_count = 0;
    };

    static AudioData* getInstance();
    static void restoreSettings();

    /// Returns the id for `stopSnd`, or NO_SOUND when nothing was started.
    static int playSnd(const std::string& id, bool loop = false);
    static void playEffectOnce(const std::string& id);
    static void stopSnd(int audioId);
    static void pauseLoopedSounds();
    static void resumeLoopedSounds();

    /// Fades the music in. With music switched off it is only remembered.
    static void playMsc(const std::string& id);
    /// Fades the music out and stops the looping effects.
    static void fadeOut();

    static void setEnableSound(bool on);
    static void setEnableMusic(bool on);
    static bool isSoundOn() { return getInstance()->soundOn; }
    static bool isMusicOn() { return getInstance()->musicOn; }

    SoundParam getSndParam(const std::string& id) const;
    std::string getSndPath(const std::string& id) const { return getSndParam(id).path; }

private:
    friend AudioData* engine::singleton<AudioData>();

    void init();
    /// Reads the catalogue "sound/audio.xml".
    void loadAudio();
    int playSound(const std::string& id, bool loop);
    void playAmbient(const std::string& id);
    void stepFadeIn(float dt);
    void stepFadeOut(float dt);

    bool musicOn = false;
    bool soundOn = false;
    std::string currentMusic;
    int ambientId = NO_SOUND;
    int fadingId = NO_SOUND;
    float fadeInTime = 0;
    float fadeOutLeft = 0;
    engine::Timer fadeInTimer;
    engine::Timer fadeOutTimer;
    std::unordered_map<std::string, SoundParam> catalogue;
    std::unordered_map<std::string, int> playingByFile;  ///< the audio id of each effect file that is playing
    std::vector<int> loopedIds;
};
