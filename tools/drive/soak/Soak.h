#pragma once

#include "tools/drive/Hand.h"
#include "tools/drive/soak/FieldAudit.h"

/// Plays generated levels by touch, to find where bubbles, bosses, bonuses and boosters trip over each other: it
/// shoots, swaps, uses everything, plays on, restarts and quits without waiting for anything to end. Every so often it
/// lets the field come to rest, audits it and demands that it takes a shot.
class Soak {
public:
    explicit Soak(Driver& driver);
    ~Soak();

    /// Fails when the game reports a problem, the audit a breach, or a level neither takes a shot nor ends. Answers
    /// with counts of what was played.
    engine::Json play(int levels);

private:
    void openLevel(const std::string& text);
    void playLevel();
    void act(const ShooterGame& game);
    void answerPopup(engine::Node& popup);
    void recolor();
    void releasePiranha(const ShooterGame& game);
    void giveUp();
    bool awaitRest();
    void demandShot();

    Driver& driver;
    Chance chance;
    Hand hand{driver, chance};
    FieldAudit audit;
    std::filesystem::path overlay;
    std::map<std::string, int> counts;
    std::vector<engine::Listener> listeners;
};
