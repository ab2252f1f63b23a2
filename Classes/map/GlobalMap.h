#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/Engine.h"
#include "social/playfab/cIPlayfabResponseHandler.h"

struct LevelData;
class LevelMarker;
class LevelSave;
class Location;
class MapScrollView;
namespace arrival {
struct PinPose;
}

/// What one run of the map's entry sequence leaves out.
enum eEnterProcessTasksFlagsToCalc : unsigned {
    ENTER_TASKS_ALL = 0,
    ENTER_TASKS_SKIP_EVENT_WINDOWS = 1,
    ENTER_TASKS_SKIP_EVENTS_CALLBACK = 2,
};

/// The map scene: locations stacked in a scroll view, the player's marker on the next level, and a HUD.
///
/// On every arrival the map walks a fixed sequence of checks. The first that finds something due opens its popup and
/// ends the run; that popup starts the sequence again when it closes. The last run walks the player's marker on.
///
/// The object lives for the process and hears its events all the time, but it has nodes only from `show` to `hide`.
class GlobalMap final : public BaseGameScene, public cIPlayfabResponseHandler {
public:
    static GameScene* createScene();
    /// Null until the scene has been created.
    static GlobalMap* getMapInstance();
    /// Starts decoding the map's sheets, for a switch to it that has begun.
    static void decodeSheetsAhead();

    std::string getSceneName() const override { return "GlobalMapScene"; }
    void show() override;
    void hide() override;
    void onEnter() override;
    void updateGui() override;
    void showTopHud(bool /*show*/) override {}
    void quite(engine::Node* sender) override;
    void HandlePlayfabResponse(cPlayfabResponse* response) override;

    /// Switches to another map behind a loading overlay, then runs the entry sequence.
    void activateMap(const std::string& prefix, unsigned flags);
    void onEnterProcessTask(unsigned flags);

    // Levels.
    /// What a tap on the level's marker does.
    void levelTouchEvent(engine::Node* sender, int level);
    void setPlayerMarketPosition(engine::Vec2 position);
    /// Where the player's pin stands for a level's marker.
    void placePlayerMarker(const LevelMarker& marker);
    static engine::Vec2 pinPlace(const LevelMarker& marker);
    /// Plays a chapter, the first time it is asked for, before the map learns that the blocker has been bought.
    void showPayWallComics(int chapter, int level);
    void startFreePaywallSequence(int level);
    bool checkAutoStertLevelPostponed();

    // Friends.
    void updateFbGui();
    void DrawFriendMarkers();
    void CheckForInbgoxUpdates();
    void setVisibleButtonShowInbox(bool visible);

    // Quests and collections. Whatever shows a popup tells whether there was one to show.
    bool showQuestDialog();
    bool showCollectionsDialog();
    void showDailyQuest();
    void activateQuests();
    void activateCollections();
    void updateBtnQuests();
    void updateBtnCollections();
    void enableQuestButtonAnimation(bool on);
    engine::Vec2 getLocalHubQuestsBtnWSPos() const;
    engine::Vec2 getLocalHubCollectionsBtnWSPos() const;

    // The panels of offers and events.
    void UpdateTimer();
    void updateEventPanelsPostions();
    void updateStatePanels();
    void updateVisibleStarterPack();
    void onStarterPackUpdate();
    void AnimateStartFairIcon(const std::string& prefix);
    void AnimateCompleteFairIcon(const std::string& prefix);
    void animateStartComboPanel();
    /// The first of the fair panels, in their order, that is visible; null when none is.
    engine::Node* getFirstVisibleFairPanel() const;

    /// The entry sequence is waiting; a popup that it opened resumes it when it closes.
    bool entryPopupOpened = false;

private:
    using Nodes = std::vector<engine::RefPtr<engine::Node>>;

    /// Everything that exists only from `show` to `hide`. Any node may be missing from the layout.
    struct View {
        engine::RefPtr<MapScrollView> scroll;
        engine::RefPtr<engine::Node> localHud;
        engine::RefPtr<engine::Node> playerMarker;
        engine::RefPtr<engine::Node> loadingOverlay;
        std::vector<engine::RefPtr<engine::SpriteFrame>> markerFrames;

        std::vector<engine::RefPtr<Location>> locations;
        std::optional<int> shownLocation;
        engine::RefPtr<engine::Node> startDecoration;
        engine::RefPtr<engine::Node> endDecoration;
        Nodes dailyQuestMarkers;
        Nodes friendMarkers;

        engine::RefPtr<engine::Node> rightPanel;
        engine::RefPtr<engine::Node> starterPackPanel;
        engine::RefPtr<engine::Node> dailyQuestPanel;
        engine::RefPtr<engine::Node> comboPanel;
        Nodes fairPanels;
        Nodes stackedPanels;  // from the top down
        bool rightPanelOpen = true;
    };

    static const std::string& mapPrefix();
    static bool isMainMap() { return mapPrefix().empty(); }
    static LevelMarker* markerOf(int level);
    static LevelMarker* highestMarker();
    static int highestLevel();
    /// Whether the player has left behind the level that a parameter of the configuration names.
    static bool isPast(const std::string& levelParam);
    static bool openPopup(const std::string& id, const engine::Payload& userData = {});
    bool isBuilt() const { return view.scroll.get() != nullptr; }
    engine::Node* findInHud(std::string_view path) const;
    /// How far apart the right drawer's panels stand when so many show.
    float panelSpacing(int panels) const;

    // GlobalMap.cpp
    void init();
    void activateReachedFeatures();
    void addCustomEventListeners() override;
    void onFBConnected() override { updateFbGui(); }
    void onFBDisconnected() override { updateFbGui(); }
    void fitToWidth(engine::Node& node) const;
    void showLoading();
    void hideLoading();
    void onCompleteActivateMap(unsigned flags);
    void closeMapPopups();

    // GlobalMapLocations.cpp
    void initScrollView(engine::Node* mapHolder);
    void loadLocations();
    void scrollEvent();
    void showLocations(int index);
    void buildLocation(int place);
    engine::Node* addDecoration(const std::string& name, engine::Vec2 position);
    void clearLocation(int place);
    void clearLocations();
    void updateInnerContainerSize();
    void showFairReward();
    void onAnimCompleteFairChest();

    // GlobalMapMarkers.cpp
    void initPlayerMarker();
    void updateMarkerPos(bool animate);
    void walkPlayerMarker(engine::Vec2 target, float lean);
    /// How the pin stands beside that marker, clear of the markers around.
    static arrival::PinPose pinPose(const LevelMarker& marker);
    /// The height of the map that an arrival at that marker brings to the middle of the view.
    float arrivalFocus(const LevelMarker& marker) const;
    bool checkShowComics() const;
    void checkMarkerComics(bool openLevel);
    void playComics(int chapter, std::function<void()> onEnd);
    static void onClosePayWallComics(int level);
    void onLevelUpdate(int level);
    void updateDailyQuestMarkers();
    void showDailyQuestLevel();
    void showHardLevel();
    void touchAnyLevel(const std::vector<int>& levels);

    // GlobalMapEntry.cpp
    bool waitFor(const std::function<bool()>& open);
    bool openEntryPopup(const std::string& id, const engine::Payload& userData = {});
    bool openFairWindow();
    bool openComboWindow();
    /// The records of this map's levels up to the highest available, and what a level's file says.
    static std::vector<LevelSave*> levelRecords();
    static std::optional<LevelData> levelDataOf(const LevelSave& record);
    bool openLevelGift();
    static LevelSave* queueWinComicsDue();
    bool openPlayerWindow();
    bool offerAds();
    void onEnterProcessFinalTasks();

    // GlobalMapButtons.cpp
    void registerFunctions() override;
    void initButtons();
    void friendItem();
    void showCombo();
    static bool showDailyBonusDialog() { return openPopup("daily_bonus_pop"); }
    static bool showRateGameDialog() { return openPopup("rate_game_pop"); }
    bool showStarterPack();
    void activateStarterPack();
    void FairButtoClickCallback(const engine::Node& panel);

    // GlobalMapPanels.cpp
    void initRightPanel();
    void initPanels(engine::Node& hud);
    void initStarterPackPanel();
    void initFairPanel(engine::Node* panel);
    void onFairUpdated();
    void drawEventPanels(bool refreshLook);
    void activateRightPanel();
    void onAnimCompleteRightPanel();
    engine::Node* findFairPanel(const std::string& prefix) const;
    static void DrawRaysAtFairButton(engine::Node& panel);

    View view;

    // Each of these happens once in a run of the game.
    bool mainMapAdNoticeSent = false;
    bool eventMapAdNoticeSent = false;
    bool inviteOffered = false;
};
