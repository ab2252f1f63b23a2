#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/SavableInterface.h"
#include "engine/Engine.h"
#include "tutorial/TutorCondition.h"
#include "tutorial/TutorNotify.h"

class BaseGameScene;
class TutorialBase;

/// What a tutorial on screen forbids or forces.
enum TutorStateParameters : unsigned {
    TUTOR_STATE_NO_SWAP = 1,
    TUTOR_STATE_NO_SHOT = 2,
    TUTOR_STATE_FORCED_SHOT = 4,
    TUTOR_STATE_NO_BACK_KEY = 8,
    TUTOR_STATE_NO_MAP_TASKS = 16,
};

/// The entry point of the declared tutorials: registers the screens, starts the first one that a notification
/// triggers and whose conditions hold, keeps the restrictions of the one shown, the temporary flags of the scripted
/// tutorial and the popups, and stores which tutorials were seen as the part "tutorial".
class TutorialManager final : public SavableInterface {
public:
    static constexpr const char* TUTOR_STORED_FORMAT = "step_%i";
    static constexpr const char* TUTOR_PAYWALL = "paywall";
    static constexpr const char* COLLECTIONS_FINISHED = "collections_finished";
    static constexpr const char* TUTOR_QUEST_FINISHED = "quest_finished";

    static TutorialManager* getInstance();
    static void removeInstance();

    /// The 23 registrations in order, then the stored part.
    void init();
    void onTutorNotify(const TutorNotify& notify);
    /// Closes the current tutorial normally; null stands for the current one.
    void hideCurretTutorial(TutorialBase* tutor);
    void hideCurretTutorialByName(const std::string& name);
    /// Marks a tutorial done without showing it.
    void forceCloseTutorial(const std::string& name);
    /// The tutorial holder of the running game scene, or null.
    engine::Node* getHolder() const;

    /// A screen has been started by a notification and not yet hidden through the manager.
    bool isTutorShowing() const { return tutorShowing; }
    TutorialBase* getCurrentTutor() const { return currentTutor; }
    bool isTutorHasShowed(const std::string& name) const;
    TutorialBase* getTutorByName(const std::string& name) const;
    const std::vector<engine::RefPtr<TutorialBase>>& getRegisteredTutors() const { return registeredTutors; }

    /// True when any of the bits is set.
    bool getStateParam(unsigned bits) const { return (stateParams & bits) != 0; }
    void setStateParam(unsigned bits, bool on);
    /// Replaces the whole mask: a shown screen's `state`, or 0 when it hides.
    void setStateMask(unsigned mask) { stateParams = mask; }
    unsigned getStateMask() const { return stateParams; }
    /// The direction (cosine, sine) of the next shot while `TUTOR_STATE_FORCED_SHOT` is set.
    engine::Vec2 getForcedShotDirection() const { return forcedShotDirection; }
    void setForcedShotDirection(engine::Vec2 direction) { forcedShotDirection = direction; }

    bool getTutorFlagTmp(const std::string& key) const;
    void setTutorFlagTmp(const std::string& key, bool value) { tutorFlagsTmp[key] = value; }

    std::string serialize() override;
    void deserialize(const std::string& text) override;
    void reset() override;
    void updateServerSave(const std::string& text) override;

    void fullClear();
    /// A registration's common steps: the screen's conditions in order, its trigger, and its place at the end of
    /// the list. A screen that could not be made is reported.
    void registerTutor(TutorialBase* screen, std::vector<TutorConditionPtr> conditions,
                       std::unique_ptr<TutorNotify> trigger);

    /// Stores the part after a once-and-saved screen was shown, and asks for a save of it; not while a save from
    /// elsewhere replaces the state.
    void storeShowed();
    /// Raises the scene's tutorial step counter and sends the analytics event "Tutorial" with that step and outcome
    /// ("complete" or "skip"). Without a scene the step is 0.
    static void logTutorialStep(BaseGameScene* scene, const std::string& name, const char* complete);

private:
    // One registration a screen, in the order `init` calls them.
    void initFirstShotTutor();
    void initKnodTutor();
    void initRicochetShotTutor();
    void initBallSwapTutor();
    void initPearlsPlaceTutor();
    void initPiranhaBuyTutor();
    void initPiranhaStartBtnTutor();
    void initPiranhaPlaceTutor();
    void initPiranhaChargeTutor();
    void initPiranhaUseTutor();
    void initAchieveBtnTutor();
    void initQuestsPopupTutor();
    void initQuestsCompletePopupTutor();
    void initCollectionsBtnTutor();
    void initCollectionsPopupStarsTutor();
    void initCollectionsPopupProgressTutor();
    void initSphereBossKillShotTutor();
    void initStartFairTutor();
    void initSphereBossKillShotTutor1();
    void initGhostTutor();
    void initGhostTakeAwayBallTutor();
    void initDiamondTutor();
    void initComboEventTutor();
    void initBulletSwapTutor();

    /// Hides the current screen without analytics or follow-up, and forgets it.
    void dropCurrentTutor();
    /// The normal close; with `followUp`, the hidden screen's name is offered as a notification at once.
    void closeCurrentTutor(TutorialBase* tutor, bool followUp);

    std::vector<engine::RefPtr<TutorialBase>> registeredTutors;
    std::map<std::string, bool> tutorFlagsTmp;
    TutorialBase* currentTutor = nullptr;
    unsigned stateParams = 0;
    engine::Vec2 forcedShotDirection;
    bool tutorShowing = false;
    bool replacingState = false;  // a save from elsewhere, or a reset, is taking over
};
