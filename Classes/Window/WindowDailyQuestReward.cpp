/*
 * Shows the due quest's reward, animates it towards the counters and credits it at the end. The
 * button and animationHide both lead to getReward, which starts the flights and a timer on the
 * window; finishReward then pays, marks the quest and hides the popup. The busy flag spans that
 * time, so a second tap or close cannot start another payout. The quest is not stored: each step
 * asks dueQuest again.
 */
#include "Window/WindowDailyQuestReward.h"

#include "Window/RewardFlight.h"

#include "Window/WindowDailyBonus.h"
#include "Window/WindowDailyQuest.h"
#include "data/AudioData.h"
#include "game/ResourceNode.h"
#include "quests/DailyQuestController.h"

using namespace engine;

namespace {

constexpr auto kReason = "daily_quest";
constexpr auto kEffect = "res/ui/DailyQuest_complete_effect";
// Each item of the reward leaves this long after the one before it.
constexpr float kFirstDelay = 0.1f;
// An item starts 0.1 + 2.9 * n seconds after the tap, so the second leaves at 3.0.
constexpr float kItemInterval = 2.9f;
constexpr float kStartScale = 0.1f;

DailyQuest* dueQuest() {
    DailyQuest* quest = DailyQuestController::getInstance()->getCurrentQuest();
    return quest && quest->isRewardDue() ? quest : nullptr;
}

}  // namespace

std::string WindowDailyQuestReward::getLayerName(GameResourceType type) { return WindowDailyQuest::getLayerName(type); }

WindowDailyQuestReward::WindowDailyQuestReward(bool showAtOnce) : Window("daily_quest_reward", showAtOnce) {
    setLayout("res/popups/DailyQuestRewardWnd");
    openSound = "DailyQuestComplete";
    onButton("getReward", [this] { getReward(); });
}

void WindowDailyQuestReward::build() {
    if (Node* effect = panel->findNode("Panel_main/reward_slot/complete_effect")) effect->setVisible(false);
}

void WindowDailyQuestReward::update() {
    if (Node* slot = panel->findNode("Panel_main/reward_slot")) WindowDailyQuest::showFirstReward(*slot);
}

// A false result means the popup stays open. After getReward, busy tells whether flights have
// begun; if so, finishReward does the hiding later.
bool WindowDailyQuestReward::animationHide() {
    if (busy) return false;
    if (dueQuest()) getReward();
    return busy ? false : Window::animationHide();
}

void WindowDailyQuestReward::getReward() {
    DailyQuest* quest = dueQuest();
    if (busy || !quest) return;
    if (!quest->proto) {
        // Nothing is left to pay: the quest is over all the same, or this popup would be offered again and again.
        finishReward();
        return;
    }

    busy = true;
    if (auto* button = panel->findNode<ui::Button>("Panel_main/Button_getReward")) button->setEnabled(false);
    Node* slot = panel->findNode("Panel_main/reward_slot");
    if (Node* effect = slot ? slot->findNode("complete_effect") : nullptr) {
        effect->setVisible(true);
        effect->stopAllActions();
        Timeline::runOn(effect, kEffect)->play("complete_effect", false);
    }

    Node* from = slot ? slot->findNode("res_node") : nullptr;
    // The flying nodes become children of the panel, so the icon's origin has to be converted from
    // its own space to the panel's.
    const Vec2 start = from ? panel->convertToNodeSpace(from->convertToWorldSpace({})) : Vec2();
    if (from) from->setVisible(false);  // the reward leaves the popup
    const std::vector<GameResource>& rewards = quest->proto->rewards.items;
    for (size_t n = 0; n < rewards.size(); ++n) {
        flyReward(rewards[n], start, kFirstDelay + kItemInterval * static_cast<float>(n));
    }
    AudioData::playSnd("Award");
    // One full interval is left after the last departure: two items leave at 0.1 and 3.0, and the
    // payment comes at 5.9 seconds.
    const float flights = kFirstDelay + kItemInterval * static_cast<float>(rewards.size());
    runAction(act::sequence(act::delay(flights), act::call([this] { finishReward(); })));
}

// Only the picture flies here; the amount is credited by finishReward. The node waits unseen and
// small until its delay has passed.
void WindowDailyQuestReward::flyReward(const GameResource& reward, Vec2 from, float delay) {
    ResourceNode* flying = ResourceNode::create(reward.type, reward.count);
    flying->setName("res_node_flight");
    flying->setPosition(from);
    flying->setVisible(false);
    flying->setOpacity(0);
    flying->setScale(kStartScale);
    panel->addChild(flying);
    const Vec2 target = RewardFlight::counterPosition(reward.type, panel);
    flying->runAction(act::sequence(act::delay(delay), act::show(), RewardFlight::toCounter(target)));
}

// Pays nothing if the quest is no longer due when the timer ends. The base animationHide is called
// directly, because the override would try to start the payout first.
void WindowDailyQuestReward::finishReward() {
    if (DailyQuest* quest = dueQuest()) {
        if (quest->proto) {
            for (const GameResource& item : quest->proto->rewards.items) {
                item.Apply(true);
                item.logEvent(kReason);
            }
        }
        quest->setTakeReward(true, false);
        quest->setComplete(true);
    }
    busy = false;
    Window::animationHide();
}
