#pragma once

#include "tools/drive/Hand.h"

/// Plays the whole game at random, with the back key, trips to the background, and a network, a backend and a social
/// account that come and go. Pure chance would never get far, so it has moods: in some it heads for the next level, and
/// in one it even aims.
class Monkey {
public:
    explicit Monkey(Driver& driver);

    /// Fails when the game reports a problem or is stuck. Answers with the levels won and lost, the shots fired, and
    /// the scenes and popups that were seen.
    engine::Json play(int inputs);

private:
    enum class Mood { Wild, Clumsy, Keen };

    void changeMood();
    void act();
    void actWildly();
    void headOn();
    void playLevel(const ShooterGame& game);
    void tapNextLevel();
    void upsetTheWorld();
    void restoreTheWorld();
    void noteProgress();
    void failIfStuck();

    Driver& driver;
    Chance chance;
    Hand hand{driver, chance};
    Mood mood = Mood::Wild;
    int moodLastsFor = 0;

    std::string situation;
    uint64_t changedAt = 0;
    int inputsSinceShot = 0;
    int stepsWaitedForShot = 0;
    int shots = 0;
    int won = 0;
    int lost = 0;
    std::set<std::string> seen;
    std::vector<engine::Listener> listeners;
};
