/*
 * Shows the five days of the bonus calendar and hands out today's reward before the popup leaves.
 * The button and animationHide both lead to getDailyBonusReward, which starts the flight; the
 * flight's end calls applyDailyBonusReward, which logs, credits, stores the day and hides the
 * popup. The taking flag spans that whole path, so a reward under way cannot be started again.
 */
#include "Window/WindowDailyBonus.h"

#include "Window/RewardFlight.h"
#include "Window/WindowController.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "game/ResourceNode.h"
#include "map/GlobalMap.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr int kDays = 5;
constexpr auto kReason = "daily_bonus";
constexpr float kStartScale = 0.1f;  ///< of the flight

int bonusDay() { return PlayerData::getInstance()->getCurDailyBonusDay(); }

/// The types that the calendar may give; the others credit nothing.
bool isCredited(GameResourceType type) {
    using enum GameResourceType;
    // The first test is a range over the enum's order, so a type placed between Coins and
    // BoosterBomb is credited without being named here.
    return (type >= Coins && type <= BoosterBomb) || type == BoosterThirdBall || type == BoosterAim;
}

/// A day without a gift shows none, rather than the icon's stand-in.
void showReward(Node* place, const GameResource& reward) {
    // update may run many times, and without this the icons would pile up.
    place->removeAllChildren();
    if (reward.type != GameResourceType::Nothing) place->addChild(ResourceNode::create(reward.type, reward.count));
}

}  // namespace

GameResource WindowDailyBonus::getReward(int day) {
    const auto& days = GameData::getInstance()->dailyBonus;
    const auto found = days.find(day);
    return found == days.end() ? GameResource::NONE : found->second;
}

void WindowDailyBonus::credit(const GameResource& reward) {
    using enum GameResourceType;
    const auto count = static_cast<int>(reward.count);
    if (reward.type == Lives) {
        // The lives are the gift; the inventory keeps them within their bound.
        PlayerInventory::addRes(InventoryResourceType::Lives, count, false, false);
        // Lives leave here, so no resource event is logged for them.
        return;
    }
    // Types from PaywallUnlock to RecommendedBooster, both included, do not belong in the calendar
    // and fail the check. Other types that isCredited leaves out are passed over quietly on the
    // next line.
    if (!ENGINE_CHECK(reward.type < PaywallUnlock || reward.type > RecommendedBooster)) return;
    if (!isCredited(reward.type)) return;
    PlayerInventory::addRes(GameResource::GetInventoryType(reward.type), count, false, false);
    reward.logEvent(kReason);
}

WindowDailyBonus::WindowDailyBonus(bool showAtOnce) : Window("daily_bonus_pop", showAtOnce) {
    setLayout("res/popups/DailyBonusWnd");
    onButton("getDailyBonusReward", [this] { getDailyBonusReward(); });
}

// On a short screen the calendar rests small enough to leave the top bar's counters, where the reward flies, in view.
void WindowDailyBonus::build() {
    constexpr float kFrameHeight = 880;
    keepTopBarInSight(kFrameHeight);
    panel->setScale(getTargetScale());
}

void WindowDailyBonus::update() {
    Node* main = panel->require("Panel_main");
    // Enables each direct child with this name, not just the first one found, and so undoes the
    // disabling done when a reward was taken.
    for (Node* child : main->getChildren()) {
        if (auto* button = dynamic_cast<ui::Button*>(child);
            button && button->getName() == "Button_getDailyBonusReward") {
            button->setEnabled(true);
        }
    }

    const int today = bonusDay();
    Node* days = main->require("panel_days");
    // With today at 3, days 1 and 2 are grey, day 3 is green and marked as today, and day 4 is
    // marked as tomorrow.
    for (int day = 1; day <= kDays; ++day) {
        days->require<ui::Text>(format("day_text_%i", day))
            ->setString(LocalizationData::getLocStr(format("day_%i", day)));
        const GameResource reward = getReward(day);
        showReward(days->require(format("res_node_%i", day)), reward);
        days->require(format("day_gray_%i", day))->setVisible(day < today);
        days->require(format("day_green_%i", day))->setVisible(day == today);

        auto* todayText = days->require<ui::Text>(format("day_text_today_%i", day));
        todayText->setVisible(day == today);
        todayText->setString(LocalizationData::getLocStr("today"));
        auto* tomorrowText = days->require<ui::Text>(format("day_text_tomorrow_%i", day));
        // The cycle wraps: on day 5 there is no day 6 to mark, so day 1 carries the label,
        // although it is also grey as a past day.
        tomorrowText->setVisible(day == today + 1 || (today == kDays && day == 1));
        tomorrowText->setString(LocalizationData::getLocStr("tomorrow"));
    }

    if (Node* result = main->findNode("res_node_result")) showReward(result, getReward(today));
}

// While the bonus is unclaimed, a request to hide starts the taking instead and returns true,
// though the popup stays up until the flight ends. Requests during the flight return false.
bool WindowDailyBonus::animationHide() {
    if (taking) return false;
    if (PlayerData::getInstance()->isDailyBonusActive()) {
        getDailyBonusReward();
        return true;
    }
    return Window::animationHide();
}

void WindowDailyBonus::getDailyBonusReward() {
    if (taking) return;
    // Set before anything else, so a second tap or a back key during the flight has no effect.
    // Only applyDailyBonusReward clears it.
    taking = true;
    for (const char* name : {"Button_closePopUp", "Button_getDailyBonusReward"}) {
        if (auto* button = panel->findNode<ui::Button>(name)) button->setEnabled(false);
    }

    Node* result = panel->findNode("res_node_result");
    // Without a place to fly from, the reward is credited at once.
    if (!result) return applyDailyBonusReward();
    flyReward(getReward(bonusDay()), result);
}

void WindowDailyBonus::flyReward(const GameResource& reward, Node* from) {
    AudioData::playSnd("Award");
    ResourceNode* flying = ResourceNode::create(reward.type, reward.count);
    flying->setName("res_node_flight");
    from->setVisible(false);  // the gift leaves the popup
    // The flying icon is a child of the panel, so the start point goes from the gift's own space
    // through world space into the panel's.
    flying->setPosition(panel->convertToNodeSpace(from->convertToWorldSpace({})));
    flying->setOpacity(0);
    flying->setScale(kStartScale);
    panel->addChild(flying);

    // The reward is credited in the callback at the end of the flight, not when it starts.
    flying->runAction(RewardFlight::toCounter(RewardFlight::counterPosition(reward.type, panel),
                                              [this] { applyDailyBonusReward(); }));
}

void WindowDailyBonus::applyDailyBonusReward() {
    // The reward is read before storeDailyBonus, which changes the stored state of the daily bonus
    // that this lookup depends on.
    const GameResource reward = getReward(bonusDay());
    SocialManager::getInstance()->logEventWithMapParam("Daily_reward",
                                                       {{"max_level", PlayerInventory::getActualMaxLevel()},
                                                        {"reward", GameResource::GetStringName(reward.type)},
                                                        {"count", std::to_string(reward.count)}},
                                                       "all");
    credit(reward);
    PlayerData::getInstance()->storeDailyBonus(true, false);
    taking = false;
    // Calls the base version directly, because the override would ask about an unclaimed bonus
    // again instead of simply hiding.
    Window::animationHide();
}
