/*
 * Plays sound files through SDL_mixer while keeping its own list of running instances, timed by
 * the scheduler and not by the mixer. Starting a sound loads or reuses its file, checks the limits
 * and takes a channel; the regular tick then starts music that has finished decoding, counts down
 * the time left and reports the ends. Lengths are read from the files themselves, so instances run
 * and finish on time even without an audio device or a free channel.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL_mixer.h>

#include <cstring>
#include <future>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 48;
// Longer sounds are music, too large to keep decoded once they have stopped.
constexpr double kLongestKeptSeconds = 10;

/// From the sample rate in the first page of an Ogg Vorbis file and the sample count in its last. 0 when damaged.
double secondsOf(std::string_view ogg) {
    // Counted from the packet's type byte: 7 bytes of type and name, 4 of version and 1 of channel
    // count come before the rate.
    constexpr size_t kRateOffset = 12;
    // The page's mark takes 4 bytes, its version and flags 2; the sample position follows.
    constexpr size_t kCountOffset = 6;
    const size_t header = ogg.find("\x01vorbis");
    const size_t lastPage = ogg.rfind("OggS");
    uint32_t rate = 0;
    int64_t samples = 0;
    if (header == ogg.npos || header + kRateOffset + sizeof rate > ogg.size()) return 0;
    if (lastPage == ogg.npos || lastPage + kCountOffset + sizeof samples > ogg.size()) return 0;
    // Copied because the bytes may lie at any alignment. Both numbers are stored with the low byte
    // first, as the host is taken to hold them.
    std::memcpy(&rate, &ogg[header + kRateOffset], sizeof rate);
    std::memcpy(&samples, &ogg[lastPage + kCountOffset], sizeof samples);
    return rate > 0 ? static_cast<double>(samples) / rate : 0;
}

int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

}  // namespace

// The samples are empty while the decoding runs, after it has failed and when no device was open
// at loading. The future is valid only until its result is fetched.
struct AudioEngine::Sound {
    double seconds = 0;
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> samples{nullptr, Mix_FreeChunk};
    std::future<Mix_Chunk*> decoding;
};

AudioEngine::AudioEngine() : ticker(scheduler().schedule({}, [this](float dt) { advance(dt); })) {}
// Defined here, where Sound is a complete type, as destroying the pointers to it requires.
AudioEngine::~AudioEngine() = default;

bool AudioEngine::openDevice() {
    deviceOpen = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
    if (deviceOpen) Mix_AllocateChannels(kChannels);
    return deviceOpen;
}

void AudioEngine::end() {
    // Comes first, so that no channel still plays samples that are about to be freed.
    stopAll();
    // Waiting for a result joins its decoding thread; the samples go with the rest.
    for (const auto& entry : sounds) {
        if (entry.second->decoding.valid()) entry.second->samples.reset(entry.second->decoding.get());
    }
    sounds.clear();
    deviceOpen = false;
}

AudioEngine::Sound* AudioEngine::load(const std::string& path, bool loop) {
    // A known file is not read again. One that could not be read is not kept, so the next try
    // reads and reports it anew.
    if (const auto known = sounds.find(path); known != sounds.end()) return known->second.get();
    std::string bytes = files().read(path).value_or("");
    auto sound = std::make_unique<Sound>();
    sound->seconds = secondsOf(bytes);
    if (sound->seconds <= 0) {
        reportMissing("sound", path);
        return nullptr;
    }
    // The final 1 lets the mixer close the stream. The bytes need to last only for the call, as
    // the samples are a decoded copy.
    const auto decode = [](const std::string& ogg) {
        return Mix_LoadWAV_RW(SDL_RWFromConstMem(ogg.data(), static_cast<int>(ogg.size())), 1);
    };
    // The task takes the bytes with it, since it outlives this call. Short sounds, and long ones
    // that do not loop, are decoded on the spot.
    if (deviceOpen && loop && sound->seconds > kLongestKeptSeconds) {
        // A tune takes longer to decode than a frame lasts; its loop starts once it is ready, and fades in anyway.
        sound->decoding = std::async(std::launch::async, [decode, ogg = std::move(bytes)] { return decode(ogg); });
    } else if (deviceOpen) {
        sound->samples.reset(decode(bytes));
        if (!sound->samples) reportMissing("sound", path);
    }
    // Done before the new sound enters the map: no instance plays it yet, so it would count as
    // idle itself.
    if (sound->seconds > kLongestKeptSeconds) dropIdleMusic();
    return (sounds[path] = std::move(sound)).get();
}

void AudioEngine::dropIdleMusic() {
    const auto playing = activeFiles();
    std::erase_if(sounds, [&](const auto& entry) {
        // One still being decoded is kept until it is ready, as its samples would otherwise be lost.
        return entry.second->seconds > kLongestKeptSeconds && !entry.second->decoding.valid() &&
               std::ranges::find(playing, entry.first) == playing.end();
    });
}

bool AudioEngine::admits(const AudioProfile& profile) const {
    const auto sharing =
        std::ranges::count(instances, profile.name, [](const auto& entry) { return entry.second.profile; });
    // A limit of 0 or less means no limit.
    if (profile.maxInstances > 0 && sharing >= profile.maxInstances) return false;
    const auto last = lastStarts.find(profile.name);
    // A profile that has not started before passes; otherwise its last start must lie at least the
    // minimum delay back.
    return last == lastStarts.end() || clock - last->second >= profile.minDelay;
}

// Returns -1 when there are no samples or no channel is left; the instance then runs on silently.
int AudioEngine::startChannel(Sound& sound, bool loop, float volume) {
    if (!sound.samples) return -1;
    for (int channel = 0; channel < kChannels; ++channel) {
        // A channel that has fallen silent may still belong to an instance whose time is not quite
        // up. Reusing it would let a stop or volume change of the old instance hit the new sound.
        const auto holds = [channel](const auto& entry) { return entry.second.channel == channel; };
        if (Mix_Playing(channel) || std::ranges::any_of(instances, holds)) continue;
        Mix_Volume(channel, mixerVolume(volume));
        return Mix_PlayChannel(channel, sound.samples.get(), loop ? -1 : 0);
    }
    return -1;
}

int AudioEngine::play(const std::string& path, bool loop, float volume, const AudioProfile* profile) {
    Sound* sound = load(path, loop);
    if (!sound || std::ssize(instances) >= maxInstances || (profile && !admits(*profile))) return kInvalidId;
    // Noted only after admission, so refused attempts do not extend the delay.
    if (profile) lastStarts[profile->name] = clock;
    const int channel = startChannel(*sound, loop, volume);
    // Subtracting from infinity changes nothing, so a loop lasts until it is stopped; startDecoded
    // also tells loops by this value.
    const double seconds = loop ? std::numeric_limits<double>::infinity() : sound->seconds;
    instances[nextId] = {path, profile ? profile->name : "", seconds, volume, channel};
    instances[nextId].waiting = sound->decoding.valid();
    return nextId++;
}

void AudioEngine::startDecoded() {
    for (auto& [path, sound] : sounds) {
        // Waiting for zero seconds only asks whether the result is there, so the frame is not held
        // up.
        if (!sound->decoding.valid() || sound->decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            continue;
        sound->samples.reset(sound->decoding.get());
        if (!sound->samples) reportMissing("sound", path);
        for (auto& [id, instance] : instances) {
            // Several instances may wait for one file, and each starts here once. Those stopped
            // meanwhile are no longer in the list.
            if (instance.path != path || !std::exchange(instance.waiting, false)) continue;
            const bool loop = instance.secondsLeft == std::numeric_limits<double>::infinity();
            instance.channel = startChannel(*sound, loop, instance.volume);
            // The pause may have come while there was no channel to apply it to.
            if (instance.paused && instance.channel >= 0) Mix_Pause(instance.channel);
        }
    }
}

void AudioEngine::advance(float dt) {
    startDecoded();
    clock += dt;
    std::vector<std::function<void()>> finished;
    for (auto& [id, instance] : instances) {
        if (!instance.paused) instance.secondsLeft -= dt;
        // Callbacks are collected here and run only after the finished instances are gone, because
        // they may start or stop sounds and so change the map that this loop walks.
        if (instance.secondsLeft <= 0 && instance.onFinish) finished.push_back(std::move(instance.onFinish));
    }
    std::erase_if(instances, [](const auto& entry) { return entry.second.secondsLeft <= 0; });
    for (const auto& callback : finished) callback();
}

void AudioEngine::setFinishCallback(int id, std::function<void()> callback) {
    // The check keeps the square brackets from creating an instance for an unknown id.
    if (isActive(id)) instances[id].onFinish = std::move(callback);
}

float AudioEngine::getVolume(int id) const { return isActive(id) ? instances.at(id).volume : 0; }

void AudioEngine::setVolume(int id, float volume) {
    if (!isActive(id)) return;
    Instance& instance = instances[id];
    // Kept even without a channel, so that music still being decoded starts at the latest volume.
    instance.volume = std::clamp(volume, 0.0f, 1.0f);
    if (instance.channel >= 0) Mix_Volume(instance.channel, mixerVolume(volume));
}

void AudioEngine::setPaused(int id, bool paused) {
    if (!isActive(id)) return;
    Instance& instance = instances[id];
    instance.paused = paused;
    // The mixer takes channel -1 to mean all channels, so a silent instance must not reach it.
    if (instance.channel >= 0) (paused ? Mix_Pause : Mix_Resume)(instance.channel);
}

void AudioEngine::stop(int id) {
    // Taking the entry out drops its finish callback uncalled; an unknown id gives an empty
    // result.
    const auto stopped = instances.extract(id);
    if (stopped && stopped.mapped().channel >= 0) Mix_HaltChannel(stopped.mapped().channel);
}

void AudioEngine::pauseAll() {
    for (const auto& entry : instances) pause(entry.first);
}

void AudioEngine::resumeAll() {
    for (const auto& entry : instances) resume(entry.first);
}

// Each stop removes an entry, so the loop takes the first one anew every time.
void AudioEngine::stopAll() {
    while (!instances.empty()) stop(instances.begin()->first);
}

// Lists a path once for each instance that plays it.
std::vector<std::string> AudioEngine::activeFiles() const {
    std::vector<std::string> paths;
    for (const auto& entry : instances) paths.push_back(entry.second.path);
    return paths;
}

AudioEngine& audio() { return immortal<AudioEngine>(); }

}  // namespace engine
