#include "Window/FairWindows.h"

#include "Window/PrizeFlight.h"
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "map/GlobalMap.h"
#include "map/Timelines.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr auto kNoTime = "00:00:00";
constexpr int kPrizeSlots = 4;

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
    WindowFair::onShow();
    // Decided once: a redraw on the way, such as a change of the social session, does not start over.
    chest.close(*panel, *panel->require("golden_chest_open"), fair() && fair()->CanReward());
}

void WindowFairReward::update() {
    if (!fair()) {
        showPrizes(*panel->require("golden_chest_open"), {}, kPrizeSlots);
        return;
    }
    auto* claim = panel->require<ui::Button>("Panel_holder/Button_claim");
    claim->setTitleText(LocalizationData::getLocStr(fair()->CanReward() ? "event_reward_get" : "event_reward_btn"));
    showPrizes(*panel->require("golden_chest_open"), fair()->getRewards(), kPrizeSlots);
}

void WindowFairReward::onShowAnimationEnd() {
    WindowFair::onShowAnimationEnd();
    Node* open = panel->require("golden_chest_open");
    open->setVisible(true);
    playTimeline(open, "res/popups/effects/fair_chest_anim", "start", [this] { chest.opened(*panel); });
}

bool WindowFairReward::animationHide() {
    static const EventItems kNone;
    return chest.requestHide(*panel, *panel->require("golden_chest_open"), fair() ? fair()->getRewards() : kNone,
                             kPrizeSlots, [this] { return Window::animationHide(); });
}

void WindowFairReward::onClose() {
    chest.stop();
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
