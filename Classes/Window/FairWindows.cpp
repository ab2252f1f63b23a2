#include "Window/FairWindows.h"

#include "Window/WindowController.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "game/ResourceNode.h"
#include "game/base/GameResource.h"
#include "map/GlobalMap.h"
#include "map/Timelines.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr auto kNoTime = "00:00:00";
constexpr int kPrizeSlots = 4;
constexpr int kFireworks = 3;
constexpr Vec2 kOtherCounter{384, 0};

// The prize flight: each prize a tenth of a second after the one before.
constexpr float kPrizeStagger = 0.1f;
constexpr float kStartScale = 0.1f;
constexpr float kGrownScale = 2;
constexpr float kGrowSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.35f;
constexpr float kRestSeconds = 0.3f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kArrivedScale = 0.3f;
constexpr float kFadeOutSeconds = 0.1f;
constexpr float kSlotFadeSeconds = 0.35f;
constexpr float kFlightEndSeconds = 1.7f;

const std::string& currentMap() { return GameController::getInstance()->mapPrefix; }

}  // namespace

WindowFair::WindowFair(std::string id, bool showAtOnce) : Window(std::move(id), showAtOnce) { loopsTimeline = false; }

void WindowFair::onShow() {
    const auto* handle = getUserData().get<EventsController::FairHandle>();
    content = handle ? handle->part : nullptr;
    if (!fair()) return;
    fairName = fair()->getMapPrefix();
    if (timeline) timeline->play(fairName, false);
}

std::string WindowFair::fairText(const char* keyFormat) const {
    return LocalizationData::getLocStr(format(keyFormat, fairName.c_str()));
}

WindowFairInfo::WindowFairInfo(bool showAtOnce) : WindowFair("fair_info_popup", showAtOnce) {
    setLayout("res/popups/FairInfoWnd");
    onButton("play", [this] { play(); });
    schedule("fair_info_timer", {.interval = 1}, [this](float) { updateTimer(); });
}

void WindowFairInfo::build() {
    // Until the player has seen a fair through, the first one is not to be waved away.
    if (Node* close = panel->findNode("Button_closePopUp")) {
        close->setVisible(EventsController::getInstance()->GetCountPassedFairs() > 0);
    }
    panel->require<ui::Text>("Panel_holder/timer_frame/lbl_timer")->setString(kNoTime);
}

void WindowFairInfo::onShow() {
    switchMap = false;
    WindowFair::onShow();
    if (fair()) EventsController::getInstance()->OnStartNewFairWindowShowed(fairName);
}

void WindowFairInfo::update() {
    updateTimer();
    if (!fair()) return;
    panel->require<ui::Text>("lbl_fair_event_title")->setString(fairText("fair_event_title_%s"));
    panel->require<ui::Text>("Panel_holder/lbl_fair_event_info")->setString(fairText("fair_event_info_%s"));
}

void WindowFairInfo::updateTimer() {
    if (!panel) return;
    auto* timer = panel->require<ui::Text>("Panel_holder/timer_frame/lbl_timer");
    if (!fair()) {
        timer->setString(kNoTime);
        return;
    }
    std::string text;
    const int64_t left = fair()->GetTimeLeftToComplete(cServerSettings::GetInstance()->GetServerTime());
    if (cServerSettings::CalcHMSFromTimestamp(left, text)) timer->setString(text);
}

void WindowFairInfo::play() {
    if (fair()) fairName = fair()->getMapPrefix();
    animationHide();
    AudioData::playSnd("ButtonClick");
    const bool mapShown = GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning();
    if (!fairName.empty() && mapShown) switchMap = true;
}

void WindowFairInfo::onClose() {
    unschedule("fair_info_timer");
    EventsController::getInstance()->OnStartNewFairWindowShowed(fairName);
    forgetFair();
}

void WindowFairInfo::onClosed() {
    if (switchMap && GameController::isSceneReady(SCENE_TYPE::MAP)) {
        GlobalMap::getMapInstance()->activateMap(fairName, ENTER_TASKS_ALL);
    } else {
        resumeMapEntry();
    }
}

WindowFairReward::WindowFairReward(bool showAtOnce) : WindowFair("event_reward_popup", showAtOnce) {
    setLayout("res/popups/FairPrizeWnd");
    onButton("claim", [this] {
        animationHide();
        AudioData::playSnd("ButtonClick");
    });
}

void WindowFairReward::onShow() {
    for (const char* name : {"effect", "golden_chest_open"}) panel->require(name)->setVisible(false);
    for (int i = 1; i <= kFireworks; ++i) panel->require(format("salut_%i", i))->setVisible(false);
    WindowFair::onShow();
    // Decided once: a redraw on the way, such as a change of the social session, does not start over.
    canReward = fair() && fair()->CanReward();
    opening = true;
    enableButtons(false);
}

void WindowFairReward::enableButtons(bool enabled) {
    for (const char* name : {"Panel_holder/Button_claim", "Button_closePopUp"}) {
        if (auto* button = panel->findNode<ui::Button>(name)) button->setEnabled(enabled);
    }
}

void WindowFairReward::update() {
    Node* chest = panel->require("golden_chest_open");
    if (!fair()) {
        for (int i = 0; i < kPrizeSlots; ++i) chest->require(format("resource_%i", i))->setVisible(false);
        return;
    }
    auto* claim = panel->require<ui::Button>("Panel_holder/Button_claim");
    claim->setTitleText(LocalizationData::getLocStr(fair()->CanReward() ? "event_reward_get" : "event_reward_btn"));
    const auto& prizes = fair()->getRewards().items;
    for (int i = 0; i < kPrizeSlots; ++i) {
        Node* slot = chest->require(format("resource_%i", i));
        Node* icon = slot->require("res");
        const bool hasPrize = i < static_cast<int>(prizes.size());
        icon->setVisible(hasPrize);
        if (!hasPrize) continue;
        playTimeline(icon, "res/popups/ResourceStarterPack", prizes[i]->getWord());
        icon->require<ui::Text>("count")->setString(
            ResourceNode::countText(prizes[i]->getGameResourceType(), static_cast<unsigned>(prizes[i]->getCount())));
    }
}

void WindowFairReward::onShowAnimationEnd() {
    WindowFair::onShowAnimationEnd();
    Node* chest = panel->require("golden_chest_open");
    chest->setVisible(true);
    playTimeline(chest, "res/popups/effects/fair_chest_anim", "start", [this] { onChestOpen(); });
}

void WindowFairReward::onChestOpen() {
    opening = false;
    enableButtons(true);
    for (int i = 1; i <= kFireworks; ++i) {
        Node* fireworks = panel->require(format("salut_%i", i));
        fireworks->setVisible(true);
        loopTimeline(fireworks, "res/popups/effects/fair_comlete_effect", "animation0");
    }
}

bool WindowFairReward::animationHide() {
    if (opening) return false;
    if (std::exchange(canReward, false)) {
        flyPrizes();
        return true;
    }
    return !busy && Window::animationHide();
}

void WindowFairReward::flyPrizes() {
    if (busy) return;
    busy = true;
    for (int i = 1; i <= kFireworks; ++i) {
        Node* fireworks = panel->require(format("salut_%i", i));
        fireworks->stopAllActions();
        fireworks->setVisible(false);
    }
    Node* effect = panel->require("effect");
    effect->setVisible(true);
    playTimeline(effect, "res/popups/effects/complete_effect", "complete_effect");

    static const EventItems kNone;
    const auto& prizes = (fair() ? fair()->getRewards() : kNone).items;
    const int flown = std::min(static_cast<int>(prizes.size()), kPrizeSlots);
    Node* chest = panel->require("golden_chest_open");
    for (int i = 0; i < flown; ++i) {
        const Item& prize = *prizes[i];
        const GameResourceType type = prize.getGameResourceType();
        Node* slot = chest->require(format("resource_%i", i));
        Node* from = slot->require("res");
        ResourceNode* flying = ResourceNode::create(type, static_cast<unsigned>(prize.getCount()));
        flying->setPosition(panel->convertToNodeSpace(from->convertToWorldSpace({})));
        flying->setVisible(false);
        flying->setOpacity(0);
        flying->setScale(kStartScale);
        panel->addChild(flying);
        const float delay = kPrizeStagger * static_cast<float>(i + 1);
        flying->runAction(act::sequence(
            act::delay(delay), act::show(),
            act::spawn(act::scaleTo(kGrowSeconds, kGrownScale), act::fadeIn(kFadeInSeconds)), act::delay(kRestSeconds),
            act::spawn(act::moveTo(kFlightSeconds, counterPosition(type)), act::scaleTo(kFlightSeconds, kArrivedScale)),
            act::fadeOut(kFadeOutSeconds), act::removeSelf()));
        slot->runAction(act::sequence(act::delay(delay), act::fadeOut(kSlotFadeSeconds)));
    }
    AudioData::playSnd("Award");
    const float total = kPrizeStagger * static_cast<float>(flown + 1) + kFlightEndSeconds;
    panel->runAction(act::sequence(act::delay(total), act::call([this] {
                                       busy = false;
                                       Window::animationHide();
                                   })));
}

Vec2 WindowFairReward::counterPosition(GameResourceType type) const {
    const BaseGameScene* scene = GameController::getCurrentLayer();
    Node* top = scene ? scene->topBar.get() : nullptr;
    if (!ENGINE_CHECK(top)) return panel->convertToNodeSpace({WindowController::getVisibleSize().width / 2, 0});
    Node* counter = nullptr;
    if (type == GameResourceType::Coins) counter = top->findNode("Button_addGold/gold");
    if (type == GameResourceType::Pearls) counter = top->findNode("Button_addPearls/gold");
    const Vec2 world = counter ? counter->convertToWorldSpace(counter->getContentSize().center())
                               : top->convertToWorldSpace(kOtherCounter);
    return panel->convertToNodeSpace(world);
}

void WindowFairReward::onClose() {
    busy = false;
    EventsController::getInstance()->OnRewardFairWindowShowed(fairName);
}

void WindowFairReward::onClosed() {
    resumeMapEntry(ENTER_TASKS_SKIP_EVENT_WINDOWS);
    forgetFair();
}

WindowFairCompleteTime::WindowFairCompleteTime(bool showAtOnce) : WindowFair("fair_complete_time_popup", showAtOnce) {
    setLayout("res/popups/FairCompleteTimeWnd");
    onButton("play", [this] { dismiss(); });
}

void WindowFairCompleteTime::onShow() {
    WindowFair::onShow();
    if (!fair()) return;
    fair()->endWindowDue = false;
    fair()->endWindowShown = true;
}

void WindowFairCompleteTime::update() {
    if (!fair()) return;
    panel->require<ui::Text>("lbl_fair_complete_time_title")->setString(fairText("fair_complete_time_title_%s"));
    panel->require<ui::Text>("Panel_holder/lbl_fair_complete_time_info")
        ->setString(fairText("fair_complete_time_info_%s"));
}

void WindowFairCompleteTime::onClose() {
    fromFairMap = !currentMap().empty();
    if (fair()) EventsController::getInstance()->OnEndTimerFairWindowShowed(fairName, currentMap().empty());
    forgetFair();
}

void WindowFairCompleteTime::onClosed() {
    if (fromFairMap && GameController::isSceneReady(SCENE_TYPE::MAP)) {
        GlobalMap::getMapInstance()->activateMap("", ENTER_TASKS_ALL);
    } else {
        resumeMapEntry();
    }
}
