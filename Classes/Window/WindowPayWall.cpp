/*
 * Offers to open a blocker on the map for a price, and shows the state of the wait, the friends'
 * help or the hard levels. The terms are looked up by the level of the marker in the user data
 * whenever they are needed, so update(), buyUnlock() and onClose() depend on that marker. A
 * countdown event refreshes the dials and closes the popup when time is up. A purchase sets
 * bought, which bars a second one and tells onClose() that a comic may follow.
 */
#include "Window/WindowPayWall.h"

#include "Window/Price.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/GlobalMap.h"
#include "map/LevelMarker.h"
#include "map/MapEvents.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr int kHelpPlaces = 3;
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;
constexpr int kDaysShown = 60;

}  // namespace

WindowPayWall::WindowPayWall(bool showAtOnce) : Window("paywall_pop", showAtOnce) {
    setLayout("res/popups/PayWallWnd");
    loopsTimeline = false;
    onButton("buyUnlock", [this] { buyUnlock(); });
    onButton("buyUnlockFree", [this] { buyUnlock(); });
    onButton("showLevel", [this] { showLevel(); });
    onButton("askFriendsUnlock",
             [] { SocialManager::getInstance()->isLoggedIn() ? askFriends(MSG_ASK_UNLOCK_PAYWALL) : FBconnect(); });
}

const LevelMarker* WindowPayWall::marker() const { return getUserData().get<LevelMarker>(); }

// Falls back to level 0 without a marker, so offer() can still be asked.
int WindowPayWall::level() const { return marker() ? marker()->getLevel() : 0; }

PaywallParam WindowPayWall::offer() const {
    const PaywallParam* found = ContentController::getInstance()->getPaywallParam(level());
    return found ? *found : PaywallParam{};
}

void WindowPayWall::onShow() {
    showCountdown(marker() ? marker()->getSecondsLeft() : 0);
    // The first showCountdown() fills the dials until an event arrives. An event without a value
    // counts as 0 seconds and closes the popup, just as a finished wait does.
    countdownListener = events().listen(EVENT_PAYWALL_COUNTDOWN, [this](const Event& event) {
        const int seconds = event.valueOr(0);
        showCountdown(seconds);
        if (seconds < 1) animationHide();
    });
}

void WindowPayWall::update() {
    const PaywallParam terms = offer();
    const PaywallType type = terms.getPaywallType();
    // The type's own text names the clip, so the timeline needs one for each type in the content
    // besides the clip for none.
    timeline->play(type == PaywallType::None ? "none" : terms.type, true);

    Node* content = panel->require("Panel_2");
    if (type == PaywallType::Friends) showFriends(*content->require("friends"));
    if (type == PaywallType::HardLevels) showHardLevels(*content->require("hard_levels"));

    // The two buttons exclude each other: an empty price shows the free one, any other price the
    // paid one.
    content->require("Button_buyUnlockFree")->setVisible(terms.price.empty());
    Node* buy = content->require("Button_buyUnlock");
    buy->setVisible(!terms.price.empty());
    buy->require<ui::Text>("label_price")->setString(std::to_string(Price::ofOffer(terms.price).amount));
}

void WindowPayWall::showFriends(Node& places) const {
    SocialManager* social = SocialManager::getInstance();
    int place = 0;
    for (const std::string& id : PlayerData::getInstance()->checkUsedUnlock(level())) {
        // Grown before use, so the first helper fills friend_ico_1.
        Node* portrait = places.require(format("friend_ico_%i", ++place));
        // A helper who is not found among the friends gets no portrait but still gets the tick.
        if (const RivalData* helper = social->getFriendDataByID(id)) social->loadAvatar(portrait, helper->pictureUrl);
        Node* tick = portrait->require("done");
        tick->setVisible(true);
        // Draws the tick above siblings that have the default order of 0.
        tick->setLocalZOrder(1);
    }
}

void WindowPayWall::showHardLevels(Node& places) const {
    const std::vector<std::string>& won = PlayerData::getInstance()->getLevel(level())->complete_hard_levels;
    for (int i = 0; i < kHelpPlaces; ++i) {
        // Places are filled from the front: with two levels won, the first two show a name and a
        // tick and the third is blank. Wins beyond the third are not shown.
        const bool isWon = i < std::ssize(won);
        Node* place = places.require(format("hard_level_%i", i + 1));
        place->require<ui::Text>("lbl_info")->setString(isWon ? won[i] : "");
        place->require("done")->setVisible(isWon);
    }
}

void WindowPayWall::showCountdown(int seconds) {
    // Splits the wait into whole units and drops the seconds: 93784 seconds give 1 day, 2 hours
    // and 3 minutes, shown as 01, 02 and 03. The day dial starts again from 00 at 60 days.
    const std::pair<const char*, int> dials[] = {{"number_days", seconds / kDay % kDaysShown},
                                                 {"number_hours", seconds % kDay / kHour},
                                                 {"number_minutes", seconds % kHour / kMinute}};
    for (const auto& [name, value] : dials) {
        panel->require(name)->require<ui::Text>("counter")->setString(format("%02d", value));
    }
}

void WindowPayWall::buyUnlock() {
    dismiss();
    // The popup has been dismissed by now, whatever these checks decide. They keep a passed
    // blocker, or one already bought here, from being paid for again.
    if (!marker() || !marker()->isBlocker() || marker()->isPassed() || bought) return;
    const PaywallParam terms = offer();
    const Price price = Price::ofOffer(terms.price);
    if (!price.isAffordable()) return Price::openBankFor("Unlock_Episode");

    bought = true;
    price.pay();
    // With a chapter to play, the map learns of the open way after it.
    const bool refreshMarker = terms.cs <= 0;
    // The unlock is stored as an ordinary result for the blocker's level, with a score of 1 and
    // one star.
    PlayerData::getInstance()->storeLevelResult(level(), GameController::getInstance()->mapPrefix,
                                                {.score = 1, .stars = 1}, refreshMarker, true);
    SocialManager::getInstance()->logEventWithMapParam(
        "Content_Lock_Coins",
        {{"level", PlayerInventory::GetLevelNameForAnalytics(level())}, {"price", std::to_string(price.amount)}},
        "all");
    price.logSpent("unlock_paywall");
    price.logPurchase(GameResourceType::PaywallUnlock);
}

void WindowPayWall::showLevel() {
    events().dispatch(EVENT_SHOW_HARD_LEVEL);
    dismiss();
}

void WindowPayWall::onShowAnimationEnd() {
    Window::onShowAnimationEnd();
    TutorialManager* tutorials = TutorialManager::getInstance();
    if (tutorials->getTutorFlagTmp(TutorialManager::TUTOR_PAYWALL)) return;

    // Without an offer to pay there is no unlock to point at, and the pointer waits for a blocker that has one.
    const Node* unlock = panel->require("Panel_2/Button_buyUnlock");
    if (!unlock->isVisibleInTree()) return;
    // The highlight is given the panel, so the button's world position is turned into the panel's
    // own space.
    const Vec2 button = panel->convertToNodeSpace(unlock->getWorldPosition());
    // The pointer may outlive the popup, hence the weak pointer. A tap runs the same handler as
    // the button itself, and the sound plays only if that call succeeds.
    TutorialController::getInstance()->showHighlight(panel, button, [self = WeakPtr<WindowPayWall>(this)] {
        if (self && self->callFunction("buyUnlock")) AudioData::playSnd("Choose_Boost_Before_Level");
    });
    // Set once the pointer is up, not when the player taps it, so it is not shown again after
    // being ignored.
    tutorials->setTutorFlagTmp(TutorialManager::TUTOR_PAYWALL, true);
    PlayerData::getInstance()->storeTutorial(true);
}

void WindowPayWall::onClose() {
    // Stops further countdown events from reaching a popup that is on its way out.
    countdownListener.reset();
    const int chapter = offer().cs;
    if (bought && chapter > 0 && GameController::isSceneReady(SCENE_TYPE::MAP)) {
        GlobalMap::getMapInstance()->showPayWallComics(chapter, level());
    }
}
