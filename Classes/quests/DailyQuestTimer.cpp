// The controller's one-second clock and the map's panel that shows it.
#include <ctime>

#include "app/GameController.h"
#include "map/MapEvents.h"
#include "quests/DailyQuestController.h"

using namespace engine;

namespace {

constexpr int64_t kDay = DailyQuest::DAY;
constexpr auto kPanelTimeline = "res/daily_quest/DailyQuestPanel";
constexpr auto kItemPrefix = "daily_quest_item_";

/// The local clock's lead over UTC, from the hour fields alone, so between -23 and +23 hours.
int64_t localOffset(int64_t now) {
    const auto seconds = static_cast<std::time_t>(now);
    std::tm local{};
    std::tm utc{};
    // When a conversion fails, the lead counts as zero and the window then follows UTC.
    if (!localtime_r(&seconds, &local) || !gmtime_r(&seconds, &utc)) return 0;
    return static_cast<int64_t>(local.tm_hour - utc.tm_hour) * 3600;
}

bool onMainMap() { return GameController::getInstance()->mapPrefix.empty(); }

}  // namespace

// Each call works the state out anew from the clock and ignores the step, so an extra call, such
// as the one from setDailyQuestPanel, does not skew the countdown.
void DailyQuestController::updateTimer(float /*dt*/) {
    if (!quest) {
        if (panel) panel->setVisible(false);
        // A day that began without a quest, for want of levels or prototypes, may yet have one.
        const int64_t now = Environment::get().now();
        if (activated && DailyQuest::dayOf(now) > generatedDay) generate();
        events().dispatch(EVENT_UPDATE_PANEL_POSITIONS);
        return;
    }

    const int64_t now = Environment::get().now();
    // The quest's times are seconds of the local clock, so the current time is shifted before it
    // is compared with them.
    const int64_t local = now + localOffset(now);
    // Both ends belong to the window, and a complete quest counts as waiting even inside it.
    if (quest->startTime <= local && local <= quest->finishTime && !quest->complete) {
        setStatePanel(DAILY_QUEST_PANEL_STATE::ACTIVE, false);
        quest->setVisible(true);
        if (panel) panel->setVisible(onMainMap());
        secondsLeft = quest->finishTime - local;
    } else {
        setStatePanel(DAILY_QUEST_PANEL_STATE::WAITING, false);
        if (panel) {
            quest->setVisible(false);
            panel->setVisible(onMainMap());
        }
        updateWaiting(now, local);
    }

    // updateWaiting may have run generate, which can leave no quest, so the pointer is tested
    // again.
    if (quest && quest->changed) {
        updatePanel();
        events().dispatch(EVENT_UPDATE_DAILY_QUEST_MARKERS);
    }
    if (timerText) {
        // The event gets the address of a local copy, so a listener has to read the value during
        // the dispatch.
        int64_t left = secondsLeft;
        events().dispatch(EVENT_COUNTDOWN, &left);
        timerText->setString(dailyQuestCountdown(secondsLeft));
    }
    events().dispatch(EVENT_UPDATE_PANEL_POSITIONS);
}

void DailyQuestController::updateWaiting(int64_t now, int64_t local) {
    const int64_t startDay = DailyQuest::dayOf(quest->startTime);
    const int64_t nowDay = DailyQuest::dayOf(now);
    // With a start at 10:00 and two hours of window, a quest of an earlier day seen at 13:00 gives
    // 10:00 - 13:00 = -10800; the window is over, so a day is added and 75600 seconds, 21 hours,
    // are left.
    if (nowDay > startDay) {
        const int64_t nextStart = startTime + nowDay * kDay;
        secondsLeft = nextStart - local;
        if (nextStart <= local && local <= nextStart + duration) {
            // Unless the old quest still owes its reward, a new one shows at the next tick: the waiting is over.
            const bool kept = quest->isRewardDue();
            // The reward flag is read before this call, since generate may destroy the quest it
            // comes from.
            generate();
            if (!kept) secondsLeft = 0;
        }
        // Today's window is over too, or kept a quest that waits for its reward: tomorrow's then.
        if (secondsLeft < 0) secondsLeft += kDay;
    } else if (local <= quest->startTime) {
        secondsLeft = quest->startTime - local;
    } else {
        // The window of the quest's own day is used up: a quest completed at 11:00 with a start at
        // 10:00 waits 23 hours for the next one.
        secondsLeft = startTime + (startDay + 1) * kDay - local;
    }
    secondsLeft = std::max<int64_t>(secondsLeft, 0);
}

void DailyQuestController::setDailyQuestPanel(Node* node) {
    panel = node;
    if (node) {
        node->setVisible(false);
        panelTimeline = Timeline::runOn(node, kPanelTimeline);
        button = node->findNode<ui::Button>("Button_showDailyQuest");
        timerText = button ? button->findNode<ui::Text>("lbl_timer") : nullptr;
        if (timerText) timerText->setString("00:00:00");
        // The state may be WAITING already, and without force the call would return before the new
        // node's timeline and button textures are set.
        setStatePanel(DAILY_QUEST_PANEL_STATE::WAITING, true);
    } else {
        button = nullptr;
        panelTimeline = nullptr;
        timerText = nullptr;
    }
    // The panel takes its real state and time at once instead of showing the zeros until the next
    // tick.
    updateTimer(0);
}

void DailyQuestController::setStatePanel(DAILY_QUEST_PANEL_STATE state, bool force) {
    if (state == panelState && !force) return;
    panelState = state;
    const bool active = state == DAILY_QUEST_PANEL_STATE::ACTIVE;
    if (panelTimeline) panelTimeline->play(active ? "activate" : "deactivate", false);
    if (button) {
        if (active) {
            button->loadTextures("res/ui/daily_quest_btn.png", "res/ui/daily_quest_btn_p.png");
        } else {
            button->loadTextures("res/ui/daily_quest_btn_d.png", "res/ui/daily_quest_btn_d.png");
        }
    }
    updatePanel();
    events().dispatch(EVENT_UPDATE_DAILY_QUEST_MARKERS);
}

void DailyQuestController::updatePanel() {
    if (!quest || !panel || !button) return;
    // Cleared only after the tests above, so a change made while there is no panel stays marked
    // until one is attached.
    quest->changed = false;
    // The icons are hidden before the state is looked at, so a waiting panel shows no item.
    for (Node* child : button->getChildren()) {
        if (child->getName().find(kItemPrefix) != std::string::npos) child->setVisible(false);
    }
    const DailyQuestGoal* goal = quest->getActiveGoal();
    if (panelState != DAILY_QUEST_PANEL_STATE::ACTIVE || !goal) return;
    if (auto* counter = button->findNode<ui::Text>("lbl_counter")) {
        counter->setString(format("%i/%i", goal->count, goal->maxCount));
    }
    if (Node* item = button->findNode(kItemPrefix + getActiveItemName())) item->setVisible(true);
}
