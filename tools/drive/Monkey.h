#pragma once

#include <random>

#include "tools/drive/Driver.h"

/// Plays at random, as a toddler would: mostly on whatever can be touched, now and then anywhere, with the back key,
/// trips to the background and a network that comes and goes. Its chance is its own, from the driver's seed.
class Monkey {
public:
    explicit Monkey(Driver& driver);

    /// Fails when the game is stuck: nothing has changed for the driver's patience. Answers with the scenes and popups
    /// that were seen.
    engine::Json play(int inputs);

private:
    void act();
    void tapAWidget();
    void noteProgress();
    engine::Vec2 anywhere();
    float between(float low, float high) { return std::uniform_real_distribution(low, high)(chance); }

    Driver& driver;
    std::mt19937 chance;
    std::string situation;
    uint64_t changedAt = 0;
    std::set<std::string> seen;
};
