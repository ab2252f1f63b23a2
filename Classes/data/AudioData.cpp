/*
 * Plays effects and music by catalogue id and keeps to the player's two switches. Effects are
 * tracked by file, to stop doubles, and loops also by audio id, so that they can be paused
 * together. Music has two slots, the current track and the one fading out, each with its own
 * timer, so a new track can rise while the old one dies away. When both slots hold the same id,
 * the current track is the one fading.
 */
#include "data/AudioData.h"

#include "data/UserProfileSave.h"

using namespace engine;

namespace {

constexpr int kMaxInstances = 24;
constexpr float kFadeSeconds = 0.8f;
constexpr float kFadeInDelay = 0.4f;

const AudioProfile ambientProfile{.name = "ambient", .maxInstances = 3};
const AudioProfile effectsProfile{.name = "effects", .maxInstances = 18};

/// Collects the <sound id="name">file</sound> elements of the catalogue.
class PlayListMaker final : public XmlHandler {
public:
    // An element other than a sound clears the id, so endElement() stores nothing for it. A
    // negative max_count becomes 0.
    void startElement(const std::string& name, const Attributes& attributes) override {
        currentId = name == "sound" ? attribute(attributes, "id") : "";
        current = {.max_count = std::max(0, static_cast<int>(parseInt(attribute(attributes, "max_count"))))};
    }

    void text(const std::string& content) override { current.path = content; }

    void endElement(const std::string& name) override {
        // A sound without an id is dropped, and of two with the same id the later one wins.
        if (name == "sound" && !currentId.empty()) catalogue[std::exchange(currentId, "")] = current;
    }

    std::unordered_map<std::string, AudioData::SoundParam> catalogue;

private:
    std::string currentId;
    AudioData::SoundParam current;
};

}  // namespace

AudioData* AudioData::getInstance() { return singleton<AudioData>(); }

void AudioData::init() {
    loadAudio();
    audio().setMaxInstances(kMaxInstances);
}

void AudioData::loadAudio() {
    PlayListMaker maker;
    parseXmlFile("sound/audio.xml", maker);
    catalogue = std::move(maker.catalogue);
}

void AudioData::restoreSettings() {
    getInstance()->musicOn = UserProfileSave::getInstance()->has_music;
    getInstance()->soundOn = UserProfileSave::getInstance()->has_sound;
}

// An unknown id gives an empty path, which the play methods take as nothing to play.
AudioData::SoundParam AudioData::getSndParam(const std::string& id) const {
    if (const auto found = catalogue.find(id); found != catalogue.end()) return found->second;
    // Without any catalogue, which has been logged, the game is simply silent.
    if (!catalogue.empty()) reportMissing("sound", id);
    return {};
}

int AudioData::playSnd(const std::string& id, bool loop) { return getInstance()->playSound(id, loop); }

int AudioData::playSound(const std::string& id, bool loop) {
    if (!soundOn) return NO_SOUND;
    const std::string path = getSndPath(id);
    // The engine is asked, so that a file is free again however its sound ended.
    if (path.empty() || audio().isActive(playingByFile[path])) return NO_SOUND;

    const int audioId = playingByFile[path] = audio().play(path, loop, 1, &effectsProfile);
    if (loop && audioId != NO_SOUND) loopedIds.push_back(audioId);
    return audioId;
}

// Bypasses playingByFile, so the same effect may overlap itself, and returns no id to stop it by.
void AudioData::playEffectOnce(const std::string& id) {
    if (!isSoundOn()) return;
    if (const std::string path = getInstance()->getSndPath(id); !path.empty())
        audio().play(path, false, 1, &effectsProfile);
}

void AudioData::stopSnd(int audioId) {
    audio().stop(audioId);
    std::erase(getInstance()->loopedIds, audioId);
}

void AudioData::pauseLoopedSounds() {
    for (const int audioId : getInstance()->loopedIds) audio().pause(audioId);
}

void AudioData::resumeLoopedSounds() {
    for (const int audioId : getInstance()->loopedIds) audio().resume(audioId);
}

void AudioData::playMsc(const std::string& id) {
    // Remembered even with music off, so that setEnableMusic() can start it later.
    getInstance()->currentMusic = id;
    if (isMusicOn()) getInstance()->playAmbient(id);
}

void AudioData::playAmbient(const std::string& id) {
    // A track that is already fading out is left to its own timer instead of being cut off.
    if (ambientId != fadingId) audio().stop(ambientId);
    const std::string path = getSndPath(id);
    ambientId = path.empty() ? NO_SOUND : audio().play(path, true, 0, &ambientProfile);
    fadeInTime = 0;
    // The fade advances by the fixed step, not by the time passed to the callback.
    fadeInTimer = scheduler().schedule({.delay = kFadeInDelay}, [this](float) { stepFadeIn(Director::kStep); });
}

void AudioData::stepFadeIn(float dt) {
    fadeInTime += dt;
    // After 0.4 of the 0.8 seconds the volume is 0.5.
    audio().setVolume(ambientId, std::min(fadeInTime / kFadeSeconds, 1.0f));
    if (fadeInTime > kFadeSeconds) fadeInTimer.reset();
}

void AudioData::fadeOut() {
    AudioData& self = *getInstance();
    // Loops stop even when there is no music to fade.
    for (const int audioId : std::exchange(self.loopedIds, {})) audio().stop(audioId);
    if (self.ambientId == self.fadingId || !audio().isActive(self.ambientId)) return;

    // Only one track fades at a time, and it fades from wherever its fade-in has got to.
    audio().stop(std::exchange(self.fadingId, self.ambientId));
    self.fadeInTimer.reset();
    // A track at volume 0.5 gets 0.4 seconds, so the fade starts at 0.5 without a jump.
    self.fadeOutLeft = kFadeSeconds * audio().getVolume(self.fadingId);
    self.fadeOutTimer = scheduler().schedule({}, [&self](float dt) { self.stepFadeOut(dt); });
}

void AudioData::stepFadeOut(float dt) {
    fadeOutLeft -= dt;
    audio().setVolume(fadingId, std::max(fadeOutLeft / kFadeSeconds, 0.0f));
    if (fadeOutLeft >= 0) return;
    audio().stop(fadingId);
    fadeOutTimer.reset();
}

void AudioData::setEnableSound(bool on) {
    UserProfileSave::getInstance()->setHasSound(on);
    getInstance()->soundOn = on;
    // Affects the loops alone; an effect that plays once runs to its end.
    on ? resumeLoopedSounds() : pauseLoopedSounds();
}

void AudioData::setEnableMusic(bool on) {
    UserProfileSave::getInstance()->setHasMusic(on);
    AudioData& self = *getInstance();
    self.musicOn = on;
    if (!on) {
        audio().stopAll();
    } else if (!self.currentMusic.empty()) {
        self.playAmbient(self.currentMusic);
    }
}
