#pragma once

#include <map>
#include <string>

#include "data/SavableInterface.h"
#include "engine/Engine.h"
#include "tutorial/TutorNotify.h"

/// What a tutorial on screen forbids or forces.
enum TutorStateParameters : unsigned {
    TUTOR_STATE_NO_SWAP = 1,
    TUTOR_STATE_NO_SHOT = 2,
    TUTOR_STATE_FORCED_SHOT = 4,
    TUTOR_STATE_NO_BACK_KEY = 8,
    TUTOR_STATE_NO_MAP_TASKS = 16,
};

/// The entry point of the tutorials, and the saved part that remembers which the player has seen.
///
/// No tutorial screen is registered, so no notification starts one; what a save says was seen is kept as it is.
class TutorialManager final : public SavableInterface {
public:
    static constexpr const char* TUTOR_PAYWALL = "paywall";

    static TutorialManager* getInstance();

    void init();
    void onTutorNotify(const TutorNotify& /*notify*/) {}
    bool isTutorShowing() const { return false; }
    bool isTutorHasShowed(const std::string& name) const;

    bool getStateParam(TutorStateParameters bits) const { return (stateParams & bits) != 0; }
    void setStateParam(TutorStateParameters bits, bool on);
    /// The direction of the next shot while `TUTOR_STATE_FORCED_SHOT` is set.
    engine::Vec2 getForcedShotDirection() const { return forcedShotDirection; }

    bool getTutorFlagTmp(const std::string& key) const;
    void setTutorFlagTmp(const std::string& key, bool value) { tutorFlagsTmp[key] = value; }

    std::string serialize() override;
    void deserialize(const std::string& text) override;
    void reset() override;
    void updateServerSave(const std::string& text) override;

private:
    using Flags = std::map<std::string, bool>;

    void fullClear();

    Flags shownTutors;
    Flags tutorFlagsTmp;
    unsigned stateParams = 0;
    engine::Vec2 forcedShotDirection;
};
