#include "tutorial/MapFeatureTutors.h"

using namespace engine;

#define VELMORA_MAP_FEATURE_TUTOR_CREATE(Kind) \
    Kind* Kind::create(std::string name) { return make<Kind>(std::move(name)); }

VELMORA_MAP_FEATURE_TUTOR_CREATE(AchieveBtnTutor)
VELMORA_MAP_FEATURE_TUTOR_CREATE(QuestsPopupTutor)
VELMORA_MAP_FEATURE_TUTOR_CREATE(QuestsCompletePopupTutor)
VELMORA_MAP_FEATURE_TUTOR_CREATE(CollectionsBtnTutor)
VELMORA_MAP_FEATURE_TUTOR_CREATE(CollectionsPopupStarsTutor)
VELMORA_MAP_FEATURE_TUTOR_CREATE(CollectionsPopupProgressTutor)
VELMORA_MAP_FEATURE_TUTOR_CREATE(StartFairTutor)
VELMORA_MAP_FEATURE_TUTOR_CREATE(ComboEventTutor)
VELMORA_MAP_FEATURE_TUTOR_CREATE(BulletSwapTutor)
