#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}

/// One question about the game's state that must hold for a tutorial to be offered. Asking has no side effects.
class TutorCondition {
public:
    virtual ~TutorCondition() = default;
    virtual bool check() const = 0;
};

using TutorConditionPtr = std::unique_ptr<TutorCondition>;

/// The conditions of a registration, in the order in which they are asked.
template <class... Conditions>
std::vector<TutorConditionPtr> conditionList(Conditions... conditions) {
    std::vector<TutorConditionPtr> list;
    (list.push_back(std::move(conditions)), ...);
    return list;
}

/// Whether a tutorial of that name has been shown; with `inverse`, whether it has not (an unknown name counts as not).
class TCTutorHasShowed final : public TutorCondition {
public:
    TCTutorHasShowed(std::string name, bool inverse) : name(std::move(name)), inverse(inverse) {}
    static TutorConditionPtr create(std::string name, bool inverse);
    bool check() const override;

private:
    std::string name;
    bool inverse;
};

/// The running engine scene bears this name ("MainMenuScene", "GlobalMapScene", "GameScene").
class TCMatchScene final : public TutorCondition {
public:
    explicit TCMatchScene(std::string sceneName) : sceneName(std::move(sceneName)) {}
    static TutorConditionPtr create(std::string sceneName);
    bool check() const override;

private:
    std::string sceneName;
};

/// The level being played has this number, on the main map.
class TCMatchLevel final : public TutorCondition {
public:
    explicit TCMatchLevel(int level) : level(level) {}
    static TutorConditionPtr create(int level);
    bool check() const override;

private:
    int level;
};

/// Whether the level being played skips its tutorials equals `skipped`.
class TCTutorsSkippedOnLevel final : public TutorCondition {
public:
    explicit TCTutorsSkippedOnLevel(bool skipped) : skipped(skipped) {}
    static TutorConditionPtr create(bool skipped);
    bool check() const override;

private:
    bool skipped;
};

/// Exactly `count` fairs have been passed.
class TCCountPassedFairs final : public TutorCondition {
public:
    explicit TCCountPassedFairs(int count) : count(count) {}
    static TutorConditionPtr create(int count);
    bool check() const override;

private:
    int count;
};

/// Declares a condition kind that takes no argument.
#define VELMORA_PLAIN_CONDITION(Kind)          \
    class Kind final : public TutorCondition { \
    public:                                    \
        static TutorConditionPtr create();     \
        bool check() const override;           \
    }

VELMORA_PLAIN_CONDITION(TCFairEventIsRunning);    // a fair runs
VELMORA_PLAIN_CONDITION(TCNoWindowVisible);       // no popup is shown or waiting
VELMORA_PLAIN_CONDITION(TCHasTopPearlsBtn);       // the running scene's top panel has "Button_addPearls"
VELMORA_PLAIN_CONDITION(TCPiranhaAvailable);      // the piranha booster is available to the player
VELMORA_PLAIN_CONDITION(TCHasPiranhaBooster);     // the running field has its piranha enabled
VELMORA_PLAIN_CONDITION(TCQuestsActivated);       // the quests are activated
VELMORA_PLAIN_CONDITION(TCCollectionsActivated);  // the collections are activated
VELMORA_PLAIN_CONDITION(TCQuestsCompleted);       // some quest is finished
VELMORA_PLAIN_CONDITION(TCQuestsNotCompleted);    // no quest is finished
VELMORA_PLAIN_CONDITION(TCBoosterBullet);         // the ball at the front of the cannon is the booster bullet

#undef VELMORA_PLAIN_CONDITION

/// The direct child "Button_addPearls" of a top panel, or null.
engine::Node* findAddPearlsButton(engine::Node* panel);
