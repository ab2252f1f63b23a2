// What is merely passed on to the Java side: analytics, notifications and services of the device.

#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "engine/java/Java.h"
#include "game/PlayerInventory.h"
#include "game/base/GameResource.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr const char* kDevToDevClass = "com/Quenbury/Tavrel/Analytics/DevToDevManager";
constexpr const char* kAppUtilsClass = "com/Quenbury/Tavrel/Core/AppUtils";

// Zero padding to four digits makes level 7 "Game Level 0007", so the names sort in level order up
// to 9999.
std::string levelName(int level) { return format("Game Level %04i", level); }

// Runs in step with `countsOf`: both walk `resources.items` in the same order, so the name and the
// count at one index belong to the same resource. Any filter or sorting added to one must be added
// to the other.
std::vector<std::string> namesOf(const GameResourceSet& resources) {
    std::vector<std::string> names;
    for (const GameResource& item : resources.items) names.push_back(GameResource::GetAnalyticsStringName(item.type));
    return names;
}

std::vector<int> countsOf(const GameResourceSet& resources) {
    std::vector<int> counts;
    for (const GameResource& item : resources.items) counts.push_back(static_cast<int>(item.count));
    return counts;
}

void report(const char* method, java::Arguments arguments) {
    // A call that does not go through is only logged, so a lost report never disturbs the game.
    if (!java::callVoid(kDevToDevClass, method, std::move(arguments)))
        log("Unable to find %s/%s!", kDevToDevClass, method);
}

}  // namespace

void SocialManager::logEventWithMapParam(const std::string& event, const EventParams& params,
                                         const std::string& channel) {
    std::vector<std::string> fields;
    // Flattens the map to key, value, key, value. A std::map iterates in key order, so {b: 2, a:
    // 1} is sent as "a,1,b,2".
    for (const auto& [key, value] : params) fields.insert(fields.end(), {key, value});
    java::callVoid(kJavaClass, "logEventWithMapParam", {event, join(fields, ","), channel});
}

void SocialManager::AnalyticsReportLevelStart(int level) {
    java::callVoid(kDevToDevClass, "AnalyticsReportLevelStart", {levelName(level)});
}

void SocialManager::AnalyticsReportLevelEnd(int level, bool win, const GameResourceSet& spent,
                                            const LevelResult& result) {
    // Two pairs of parallel lists follow the outcome: the resources spent, then the results. The
    // three names must stay in the order of the three values below them.
    report("AnalyticsReportLevelEnd", {levelName(level), win, namesOf(spent), countsOf(spent),
                                       std::vector<std::string>{"score", "stars", "pearls"},
                                       std::vector<int>{result.score, result.stars, result.pearls}});
}

void SocialManager::AnalyticsReportLevelUnlocked(int level) {
    GameResourceSet state;
    // Without a given state, the level is reported with what the inventory holds at this moment,
    // so call this before anything else changes it.
    PlayerInventory::getInstance()->getPlayerInventoryState(state);
    AnalyticsReportLevelUnlocked(level, state);
}

void SocialManager::AnalyticsReportLevelUnlocked(int level, const GameResourceSet& state) {
    // The level goes out as a plain number here, while the start and end reports send the text
    // from `levelName`.
    report("AnalyticsReportLevelUnlocked", {level, namesOf(state), countsOf(state)});
}

void SocialManager::AnalyticsReportCurrencyAccrual(const GameResource& resource, bool purchase) {
    report("AnalyticsReportCurrencyAccrual",
           {GameResource::GetAnalyticsStringName(resource.type), static_cast<int>(resource.count), purchase});
}

void SocialManager::setScreen(const std::string& sceneName) { java::callVoid(kJavaClass, "setScreen", {sceneName}); }

void SocialManager::endAnalyticsSession() { java::callVoid(kJavaClass, "endAnalyticsSession"); }

void SocialManager::setupNotifier(int delaySeconds, const std::string& textKey, int id, bool flag) {
    // The text is looked up now, so it is in the language set when the notification is scheduled.
    // The Java method takes text, flag, id and delay, an order different from the parameters here.
    java::callVoid(kJavaClass, "addNotification",
                   {LocalizationData::getLocStr(textKey), flag ? "true" : "false", std::to_string(id),
                    std::to_string(delaySeconds)});
}

void SocialManager::cancelNotifiers() { java::callVoid(kJavaClass, "cancelNotifiers"); }

void SocialManager::PostWallPicture(const std::string& name, const std::string& caption, const std::string& description,
                                    const std::string& link, const std::string& picture) {
    java::callVoid(kJavaClass, "postOnWall", {name, caption, description, link, picture});
}

void SocialManager::ShowMarketRatePage() { java::callVoid(kJavaClass, "showMarketRatePage"); }

std::string SocialManager::getDeviceInfo() const {
    const std::optional<std::string> info = java::callString(kJavaClass, "getDeviceInfo");
    // Without an answer from Java the result is empty, rather than a version with nothing in front
    // of it.
    return info ? *info + " / " + PlayerData::getCurrentVersion() : std::string();
}

std::string SocialManager::getDeviceInfoInUrl() const {
    return java::callString(kJavaClass, "getDeviceInfoInUrl").value_or("");
}

void SocialManager::restartApplication(bool clearData) {
    // Clearing has to be requested first, because the process may end once the restart is under
    // way.
    if (clearData) java::callVoid(kAppUtilsClass, "clearApplicationData");
    java::callVoid(kAppUtilsClass, "restartApplication");
}
