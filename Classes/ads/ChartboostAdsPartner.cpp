/*
 * Turns ad moments and rewards into location names and hands them to one Java class, together with
 * the partner's name. `init()` sends the full lists of names for caching; the other calls then ask
 * about, or show, one name at a time. Both sides build names from the same tables, so a name asked
 * for later is one that was cached.
 */
#include "ads/ChartboostAdsPartner.h"

#include "app/GameController.h"
#include "engine/java/Java.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

constexpr const char* kJavaClass = "com/Quenbury/ads/AdsManager";

/// In the order of `AdsNotifyType` and of `AdsRewardType`.
constexpr std::array kMomentLocations{"enter_game",      "level_failed",      "no_lives",      "level_complete",
                                      "fair_enter_game", "fair_level_failed", "fair_no_lives", "fair_level_complete"};
constexpr std::array kRewardLocations{"bank", "out_of_moves", "out_of_lives"};

struct LevelBand {
    int first;
    int last;
    const char* suffix;
};

// Both ends are included and the bands do not overlap. Level 0 and levels above 71 fit none.
constexpr LevelBand kLevelBands[] = {{1, 10, "_1-10_level_zrq"},
                                     {11, 30, "_11-30_level_zrq"},
                                     {31, 55, "_31-55_level_zrq"},
                                     {56, 70, "_56-70_level_zrq"},
                                     {71, 71, "_71_level_zrq"}};

// Relies on the order of the enum, where the event map's moments follow the main map's.
bool isOnMainMap(AdsNotifyType moment) { return moment < AdsNotifyType::FairEnterGame; }

// In a level this is the level being played, elsewhere the last available one on the current map.
// Without a marker it is 0, which fits no band.
int currentLevel() {
    const GameController* controller = GameController::getInstance();
    const ShooterGame* field = ShooterScene::getShooterGame();
    if (controller->sceneType == SCENE_TYPE::LEVEL && field) return field->getLevelData().number;
    const LevelMarker* marker = LocationsController::getInstance()->getLastAvailableLevelMarker(controller->mapPrefix);
    return marker ? marker->getLevel() : 0;
}

java::Arguments placeOf(AdsNotifyType moment) {
    return {ChartboostAdsPartner::name, ChartboostAdsPartner::gelLocNameByNotify(moment, currentLevel())};
}

java::Arguments placeOf(AdsRewardType type) {
    return {ChartboostAdsPartner::name, kRewardLocations[static_cast<size_t>(type)]};
}

}  // namespace

// Each main-map moment gives its plain name and five banded ones, so the interstitial list has 4 *
// 6 + 4 = 28 names. Every name, the last included, is followed by a comma.
void ChartboostAdsPartner::init() {
    std::string interstitials;
    for (size_t moment = 0; moment < kMomentLocations.size(); ++moment) {
        const std::string location = kMomentLocations[moment];
        interstitials += location + ",";
        if (!isOnMainMap(static_cast<AdsNotifyType>(moment))) continue;
        for (const LevelBand& band : kLevelBands) interstitials += location + band.suffix + ",";
    }

    std::string videos;
    for (const char* location : kRewardLocations) videos.append(location).append(",");
    java::callVoid(kJavaClass, "CacheAds", {name, interstitials, videos});
}

bool ChartboostAdsPartner::canShowAds(AdsNotifyType moment) const {
    return java::callBool(kJavaClass, "CanShowAds", placeOf(moment));
}

void ChartboostAdsPartner::showAds(AdsNotifyType moment) { java::callVoid(kJavaClass, "ShowAds", placeOf(moment)); }

bool ChartboostAdsPartner::canShowRewardedAD(AdsRewardType type) const {
    return java::callBool(kJavaClass, "CanShowRewardAds", placeOf(type));
}

void ChartboostAdsPartner::showRewardedAD(AdsRewardType type) {
    java::callVoid(kJavaClass, "ShowRewardAds", placeOf(type));
}

// For `LevelFailed`, level 25 gives "level_failed_11-30_level_zrq" and level 80 plain
// "level_failed".
std::string ChartboostAdsPartner::gelLocNameByNotify(AdsNotifyType moment, int level) {
    const std::string location = kMomentLocations[static_cast<size_t>(moment)];
    if (!isOnMainMap(moment)) return location;
    for (const LevelBand& band : kLevelBands) {
        if (level >= band.first && level <= band.last) return location + band.suffix;
    }
    return location;
}
