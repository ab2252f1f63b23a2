/*
 * Shows the current daily quest, the wait for the next one, and an information popup. The first
 * two share a base that listens to the quest controller's countdown, writes the time left into a
 * label and hides the popup when time runs out. Quest data is read from the controller on every
 * update rather than kept, and a missing quest is an expected state that the drawing code must
 * handle.
 */
#include "Window/WindowDailyQuest.h"

#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "map/MapEvents.h"
#include "quests/DailyQuestController.h"

using namespace engine;

namespace {

constexpr auto kRewardIcons = "res/daily_quest/DailyQuestReward";
constexpr auto kItemPrefix = "daily_quest_item_";

DailyQuestController& controller() { return *DailyQuestController::getInstance(); }

}  // namespace

DailyQuestCountdownWindow::DailyQuestCountdownWindow(std::string id, bool showAtOnce, std::string timerPath)
    : Window(std::move(id), showAtOnce), timerPath(std::move(timerPath)) {
    // Counts can arrive from construction on, before there is a panel to write to; onTimerUpdate
    // drops those. An event without a count is ignored.
    countdown = events().listen(DailyQuestController::EVENT_COUNTDOWN, [this](const Event& event) {
        if (const int64_t* left = event.get<const int64_t>()) onTimerUpdate(*left);
    });
}

// The controller's last count, so that the first second does not show an empty text.
void DailyQuestCountdownWindow::onShow() { showTime(controller().getSecondsLeft()); }

// The path is given by the derived popup, since the label sits elsewhere in each layout. A layout
// without it shows no time.
void DailyQuestCountdownWindow::showTime(int64_t secondsLeft) {
    if (auto* timer = panel->findNode<ui::Text>(timerPath)) timer->setString(dailyQuestCountdown(secondsLeft));
}

void DailyQuestCountdownWindow::onTimerUpdate(int64_t secondsLeft) {
    if (!isShown()) return;
    showTime(secondsLeft);
    // Further counts at or below zero do no harm, as animationHide returns false once the popup is
    // leaving.
    if (secondsLeft <= 0) animationHide();
}

// Gives the name of the animation to play in kRewardIcons. An empty string means that the type has
// no icon, and callers must test for it before playing.
std::string WindowDailyQuest::getLayerName(GameResourceType type) {
    using enum GameResourceType;
    switch (type) {
        case Coins: return "coin";
        case Pearls: return "pearl";
        case BonusOctopus: return "bonus_octopus";
        case BonusFireball: return "bonus_fireball";
        case BonusRecolor: return "bonus_recolor";
        case BoosterPiranha: return "booster_piranha";
        case BoosterTornado: return "booster_tornado";
        case BoosterBalls: return "booster_balls";
        case BoosterBomb: return "booster_bomb";
        case BoosterThirdBall: return "booster_thirdball";
        case BoosterAim: return "booster_aim";
        default: return "";
    }
}

// Only the first of the quest's rewards is shown. If the quest, its prototype or one of the two
// nodes is missing, the slot is left as it was.
void WindowDailyQuest::showFirstReward(Node& slot) {
    const DailyQuest* quest = controller().getCurrentQuest();
    Node* icon = slot.findNode("res_node");
    auto* counter = slot.findNode<ui::Text>("lbl_counter");
    if (!quest || !quest->proto || !icon || !counter) return;

    // Hidden first, so that an empty reward list leaves neither an icon nor a number from an
    // earlier update.
    icon->setVisible(false);
    const std::vector<GameResource>& rewards = quest->proto->rewards.items;
    if (rewards.empty()) return counter->setString("");
    counter->setString(format("%i", static_cast<int>(rewards.front().count)));
    icon->setVisible(true);
    // Ends what an earlier update started on this icon before a new animation is run on it.
    icon->stopAllActions();
    // A type outside the table has no icon to play.
    if (const std::string name = getLayerName(rewards.front().type); !name.empty()) {
        Timeline::runOn(icon, kRewardIcons)->play(name, false);
    }
}

WindowDailyQuest::WindowDailyQuest(bool showAtOnce)
    : DailyQuestCountdownWindow("daily_quest", showAtOnce, "Panel_main/lbl_timer") {
    setLayout("res/popups/DailyQuestWnd");
    onButton("showLevel", [this] { showLevel(); });
}

void WindowDailyQuest::update() {
    const DailyQuest* quest = controller().getCurrentQuest();
    Node* main = panel->findNode("Panel_main");
    if (!main) return;

    if (Node* request = main->findNode("request_slot")) {
        // Hides all the goal pictures, so that only the active one, shown below, remains. The
        // prefix may stand anywhere in the name.
        for (Node* child : request->getChildren()) {
            if (child->getName().find(kItemPrefix) != std::string::npos) child->setVisible(false);
        }
        // Without a quest or an active goal, the pictures stay hidden and the counter keeps its
        // text. A goal with 2 of 5 done reads "2/5".
        const DailyQuestGoal* goal = quest ? quest->getActiveGoal() : nullptr;
        if (auto* counter = request->findNode<ui::Text>("lbl_counter"); goal && counter) {
            counter->setString(format("%i/%i", goal->count, goal->maxCount));
            if (Node* item = request->findNode(kItemPrefix + controller().getActiveItemName())) item->setVisible(true);
        }
    }
    // Never a bare format, even in the moment after a quest has gone.
    if (auto* info = main->findNode<ui::Text>("lbl_daily_quest_info_1")) {
        // A quest of 5 levels with 2 complete leaves 3; without a quest the text is filled with 0.
        const int left = quest ? quest->getMaxCountLevels() - quest->getCountCompleteLevel() : 0;
        info->setString(LocalizationData::getFormatedLocStr("daily_quest_info_1", left));
    }
    if (Node* reward = main->findNode("reward_slot")) showFirstReward(*reward);
}

// Only announces the wish and hides; finding and showing the level is left to whoever listens for
// the event.
void WindowDailyQuest::showLevel() {
    AudioData::playSnd("ButtonClick");
    events().dispatch(EVENT_SHOW_DAILY_QUEST_LEVEL);
    animationHide();
}

WindowDailyQuestWait::WindowDailyQuestWait(bool showAtOnce)
    : DailyQuestCountdownWindow("daily_quest_wait", showAtOnce, "main/lbl_timer") {
    setLayout("res/popups/DailyQuestWaitWnd");
    onButton("accept", [this] { dismiss(); });
}

// There is nothing to redraw here, because onShow and the countdown fill in the time. The check
// only confirms that the layout has the label they write to.
void WindowDailyQuestWait::update() { ENGINE_CHECK(panel->findNode("main/lbl_timer")); }

// Registers no handler here, so its close button relies on the "closePopUp" that Window provides.
WindowInfoDailyQuest::WindowInfoDailyQuest(bool showAtOnce) : Window("info_daily_quest", showAtOnce) {
    setLayout("res/info_popups/infoDailyQuest");
}
