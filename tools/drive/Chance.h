#pragma once

#include <random>

#include "tools/drive/Driver.h"

/// The dice of a player that the driver plays. They are apart from the game's, so that a throw changes nothing there.
class Chance {
public:
    explicit Chance(uint32_t seed) : generator(seed) {}
    /// From the driver's seed and the moment, so that a command plays differently when it is given again.
    explicit Chance(const Driver& driver)
        : Chance(driver.getOptions().seed * kSeedSpacing + static_cast<uint32_t>(engine::director().getTotalFrames())) {
    }

    /// Both ends included.
    int whole(int low, int high) { return std::uniform_int_distribution(low, high)(generator); }
    float real(float low, float high) { return std::uniform_real_distribution(low, high)(generator); }
    bool percent(int likelihood) { return whole(1, 100) <= likelihood; }

    engine::Vec2 pointOnScreen() {
        const engine::Size screen = engine::director().getVisibleSize();
        return {real(0, screen.width), real(0, screen.height)};
    }

    /// Of a list that is not empty.
    template <class List>
    auto oneOf(const List& list) {
        return list[static_cast<size_t>(whole(0, static_cast<int>(std::size(list)) - 1))];
    }

    template <class T>
    T weighted(const std::vector<std::pair<double, T>>& choices) {
        std::vector<double> weights;
        for (const auto& choice : choices) weights.push_back(choice.first);
        return choices[std::discrete_distribution<size_t>(weights.begin(), weights.end())(generator)].second;
    }

    std::minstd_rand fork() { return std::minstd_rand(generator()); }

private:
    static constexpr uint32_t kSeedSpacing = 1'000'003;

    std::mt19937 generator;
};
