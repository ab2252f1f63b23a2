#pragma once

#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialManager.h"

/// The screens that introduce the meta-game: the quests and collections buttons and popups, the first fair and the
/// combo event. Those features do not run yet, so none of these screens is ever due: each answers its conditions
/// with false, and so nothing starts, nothing is blocked and nothing is marked shown.
class MapFeatureTutor : public TutorialBase {
public:
    bool checkTutorCondition() const override { return false; }

protected:
    using TutorialBase::TutorialBase;
    void loadTutor() override { loaded = true; }
    void releaseTutor() override { loaded = false; }
};

/// Declares a map feature screen with its flags.
#define VELMORA_MAP_FEATURE_TUTOR(Kind, isOnce, isSaved, stateBits)                                      \
    class Kind final : public MapFeatureTutor {                                                          \
    public:                                                                                              \
        explicit Kind(std::string name)                                                                  \
            : MapFeatureTutor(std::move(name), {.once = isOnce, .save = isSaved, .state = stateBits}) {} \
        static Kind* create(std::string name);                                                           \
    }

constexpr unsigned kMapTasksBlocked = TUTOR_STATE_NO_BACK_KEY | TUTOR_STATE_NO_MAP_TASKS;

VELMORA_MAP_FEATURE_TUTOR(AchieveBtnTutor, true, true, kMapTasksBlocked);
VELMORA_MAP_FEATURE_TUTOR(QuestsPopupTutor, true, true, TUTOR_STATE_NO_BACK_KEY);
VELMORA_MAP_FEATURE_TUTOR(QuestsCompletePopupTutor, true, true, TUTOR_STATE_NO_BACK_KEY);
VELMORA_MAP_FEATURE_TUTOR(CollectionsBtnTutor, true, true, kMapTasksBlocked);
VELMORA_MAP_FEATURE_TUTOR(CollectionsPopupStarsTutor, true, false, TUTOR_STATE_NO_BACK_KEY);
VELMORA_MAP_FEATURE_TUTOR(StartFairTutor, true, true, TUTOR_STATE_NO_BACK_KEY);
VELMORA_MAP_FEATURE_TUTOR(ComboEventTutor, true, true, TUTOR_STATE_NO_BACK_KEY);
VELMORA_MAP_FEATURE_TUTOR(BulletSwapTutor, false, false, 0u);

#undef VELMORA_MAP_FEATURE_TUTOR

/// The one map feature screen with a close delay, counted by its per-frame update.
class CollectionsPopupProgressTutor final : public MapFeatureTutor {
public:
    explicit CollectionsPopupProgressTutor(std::string name)
        : MapFeatureTutor(std::move(name),
                          {.once = true, .save = true, .state = TUTOR_STATE_NO_BACK_KEY, .needUpdate = true}) {}
    static CollectionsPopupProgressTutor* create(std::string name);
};
