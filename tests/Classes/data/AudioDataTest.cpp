/*
 * Plays sounds and music by name through AudioData and checks what may start, what ends and when.
 * The last two tests work the engine's audio() directly, for tunes still being decoded in threads
 * of their own. Expectations on running tunes compare paths, since activeFiles reports those while
 * AudioData takes names, so the fixture looks both up first.
 */
#include "data/AudioData.h"

#include <filesystem>
#include <thread>

#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Audio : public EngineTest {
protected:
    Audio() {
        AudioData::restoreSettings();
        menuTrack = AudioData::getInstance()->getSndPath("main_amb");
        levelTrack = AudioData::getInstance()->getSndPath("clear_mode_amb");
    }

    std::string menuTrack;
    std::string levelTrack;
};

TEST_F(Audio, AFilePlaysOnceAtATimeAndIsFreeAgainHoweverItEnded) {
    // The three ways to end: running out within 5 s, a stop by id, and switching music off.
    const std::function<void(int)> endings[] = {
        [](int) { wait(5); },
        [](int id) { AudioData::stopSnd(id); },
        [](int) { AudioData::setEnableMusic(false); },
    };
    for (const auto& end : endings) {
        const int id = AudioData::playSnd("ButtonClick");
        // Each pass also proves that the ending before it freed the file; the index printed tells
        // which pass failed.
        EXPECT_NE(id, AudioData::NO_SOUND) << &end - endings;
        EXPECT_EQ(AudioData::playSnd("ButtonClick"), AudioData::NO_SOUND);
        end(id);
    }
    // Checks the last ending, with music still off. After fadeOut the name is free at once,
    // without a wait.
    EXPECT_NE(AudioData::playSnd("ButtonClick", true), AudioData::NO_SOUND);
    AudioData::fadeOut();
    EXPECT_NE(AudioData::playSnd("ButtonClick"), AudioData::NO_SOUND);
}

TEST_F(Audio, ASoundThatFoundNoRoomPlaysTheNextTime) {
    // Enough effects to leave no room. The refused click must not count as playing, or it would
    // stay blocked after they end.
    for (int i = 0; i < 18; ++i) AudioData::playEffectOnce("WindowPopup");
    EXPECT_EQ(AudioData::playSnd("ButtonClick"), AudioData::NO_SOUND);
    wait(5);
    EXPECT_NE(AudioData::playSnd("ButtonClick"), AudioData::NO_SOUND);
}

TEST_F(Audio, ANewTrackEndsTheOldOneWithOrWithoutAFade) {
    AudioData::playMsc("main_amb");
    AudioData::playMsc("clear_mode_amb");
    wait(2);
    EXPECT_THAT(audio().activeFiles(), ElementsAre(levelTrack));

    AudioData::fadeOut();
    AudioData::playMsc("main_amb");
    wait(0.5f);
    // The old track is still fading at 0.5 s and must be gone by 1 s.
    EXPECT_THAT(audio().activeFiles(), ElementsAre(levelTrack, menuTrack));
    wait(0.5f);
    EXPECT_THAT(audio().activeFiles(), ElementsAre(menuTrack));
}

TEST_F(Audio, MusicAskedForWhileSwitchedOffStartsWhenSwitchedOn) {
    AudioData::setEnableMusic(false);
    AudioData::playMsc("main_amb");
    EXPECT_THAT(audio().activeFiles(), IsEmpty());
    AudioData::setEnableMusic(true);
    EXPECT_THAT(audio().activeFiles(), ElementsAre(menuTrack));
}

TEST_F(Audio, ATuneStillBeingDecodedKeepsItsVolumePauseAndStop) {
    // SDL reads this when it opens audio, so it comes before openDevice; the dummy driver needs no
    // sound hardware.
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_TRUE(audio().openDevice());
    const int stopped = audio().play(menuTrack, true, 0);
    const int kept = audio().play(levelTrack, true, 0);
    // These calls follow play at once, to reach the tunes before their decoding ends.
    audio().stop(stopped);
    audio().setVolume(kept, 0.5f);
    audio().pause(kept);
    // Time for the decoding to end, which the game's clock does not wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    wait(1);
    // The stopped tune must not come back once decoded, and the paused one must still be held.
    EXPECT_THAT(audio().activeFiles(), ElementsAre(levelTrack));
    EXPECT_EQ(audio().getVolume(kept), 0.5f);
    audio().resume(kept);
    audio().stopAll();
    EXPECT_NE(audio().play(menuTrack, true, 1), AudioEngine::kInvalidId);
    EXPECT_THAT(reportedProblems(), IsEmpty());
}

// At the end no decoding thread outlives the game, which would go on with its tune while the process is torn down.
TEST_F(Audio, TheEndJoinsTheTunesStillBeingDecoded) {
    const auto threads = [] {
        // Linux lists one entry here per thread of the process. The iterator is single-pass, so
        // each count opens a new one.
        const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
        return std::distance(begin(tasks), end(tasks));
    };
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    ASSERT_TRUE(audio().openDevice());
    // Counted after the device opens, so that its own threads do not add to the difference.
    const auto before = threads();
    audio().play(menuTrack, true, 1);
    audio().play(levelTrack, true, 1);
    // If decoding had already ended, the count after end() would prove nothing about joining.
    ASSERT_EQ(threads(), before + 2) << "both tunes are still being decoded";
    audio().end();
    EXPECT_EQ(threads(), before);
    EXPECT_THAT(audio().activeFiles(), IsEmpty());
    EXPECT_NE(audio().play(menuTrack, true, 1), AudioEngine::kInvalidId) << "what comes after plays silently";
    EXPECT_EQ(threads(), before);
    EXPECT_THAT(reportedProblems(), IsEmpty());
}

}  // namespace
