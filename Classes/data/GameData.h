#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/base/GameResource.h"
#include "shooter/BallTypes.h"

class IAdsManager;
class LocationGameData;

struct OctopusData {
    int points = 25;
    int steps = 6;
    float timer = 0;
    int max_hits = -1;
    int duplicates = 1;
};

/// A frame animation runs from frame `start` up to, but not including, frame `length`.
struct AnimData {
    int start = 0;
    int length = 0;
    float speed = 0.04f;  ///< seconds a frame
    float scale = 1;
};

struct TutorStepData {
    int id = 0;
    int next = -1;
    bool toogle = true;
    bool save = false;
    std::string end_act;
    std::string charge;
    float gun_angle = -1;  ///< already adapted to the screen's shape
};

using GameResourceItemData = GameResource;

/// The game's configuration, "config/config.json", as typed tables. No lookup fails: a missing key gives a default,
/// and so does every key when the file is missing or damaged.
class GameData final {
public:
    static GameData* getInstance();
    GameData();
    ~GameData();

    /// Without a fallback a missing key is recorded as 0, which later lookups with a fallback then find.
    int getIntParam(const std::string& key);
    int getIntParam(const std::string& key, int fallback) const;
    double getDoubleParam(const std::string& key);
    double getDoubleParam(const std::string& key, double fallback) const;

    /// Both include the bonus of the running combo.
    int getBallPoints(BALL_TYPE type) const;
    int getBarrelPoints(int barrel) const;
    /// Both send "update_combo" with the new step.
    void incComboStep();
    void resetCombo();

    OctopusData getOctopusData(int type) const;
    AnimData getAnimData(const std::string& name) const;
    TutorStepData getTutorStepData(int id) const;
    std::string getPopUpPath(const std::string& id) const;
    std::string GetButtonNameForFairMapName(const std::string& prefix) const;
    const LocationGameData* getLocation(const std::string& name) const;
    GameResource GeRecommendedBoosterReward() const;

    /// `index` is the colour of a plain bubble or the kind of a bonus shot; everything else is white.
    static engine::Color3B getDrawColor(BALL_TYPE type, int index);
    static std::string getTextureAim(BALL_TYPE type, COLOR_BALLS color);

    static void reloadBankData(bool paying);
    void initAdsManager();
    /// Null until the start-up has made it.
    IAdsManager* getAdsManager() const { return adsManager.get(); }

    int comboStep = 0;
    std::vector<int> comboSteps;  ///< bonus points by combo step
    std::vector<LocationGameData> locations;
    std::map<int, GameResourceItemData> dailyBonus;  ///< by day
    int activateRewardAdsPaywallId = 0;

private:
    friend GameData* engine::singleton<GameData>();

    void init();
    void parseSettings(const engine::Json& config);
    void parsePoints(const engine::Json& config);
    void parseTutorSteps(const engine::Json& steps);
    void parseDailyBonus(const engine::Json& days);
    void parseParams(const engine::Json& config);
    void parseMetaGame(const engine::Json& config);
    /// Logs a top-level member of another kind, once, as it is read as an integer.
    void reportNotInteger(const std::string& key) const;

    std::map<std::string, int> ballPoints;
    std::map<int, int> barrelPoints;
    std::map<int, OctopusData> octopusData;
    std::map<std::string, std::string> popupPaths;
    std::map<int, TutorStepData> tutorSteps;
    std::map<std::string, int> intParams;
    engine::Json notIntegers = engine::Json::object();  ///< top-level values of other kinds, logged when read as one
    std::map<std::string, double> doubleParams;
    std::map<std::string, std::string> fairButtons;
    std::map<std::string, AnimData> animData;
    GameResourceSet recommendedBoosterRewards;
    GameResource defaultReward{GameResourceType::Nothing, 1};  ///< the recommendation when the list is empty
    std::unique_ptr<IAdsManager> adsManager;
};
