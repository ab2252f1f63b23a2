// What stands on the map: the player's marker, friends and daily-quest icons; and what a tap on a level does.
#include "Window/WindowController.h"
#include "Window/WindowStartLevel.h"
#include "data/AudioData.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "map/ComicsController.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"
#include "map/MapEvents.h"
#include "map/MapScrollView.h"
#include "map/Timelines.h"
#include "quests/DailyQuestController.h"
#include "quests/DailyQuestMarker.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr auto kPlayerMarkerLayout = "res/Player_marker";
constexpr float kPlayerMarkerSpeed = 0.5f;
constexpr int kFriendZ = 2;
constexpr int kPlayerZ = 3;
constexpr int kDailyQuestZ = 4;
constexpr Vec2 kDailyQuestOffset{-100, 74};

// The pin stands beside its level's marker, leaning towards it, on the side away from the neighbouring markers, so
// that it covers neither its own level's number nor the next level's marker.
constexpr Vec2 kPinAside{95, -70};
constexpr float kPinLean = 15;

constexpr int kWalkTag = 1;
constexpr float kWalkSeconds = 0.5f;
// Nearer than this, the marker is already there.
constexpr float kLeastWalk = 5;

void removeAll(std::vector<RefPtr<Node>>& nodes) {
    for (Node* node : nodes) node->removeFromParent();
    nodes.clear();
}

LevelSave* recordOf(const LevelMarker& marker) {
    return PlayerData::getInstance()->getLevel(marker.getLevel(), marker.getPrefix());
}

}  // namespace

LevelMarker* GlobalMap::markerOf(int level) {
    return LocationsController::getInstance()->getMarkerByLabelId(level, mapPrefix());
}

void GlobalMap::initPlayerMarker() {
    if (!isBuilt()) return;
    view.playerMarker = loadLayout(kPlayerMarkerLayout);
    if (!view.playerMarker) return;
    view.playerMarker->setName("player_marker");
    loopTimeline(view.playerMarker, kPlayerMarkerLayout)->setTimeSpeed(kPlayerMarkerSpeed);
    view.scroll->addChild(view.playerMarker, kPlayerZ);
}

float GlobalMap::pinSide(const LevelMarker& marker) {
    // A side is worse with a neighbouring marker beside the pin, and worse still where the pin would leave the screen
    // or stand under the drawer of panels at the right edge.
    constexpr float kPinHalfWidth = 60;
    constexpr float kDrawerLeft = 610;
    constexpr Vec2 kNeighbourReach{200, 160};
    const Vec2 place = marker.getDailyMarkerPos();
    const auto cost = [&](float side) {
        int total = 0;
        for (const int level : {marker.getLevel() - 1, marker.getLevel() + 1}) {
            const LevelMarker* neighbour =
                LocationsController::getInstance()->getMarkerByLabelId(level, marker.getPrefix());
            if (!neighbour) continue;
            const Vec2 away = neighbour->getDailyMarkerPos() - place;
            if (away.x * side > 0 && std::abs(away.x) < kNeighbourReach.x && std::abs(away.y) < kNeighbourReach.y)
                total += 1;
        }
        const float edge = place.x + side * (kPinAside.x + kPinHalfWidth);
        if (edge < 0 || edge > kDrawerLeft) total += 3;
        return total;
    };
    return cost(-1) < cost(1) ? -1.0f : 1.0f;
}

Vec2 GlobalMap::pinPlace(const LevelMarker& marker) {
    return marker.getAvatarPos() + Vec2(kPinAside.x * pinSide(marker), kPinAside.y);
}

void GlobalMap::placePlayerMarker(const LevelMarker& marker) {
    if (!view.playerMarker) return;
    view.playerMarker->setPosition(pinPlace(marker));
    view.playerMarker->setRotation(kPinLean * pinSide(marker));
}

void GlobalMap::setPlayerMarketPosition(Vec2 position) {
    // At a marker's avatar place; the pin stands aside of it as it will at the highest marker, where it walks next.
    const LevelMarker* highest = highestMarker();
    const float side = highest ? pinSide(*highest) : 1;
    if (!view.playerMarker) return;
    view.playerMarker->setPosition(position + Vec2(kPinAside.x * side, kPinAside.y));
    view.playerMarker->setRotation(kPinLean * side);
}

void GlobalMap::updateMarkerPos(bool animate) {
    const LevelMarker* marker = highestMarker();
    if (!marker || !view.playerMarker) return;
    const Vec2 target = pinPlace(*marker);
    view.scroll->scrollToTargetY(marker->getAvatarPos().y);
    // Also when the view was there already: the locations may be new.
    scrollEvent();

    view.playerMarker->stopActionByTag(kWalkTag);
    const bool freePaywall = marker->getLevel() == ContentController::getInstance()->paywallContent.frid;
    if (animate && !freePaywall) return walkPlayerMarker(target, kPinLean * pinSide(*marker));
    placePlayerMarker(*marker);
    if (animate) startFreePaywallSequence(marker->getLevel());
}

void GlobalMap::walkPlayerMarker(Vec2 target, float lean) {
    Action* walk = act::spawn(act::moveTo(kWalkSeconds, target), act::rotateTo(kWalkSeconds, lean));
    if (view.playerMarker->getPosition().distance(target) <= kLeastWalk) {
        view.playerMarker->runAction(walk, kWalkTag);
        return checkMarkerComics(false);
    }
    AudioData::playSnd("MapMarkerMovement");
    // A pending chapter opens the level itself when it ends.
    const bool openLevel = ComicsController::getInstance()->getEnterComics() < 0;
    view.playerMarker->runAction(act::sequence(walk, act::call([this, openLevel] { checkMarkerComics(openLevel); })),
                                 kWalkTag);
}

bool GlobalMap::checkShowComics() const {
    const LevelMarker* marker = highestMarker();
    return marker && marker->comics > 0 && !recordOf(*marker)->comics_show;
}

void GlobalMap::checkMarkerComics(bool openLevel) {
    const LevelMarker* marker = highestMarker();
    if (entryPopupOpened || !marker) return;
    if (checkShowComics()) {
        recordOf(*marker)->setComicsShow(true);
        playComics(marker->comics, [this, level = marker->getLevel()] { levelTouchEvent(nullptr, level); });
    } else if (openLevel) {
        levelTouchEvent(nullptr, marker->getLevel());
    }
}

void GlobalMap::playComics(int chapter, std::function<void()> onEnd) {
    ComicsController* comics = ComicsController::getInstance();
    comics->showOnScene(this);
    comics->startComixWithCallback(chapter, std::move(onEnd));
}

void GlobalMap::showPayWallComics(int chapter, int level) {
    const std::string key = format(PlayerData::KEY_PAYWALL_COMICS_FORMAT, chapter);
    if (PlayerData::getBoolParam(key, false)) return onClosePayWallComics(level);
    PlayerData::storeBoolParam(key, true);
    playComics(chapter, [level] { onClosePayWallComics(level); });
}

void GlobalMap::onClosePayWallComics(int level) { events().dispatch(EVENT_UPDATE_LEVEL, level); }

void GlobalMap::startFreePaywallSequence(int level) {
    UserProfileSave* profile = UserProfileSave::getInstance();
    if (profile->has_shown_paywall) return;
    levelTouchEvent(nullptr, level);
    profile->setHasShownPaywall(true);
}

void GlobalMap::levelTouchEvent(Node* /*sender*/, int level) {
    const LevelMarker* highest = highestMarker();
    if (WindowStartLevel::isLevelStarted()) return;
    AudioData::playSnd("LevelMarkerClick");

    LevelMarker* marker = markerOf(level);
    if (!marker || marker->getState() == LEVEL_STATE::LOCKED) return;
    if (!marker->isBlocker()) {
        WindowController::create("level_pop", false, marker);
    } else if (marker == highest && !marker->isPassed()) {
        WindowController::create("paywall_pop", false, marker);
    }
}

void GlobalMap::onLevelUpdate(int level) {
    if (LevelMarker* marker = markerOf(level)) marker->updateProgressData();
    if (isRunning() && !entryPopupOpened) updateMarkerPos(true);
    checkAutoStertLevelPostponed();
}

bool GlobalMap::checkAutoStertLevelPostponed() {
    // Daily quests pick their levels on the main map, whichever map shows.
    DailyQuestController::getInstance()->updateLevels(LocationsController::getInstance()->getMarkers(""));
    return false;
}

void GlobalMap::touchAnyLevel(const std::vector<int>& levels) {
    if (!isMainMap() || levels.empty()) return;
    levelTouchEvent(nullptr, levels[random::range(0, static_cast<int>(levels.size()) - 1)]);
}

void GlobalMap::showHardLevel() {
    std::vector<int> levels;
    for (const LevelMarker* marker : LocationsController::getInstance()->getHardModeMarkers(mapPrefix())) {
        levels.push_back(marker->getLevel());
    }
    touchAnyLevel(levels);
}

void GlobalMap::showDailyQuestLevel() {
    if (const DailyQuest* quest = DailyQuestController::getInstance()->getCurrentQuest()) {
        touchAnyLevel(quest->getNotCompeteLevels());
    }
}

void GlobalMap::updateDailyQuestMarkers() {
    removeAll(view.dailyQuestMarkers);
    const DailyQuestController* dailyQuests = DailyQuestController::getInstance();
    const DailyQuest* quest = dailyQuests->getCurrentQuest();
    if (!isMainMap() || !quest || !quest->visible) return;

    for (const int level : quest->getNotCompeteLevels()) {
        const LevelMarker* marker = markerOf(level);
        if (!marker) continue;
        auto* icon = DailyQuestMarker::create(level);
        icon->setItemName(dailyQuests->getActiveItemName());
        icon->setPosition(marker->getDailyMarkerPos() + kDailyQuestOffset);
        icon->registerOnClickHandler([this, icon, level] { levelTouchEvent(icon, level); });
        view.scroll->addChild(icon, kDailyQuestZ);
        view.dailyQuestMarkers.emplace_back(icon);
    }
}

void GlobalMap::HandlePlayfabResponse(cPlayfabResponse* response) {
    if (response && response->requestType == REQ_GET_FRIEND_DATA) DrawFriendMarkers();
}

void GlobalMap::DrawFriendMarkers() {
    SocialManager* social = SocialManager::getInstance();
    const SocialManager::Friends friends = social->getAppFriends();
    if (!isBuilt() || friends.empty()) return;
    removeAll(view.friendMarkers);
    if (!isMainMap()) return;

    std::set<int> takenLevels;
    for (const RivalData* rival : friends) {
        const LevelMarker* marker = markerOf(rival->level);
        if (rival->progressState != RivalData::PROGRESS_LOADED || !marker) continue;
        if (!takenLevels.insert(rival->level).second) continue;
        Node* node = loadLayout("res/Friend_marker");
        if (!node) return;
        node->setName("friend_marker");
        node->setPosition(marker->getFriendAvatarPos());
        social->loadAvatar(node->require("avatar"), rival->pictureUrl);
        view.scroll->addChild(node, kFriendZ);
        view.friendMarkers.emplace_back(node);
    }
}

void GlobalMap::updateFbGui() {
    if (!view.localHud) return;
    view.localHud->walk([](Node& node) {
        if (node.getName() == "Button_showInvite") node.setVisible(false);
    });
    if (SocialManager::connection == SESSION_CONNECTING) return;

    const bool connected = SocialManager::connection == SESSION_CONNECTED;
    setVisibleButtonShowInbox(connected);
    if (!connected) return;
    DrawFriendMarkers();
    if (view.playerMarker) {
        SocialManager* social = SocialManager::getInstance();
        social->loadAvatar(view.playerMarker->require("avatar"), social->getOwnData()->pictureUrl);
    }
}
