// What stands on the map: the player's marker, friends and daily-quest icons; and what a tap on a level does.
#include "Window/WindowController.h"
#include "Window/WindowStartLevel.h"
#include "data/AudioData.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "map/ArrivalLayout.h"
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
// Where they overlap, friends lie under the player's pin, and daily-quest icons lie over both.
constexpr int kFriendZ = 2;
constexpr int kPlayerZ = 3;
constexpr int kDailyQuestZ = 4;
// Used both to place the icon and to compute its box in dailyQuestIconBox, so the pin avoids the
// spot where the icon really stands.
constexpr Vec2 kDailyQuestOffset{-100, 74};

// The pin keeps clear of the markers this near its own.
constexpr float kPinNeighbourhood = 400;
// A number partly under one of these would read as another number.
constexpr std::string_view kButtonPrefix = "Button_";

// Lets updateMarkerPos stop a walk without stopping the looping timeline that runs on the same
// node.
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

Rect dailyQuestIconBox(const LevelMarker& marker) {
    return DailyQuestMarker::shownBox(marker.getDailyMarkerPos() + kDailyQuestOffset);
}

/// The boxes of the visible buttons at or below that node, in the view's units.
void addButtonBoxes(const Node& node, const Affine& toView, std::vector<Rect>& boxes) {
    // A hidden node ends the search for its whole branch, so buttons inside a hidden panel do not
    // count even if they are marked visible themselves.
    if (!node.isVisible()) return;
    // The search does not go below a button: its drawn box stands for it and its children.
    if (node.getName().starts_with(kButtonPrefix)) return boxes.push_back(toView.apply(drawnBox(node)));
    for (const auto& child : node.getChildren()) addButtonBoxes(*child, toView, boxes);
}

}  // namespace

// Looks on the current map only. Code that needs the main map's levels whichever map shows asks
// LocationsController with an empty prefix instead.
LevelMarker* GlobalMap::markerOf(int level) {
    return LocationsController::getInstance()->getMarkerByLabelId(level, mapPrefix());
}

void GlobalMap::initPlayerMarker() {
    if (!isBuilt()) return;
    view.playerMarker = loadLayout(kPlayerMarkerLayout);
    // If the layout fails to load, the map works on without a pin, and the methods that move it
    // check for null.
    if (!view.playerMarker) return;
    view.playerMarker->setName("player_marker");
    loopTimeline(view.playerMarker, kPlayerMarkerLayout)->setTimeSpeed(kPlayerMarkerSpeed);
    view.scroll->addChild(view.playerMarker, kPlayerZ);
}

// Collects the boxes the pin should keep clear of and lets arrival::pinPose choose among them. The
// result is an offset from the marker's avatar place plus a rotation; the two belong together, so
// callers should take both from one pose.
arrival::PinPose GlobalMap::pinPose(const LevelMarker& marker) {
    const Vec2 place = marker.getDailyMarkerPos();
    const auto near = [place](const LevelMarker& other) {
        // Distance is measured between the markers' daily-quest positions. A marker 399 away
        // counts, one exactly 400 away does not.
        return other.getDailyMarkerPos().distance(place) < kPinNeighbourhood;
    };
    std::vector<Rect> taken;
    for (const LevelMarker* other : LocationsController::getInstance()->getMarkers(marker.getPrefix())) {
        if (other != &marker && near(*other)) taken.push_back(other->getFootprint());
    }
    // The daily quest's icons stand over the pin.
    const DailyQuest* quest = DailyQuestController::getInstance()->getCurrentQuest();
    // Matches the conditions under which updateDailyQuestMarkers draws icons: the main map, and a
    // quest that is visible.
    if (marker.getPrefix().empty() && quest && quest->visible) {
        for (const int level : quest->getNotCompeteLevels()) {
            const LevelMarker* other = LocationsController::getInstance()->getMarkerByLabelId(level, "");
            // Unlike the loop above, this one does not leave out the marker itself, because an
            // icon over the pin's own level is in its way too.
            if (other && near(*other)) taken.push_back(dailyQuestIconBox(*other));
        }
    }
    return arrival::pinPose(marker.getAvatarPos(), marker.getFootprint(), taken, director().getVisibleSize().width);
}

Vec2 GlobalMap::pinPlace(const LevelMarker& marker) { return marker.getAvatarPos() + pinPose(marker).offset; }

// Puts the pin in place at once, with no walk. A walk still running would move it away again, so
// updateMarkerPos stops that first.
void GlobalMap::placePlayerMarker(const LevelMarker& marker) {
    if (!view.playerMarker) return;
    const arrival::PinPose pose = pinPose(marker);
    view.playerMarker->setPosition(marker.getAvatarPos() + pose.offset);
    view.playerMarker->setRotation(pose.rotation);
}

void GlobalMap::setPlayerMarketPosition(Vec2 position) {
    // At a marker's avatar place; the pin stands beside it as it will at the highest marker, where it walks next.
    const LevelMarker* highest = highestMarker();
    if (!view.playerMarker) return;
    const arrival::PinPose pose = highest ? pinPose(*highest) : arrival::PinPose();
    view.playerMarker->setPosition(position + pose.offset);
    view.playerMarker->setRotation(pose.rotation);
}

// Gathers what may hide the marker, the pin or a level number, and lets arrival::focus turn it
// into the height to scroll to. The result goes straight into scrollToTargetY.
float GlobalMap::arrivalFocus(const LevelMarker& marker) const {
    // The HUD and the top bar are not part of the map, so their world boxes have to be converted
    // before they can be compared with anything in the scroll view.
    const Affine toView = view.scroll->getWorldToNodeTransform();
    std::vector<Rect> buttons;
    if (view.localHud) addButtonBoxes(*view.localHud, toView, buttons);
    std::vector<Rect> covers;
    if (topBar && topBar->isVisibleInTree()) covers.push_back(toView.apply(drawnBox(*topBar)));
    std::vector<Rect> numbers;
    for (const LevelMarker* other : LocationsController::getInstance()->getMarkers(marker.getPrefix())) {
        // The marker's own number is included, since nothing here leaves it out; blockers add
        // none.
        if (!other->isBlocker()) numbers.push_back(other->getNumberBox());
    }
    const arrival::PinPose pose = pinPose(marker);
    const Vec2 pin = marker.getAvatarPos() + pose.offset;
    // Marker and pin are handled as one rectangle: a footprint from 100 to 200 high and a pin from
    // 180 to 320 give 100 to 320.
    const Rect open = unite(marker.getFootprint(), arrival::pinBox(pin, pose.rotation));
    const arrival::View seen{.height = view.scroll->getContentSize().height,
                             .innerHeight = view.scroll->getInnerContainerSize().height,
                             .buttons = buttons,
                             .covers = covers};
    return arrival::focus(marker.getAvatarPos().y, open, numbers, seen);
}

// Brings the highest marker into view, then the pin to it. With animate the pin walks, except at
// the free paywall, where it is placed at once and the paywall sequence starts. Without animate it
// is placed and nothing opens.
void GlobalMap::updateMarkerPos(bool animate) {
    const LevelMarker* marker = highestMarker();
    if (!marker || !view.playerMarker) return;
    const arrival::PinPose pose = pinPose(*marker);
    const Vec2 target = marker->getAvatarPos() + pose.offset;
    view.scroll->scrollToTargetY(arrivalFocus(*marker));
    // Also when the view was there already: the locations may be new.
    scrollEvent();

    // The tag covers the whole sequence, so an interrupted walk also loses its final call and
    // cannot open a level after the pin has been sent elsewhere.
    view.playerMarker->stopActionByTag(kWalkTag);
    const bool freePaywall = marker->getLevel() == ContentController::getInstance()->paywallContent.frid;
    if (animate && !freePaywall) return walkPlayerMarker(target, pose.rotation);
    placePlayerMarker(*marker);
    if (animate) startFreePaywallSequence(marker->getLevel());
}

void GlobalMap::walkPlayerMarker(Vec2 target, float lean) {
    Action* walk = act::spawn(act::moveTo(kWalkSeconds, target), act::rotateTo(kWalkSeconds, lean));
    // A short way is still walked, to correct place and lean, but silently and without opening the
    // level. From (100, 200) to (103, 204) the distance is 5, which still counts as short.
    if (view.playerMarker->getPosition().distance(target) <= kLeastWalk) {
        view.playerMarker->runAction(walk, kWalkTag);
        return checkMarkerComics(false);
    }
    AudioData::playSnd("MapMarkerMovement");
    // A pending chapter opens the level itself when it ends.
    const bool openLevel = ComicsController::getInstance()->getEnterComics() < 0;
    // openLevel is settled when the walk starts and kept in the call, so a change in the pending
    // chapter during the half second has no effect.
    view.playerMarker->runAction(act::sequence(walk, act::call([this, openLevel] { checkMarkerComics(openLevel); })),
                                 kWalkTag);
}

// True while the highest marker has a comic that its saved record does not yet list as shown.
bool GlobalMap::checkShowComics() const {
    const LevelMarker* marker = highestMarker();
    return marker && marker->comics > 0 && !recordOf(*marker)->comics_show;
}

// An unseen comic goes first and leads to the level when it ends, even if openLevel is false.
// Without one, openLevel decides. While the entry popup is open neither happens, and the comic
// stays unseen for a later call.
void GlobalMap::checkMarkerComics(bool openLevel) {
    const LevelMarker* marker = highestMarker();
    if (entryPopupOpened || !marker) return;
    if (checkShowComics()) {
        // Recorded before playback, so another check made while the comic runs does not start it
        // again.
        recordOf(*marker)->setComicsShow(true);
        // Keeps the level number rather than the marker; levelTouchEvent looks the marker up again
        // when the comic ends.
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

// Each chapter plays once, under its own stored key. Either way onClosePayWallComics runs, so the
// level update is sent whether the comic plays or was seen before.
void GlobalMap::showPayWallComics(int chapter, int level) {
    const std::string key = format(PlayerData::KEY_PAYWALL_COMICS_FORMAT, chapter);
    if (PlayerData::getBoolParam(key, false)) return onClosePayWallComics(level);
    PlayerData::storeBoolParam(key, true);
    // The callback holds the level alone and needs no map object, as onClosePayWallComics is
    // static.
    playComics(chapter, [level] { onClosePayWallComics(level); });
}

void GlobalMap::onClosePayWallComics(int level) { events().dispatch(EVENT_UPDATE_LEVEL, level); }

void GlobalMap::startFreePaywallSequence(int level) {
    UserProfileSave* profile = UserProfileSave::getInstance();
    // The flag is kept in the profile, so the paywall opens by itself once and not at each visit
    // to the map.
    if (profile->has_shown_paywall) return;
    levelTouchEvent(nullptr, level);
    profile->setHasShownPaywall(true);
}

// Shared by taps, finished walks, comics and the random level choices, which pass no sender. An
// unlocked ordinary level opens its popup. A blocker opens the paywall only while it is the
// highest marker and not passed; otherwise it does nothing.
void GlobalMap::levelTouchEvent(Node* /*sender*/, int level) {
    const LevelMarker* highest = highestMarker();
    if (WindowStartLevel::isLevelStarted()) return;
    // Played before the lock check, so a locked level clicks too.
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
    // The marker's progress is refreshed before updateMarkerPos runs, so that the pin is not sent
    // off on old data.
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
    // The upper bound is the last index: three levels give 0 to 2. An empty list has to be turned
    // away first, as it would give 0 to -1.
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
    // The old icons go before any check, so they also disappear when the quest ends, is hidden or
    // another map opens.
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

// Can be called again at any time: the markers are rebuilt from the current friends list. With an
// empty list the existing ones stay, and on other maps than the main one they are removed.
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
        // One friend per level, the first whose progress is loaded. Friends at levels 12, 12 and
        // 15 give two markers. The check comes after the one above, so a friend still loading does
        // not take the place.
        if (!takenLevels.insert(rival->level).second) continue;
        Node* node = loadLayout("res/Friend_marker");
        // All friends share this layout, so if it fails for one there is no point in trying the
        // rest.
        if (!node) return;
        node->setName("friend_marker");
        node->setPosition(marker->getFriendAvatarPos());
        social->loadAvatar(node->require("avatar"), rival->pictureUrl);
        view.scroll->addChild(node, kFriendZ);
        view.friendMarkers.emplace_back(node);
    }
}

// The invite button is hidden in every state. While connecting, the rest is left as it was; after
// that the inbox button follows the connection, and avatars are loaded only when connected.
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
