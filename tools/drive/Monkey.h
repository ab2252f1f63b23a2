#pragma once

#include "tools/drive/Hand.h"

/// Plays the whole game at random, with the back key, trips to the background, and a network, a backend and a social
/// account that come and go. Pure chance would never get far, so it has moods: in some it heads for the next level, and
/// in one it even aims.
class Monkey {
public:
    /// `earlier` is the answer of the same monkey in the game's last launch, whose tallies it carries on.
    explicit Monkey(Driver& driver, const engine::Json& earlier = {});

    /// Fails when the game reports a problem or is stuck. Answers with the inputs given, the levels won and lost, the
    /// shots fired, the scenes and popups that were seen, and how often the game ended itself. When it does, by its
    /// Exit, the monkey stops there, as a player must, and its answer holds the inputs `left` for the game's next
    /// launch, which the driver makes at once.
    engine::Json play(int inputs);

    /// What takes a player's touches over the scene, in this order: the tutorial screen on show, the level's or a
    /// popup's pointer at a button, the popup in front; null when none of them shows. A screen that waits unseen under
    /// a popup, or for its moment, leaves the touches to what shows.
    static engine::Node* inFront();

private:
    enum class Mood { Wild, Clumsy, Keen };

    /// One input and the pause after it.
    void playOnce();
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
    int inputsGiven = 0;
    int shots = 0;
    int won = 0;
    int lost = 0;
    int exits = 0;
    std::set<std::string> seen;
    std::vector<engine::Listener> listeners;
};
