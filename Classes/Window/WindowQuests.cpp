/*
 * Shows the active quests in fixed slots, pays out the rewards of finished ones and moves the
 * remaining quests into place. Taking one reward or all of them sets busy, notes the slots in
 * pendingSlots and plays rewardAnimation(); after the time it returns, questChangeAnimation()
 * completes the quests, then refillSlots(), update() and autoClose() follow as one chain on the
 * panel. Slot and quest share an index, so the active list must not change between filling the
 * slots and completing the quests. While busy, a wish to close is remembered in closeAsked and met
 * at the end of the chain.
 */
#include "Window/WindowQuests.h"

#include <algorithm>

#include "Window/RewardFlight.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "game/ResourceNode.h"
#include "map/GlobalMap.h"
#include "quests/QuestController.h"
#include "tutorial/TutorNotify.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr float kLongScreenScale = 1.15f;
constexpr auto kChestLayout = "res/quests/chest_anim";
constexpr auto kRewardSound = "Award";

// Slots stand from the top down, this far apart.
constexpr float kTopSlotY = 381;
constexpr float kSlotStep = 137;
// Index 0, 1 and 2 give 381, 244 and 107.
float slotY(int index) { return kTopSlotY - kSlotStep * static_cast<float>(index); }

constexpr float kMostChestWait = 1.25f;  // chests start hopping at random, not all at once

// A reward flies out of its chest, grows, rests, and shrinks on its way to the counter; the next follows.
constexpr float kFirstDelay = 0.1f;
constexpr float kSlotDelay = 0.5f;  // between the chests when all are taken at once
// As long as the 0.6 of growing and the 0.3 of resting in kQuestPace together.
constexpr float kItemDelay = 0.9f;
constexpr float kStartScale = 0.1f;
constexpr RewardFlight::Pace kQuestPace{.grownScale = 1.5f, .grow = 0.6f, .fadeIn = 0.3f, .rest = 0.3f, .flight = 0.5f};
constexpr float kSlotLingers = 0.7f;  // after the last reward has left, before its slot fades
constexpr float kRewardTail = 1.1f;   // from the last reward's start to the end of it all

// Then the quests that stay slide down into the emptied places, the new ones fade in at the top, and later still the
// popup looks again and closes when nothing is left to take.
constexpr float kSlideSeconds = 0.3f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kSettleSeconds = 0.3f;

}  // namespace

WindowQuests::WindowQuests(bool showAtOnce) : Window("quest_pop", showAtOnce) {
    setLayout("res/quests/QuestsWnd");
    additionalScale = kLongScreenScale;
    onButton("closePopUpQuests", [this] {
        AudioData::playSnd("ButtonClick");
        animationHide();
    });
    onButton("getQuestReward", [this](Node* sender) { getQuestReward(sender); });
}

void WindowQuests::build() {
    // The full size is read here, before fillSlot() narrows the bar to the quest's progress. The
    // first slot's bar serves as the measure for the others.
    if (Node* first = slot(0)) {
        if (Node* bar = first->findNode("goal_slot_complete")) fullBarSize = bar->getContentSize();
    }
}

// A chain left over from an earlier showing would go on to complete or close things in the new
// one, so the panel's actions are stopped and both flags start afresh.
void WindowQuests::onShow() {
    busy = false;
    closeAsked = false;
    panel->stopAllActions();
}

void WindowQuests::onShowAnimationEnd() {
    TNQuestsPopupShow notice;
    TutorialManager::getInstance()->onTutorNotify(notice);
    Window::onShowAnimationEnd();
}

void WindowQuests::onClosed() {
    // Cleared here as well, in case the popup closes before autoClose() has run.
    busy = false;
    resumeMapEntry();
    if (!GameController::isSceneReady(SCENE_TYPE::MAP)) return;
    GlobalMap* map = GlobalMap::getMapInstance();
    map->enableQuestButtonAnimation(QuestController::getInstance()->HasFinishedQuests());
    map->checkAutoStertLevelPostponed();
}

// Turns an index from 0 into the layout's names, which start at goal_1. The check reports a
// missing slot, and callers must still be ready for null.
Node* WindowQuests::slot(int index) const {
    Node* quests = panel ? panel->findNode("panel_quests") : nullptr;
    Node* found = quests ? quests->findNode(format("goal_%i", index + 1)) : nullptr;
    ENGINE_CHECK(found);
    return found;
}

void WindowQuests::update() {
    if (!panel) return;
    const auto& active = QuestController::getInstance()->GetActiveQuests();
    for (int i = 0; i < kSlots; ++i) {
        Node* place = slot(i);
        if (!place) continue;
        // A slot may have been moved or faded by the animations. What still runs on it is stopped
        // first, or it would go on changing the values set next.
        place->stopAllActions();
        place->setPositionY(slotY(i));
        place->setVisible(true);
        place->setOpacity(255);
        place->setCascadeOpacityEnabled(true);
        // getQuestReward() takes 1 off this tag to find the quest. An untagged button therefore
        // cannot pass for the first slot, provided its tag is not positive.
        if (auto* button = place->findNode("Button_getQuestReward")) button->setTag(i + 1);
        if (static_cast<size_t>(i) < active.size()) {
            fillSlot(place, *active[i], i);
        } else {
            place->setVisible(false);
        }
    }
    showPanels(!active.empty());
}

void WindowQuests::showPanels(bool anyQuest) const {
    Node* main = panel->findNode("Panel_main");
    if (!ENGINE_CHECK(main)) return;
    if (Node* quests = main->findNode("panel_quests"); ENGINE_CHECK(quests)) quests->setVisible(anyQuest);
    if (Node* soon = main->findNode("lbl_coming_soon"); ENGINE_CHECK(soon)) soon->setVisible(!anyQuest);
}

void WindowQuests::fillSlot(Node* place, const QuestBase& quest, int index) {
    place->setVisible(true);
    place->setCascadeOpacityEnabled(true);
    if (Node* icons = place->findNode("goal_node")) {
        // The icons are hidden first, since the slot may have shown another type of quest before.
        // If no icon bears the type's name, none is shown.
        for (Node* icon : icons->getChildren()) {
            icon->setVisible(false);
            icon->setCascadeOpacityEnabled(true);
        }
        if (Node* icon = icons->getChildByName(quest.getTypeLayerName())) icon->setVisible(true);
    }
    if (auto* text = place->findNode<ui::Text>("goal_desc")) text->setString(quest.getDescription());
    if (auto* text = place->findNode<ui::Text>("goal_progress_text")) {
        text->setString(format("%i/%i", quest.getProgress(), quest.getTarget()));
    }
    if (Node* bar = place->findNode("goal_slot_complete")) {
        // Progress 3 of 12 gives 0.25 and a quarter of the full width. A target of 0 counts as
        // nothing done, and progress beyond the target is cut to the full width.
        const float done = quest.getTarget() > 0 ? static_cast<float>(quest.getProgress()) / quest.getTarget() : 0;
        bar->setContentSize({fullBarSize.width * std::clamp(done, 0.0f, 1.0f), fullBarSize.height});
        bar->setVisible(done > 0);
    }
    showChest(place, index);

    auto* button = place->findNode<ui::Button>("Button_getQuestReward");
    Node* mark = place->findNode("profit_complete");
    if (!button || !mark) return;
    const bool finished = quest.isFinished();
    button->setEnabled(finished);
    mark->setVisible(finished);
    if (!finished) {
        // The slot may have held a finished quest before, so whatever ran on its button is stopped
        // and its size restored.
        button->stopAllActions();
        button->setScale(1);
    }
}

void WindowQuests::showChest(Node* place, int index) {
    Node* holder = place->findNode("goal_anim_quest_reward");
    if (!holder) return;
    // Slots are filled again and again, so the old chest goes before a new one is added.
    holder->removeAllChildren();
    Node* chest = loadLayoutOrEmpty(kChestLayout);
    chest->setTag(0);
    holder->addChild(chest);
    Timeline* timeline = Timeline::runOn(chest, kChestLayout);
    timeline->gotoFrameAndPause(0);
    // Kept so that rewardAnimation() can open this very chest later.
    chests[index] = timeline;
    // The start is put off by up to 1.25 seconds. The weak pointer covers a timeline that is gone
    // by the time the wait ends.
    chest->runAction(act::sequence(act::delay(random::unit48() * kMostChestWait),
                                   act::call([timeline = WeakPtr<Timeline>(timeline)] {
                                       if (timeline) timeline->play("closed_jumping", true);
                                   })));
}

Vec2 WindowQuests::getQuestGoalNodeWSPos(int index) const {
    Node* quests = panel ? panel->findNode("panel_quests") : nullptr;
    if (!ENGINE_CHECK(quests) || !ENGINE_CHECK(index >= 0 && index < kSlots)) return {};
    Node* place = slot(index);
    // The slot's position is in the space of its parent, so it is the parent that converts it to
    // world space.
    return place ? quests->convertToWorldSpace(place->getPosition()) : Vec2();
}

// Goes through the real button, so the tag, busy and finished checks of getQuestReward() hold here
// too. An index out of range does nothing.
void WindowQuests::fakeClickChest(int index) {
    Node* place = index >= 0 && index < kSlots ? slot(index) : nullptr;
    if (Node* button = place ? place->findNode("Button_getQuestReward") : nullptr) getQuestReward(button);
}

// Closing has three outcomes. During a payout the wish is noted and false returned. With finished
// quests left, their rewards are collected first and true is returned although the popup is still
// up; autoClose() hides it later. Otherwise the popup closes at once.
bool WindowQuests::animationHide() {
    if (busy) {
        closeAsked = true;
        return false;
    }
    if (QuestController::getInstance()->HasFinishedQuests()) {
        getRewards();
        return true;
    }
    return Window::animationHide();
}

void WindowQuests::getQuestReward(Node* sender) {
    if (busy || !sender) return;
    const int index = sender->getTag() - 1;
    const auto& active = QuestController::getInstance()->GetActiveQuests();
    // The tag is checked against the list as it is now, as the quest may be gone or unfinished.
    if (index < 0 || static_cast<size_t>(index) >= active.size() || !active[index]->isFinished()) return;
    busy = true;
    const float duration = rewardAnimation(index, kFirstDelay);
    AudioData::playSnd(kRewardSound);
    // questChangeAnimation() and refillSlots() work from this list once the rewards have flown.
    pendingSlots = {index};
    panel->runAction(act::sequence(act::delay(duration), act::call([this] { questChangeAnimation(); })));
}

// Takes the rewards of the finished quests in one go, with the chests opening in turn. The delay
// follows the slot, not the number of chests: slots 0 and 2 start after 0.1 and 1.1 seconds. The
// chain goes on after the longest of the animations, which need not be the last one.
void WindowQuests::getRewards() {
    if (busy) return;
    busy = true;
    pendingSlots.clear();
    float longest = 0;
    const auto& active = QuestController::getInstance()->GetActiveQuests();
    for (int i = 0; i < kSlots && static_cast<size_t>(i) < active.size(); ++i) {
        Node* place = slot(i);
        if (auto* button = place ? place->findNode<ui::Button>("Button_getQuestReward") : nullptr) {
            // Also done for unfinished quests, so the buttons rest during the payout.
            button->setEnabled(false);
        }
        const QuestBase& quest = *active[i];
        if (quest.getStatus() == QuestBase::COMPLETE || !quest.isFinished()) continue;
        longest = std::max(longest, rewardAnimation(i, static_cast<float>(i) * kSlotDelay + kFirstDelay));
        pendingSlots.push_back(i);
    }
    AudioData::playSnd(kRewardSound);
    panel->runAction(act::sequence(act::delay(longest), act::call([this] { questChangeAnimation(); })));
}

// Plays one slot's payout and returns the time until it is over, counting the given delay. With a
// delay of 0.1 and two rewards, they start at 0.1 and 1.0, itemsTime is 1.9, the slot fades from
// 2.6 to 2.9, and the result is 3.0. It returns 0 when the slot or its quest is missing.
float WindowQuests::rewardAnimation(int index, float delay) {
    Node* place = slot(index);
    const auto& active = QuestController::getInstance()->GetActiveQuests();
    if (!place || static_cast<size_t>(index) >= active.size()) return 0;
    if (auto* button = place->findNode<ui::Button>("Button_getQuestReward")) {
        button->setEnabled(false);
        button->stopAllActions();
    }
    if (Timeline* chest = chests[index].get()) {
        // Set before the clip starts, so the chest passes from opening to its open idle loop.
        chest->setClipEndCallback("opening", [chest] { chest->play("opened_idle_stars", true); });
        chest->play("opening", false);
    }

    Node* holder = place->findNode("goal_anim_quest_reward");
    const Vec2 start = panel->convertToNodeSpace(holder ? holder->getWorldPosition() : place->getWorldPosition());
    const auto& rewards = active[index]->getRewards().items;
    for (size_t n = 0; n < rewards.size(); ++n) {
        const GameResource& reward = rewards[n];
        ResourceNode* flying = ResourceNode::create(reward.type, reward.count);
        flying->setName(format("reward_flight_%zu", n));
        flying->setPosition(start);
        // Invisible until its delay is over, so later rewards do not show over the chest while
        // they wait.
        flying->setVisible(false);
        flying->setOpacity(0);
        flying->setScale(kStartScale);
        // Added to the panel rather than the slot, whose fade would otherwise take the rewards
        // along with it.
        panel->addChild(flying);
        flyingRewards.emplace_back(flying);

        const Vec2 target = RewardFlight::counterPosition(reward.type, panel);
        flying->runAction(act::sequence(act::delay(delay + kItemDelay * static_cast<float>(n)), act::show(),
                                        RewardFlight::toCounter(
                                            target, [this, flying] { clearResource(flying); }, kQuestPace)));
    }

    const float itemsTime = delay + kItemDelay * static_cast<float>(rewards.size());
    place->runAction(act::sequence(act::delay(itemsTime + kSlotLingers), act::call([holder] {
                                       if (holder) holder->removeAllChildren();
                                   }),
                                   act::fadeOut(kFadeSeconds)));
    // The tail of 1.1 must outlast the 0.7 of lingering and 0.3 of fading, so that the slot is
    // gone before the others slide.
    return itemsTime + kRewardTail;
}

// Lets go of the reference that rewardAnimation() took for this reward, finding it by its address.
void WindowQuests::clearResource(Node* node) {
    // The flight removes its node itself, once this has run.
    std::erase_if(flyingRewards, [node](const RefPtr<Node>& flying) { return flying.get() == node; });
}

void WindowQuests::questChangeAnimation() {
    QuestController* quests = QuestController::getInstance();
    // Counts the quests left once the pending ones are taken. The unsigned sizes are made signed
    // first, so the difference can fall below zero without wrapping round.
    const auto remaining = static_cast<long>(quests->getFixedQuestCount() + quests->getPrototypeCount()) -
                           static_cast<long>(quests->getCompletedIds().size() + pendingSlots.size());

    float slide = 0;
    // The slide is played only when enough quests remain to fill the slots; with fewer,
    // refillSlots() sets them in place directly.
    if (remaining >= kSlots) {
        for (int i = 0; i < kSlots; ++i) {
            Node* place = slot(i);
            if (!place || std::ranges::find(pendingSlots, i) != pendingSlots.end()) continue;
            // A higher index stands lower, so this counts the emptied places beneath the slot.
            // With slots 1 and 2 pending, slot 0 finds 2 and moves down by 274 in 0.6 seconds;
            // with slot 2 alone pending, slots 0 and 1 move by 137 in 0.3.
            const auto below = std::ranges::count_if(pendingSlots, [i](int pending) { return pending > i; });
            if (below == 0) continue;
            const float seconds = static_cast<float>(below) * kSlideSeconds;
            place->runAction(act::moveBy(seconds, {0, -kSlotStep * static_cast<float>(below)}));
            slide = std::max(slide, seconds);
        }
    }

    // Must follow the loop above, which works with the old order of slots. From here on the active
    // list is the new one, while the slots show the old quests until refillSlots() runs.
    quests->CompleteFinishedActiveQuest(pendingSlots);
    if (GameController::isSceneReady(SCENE_TYPE::MAP)) {
        GlobalMap::getMapInstance()->enableQuestButtonAnimation(quests->HasFinishedQuests());
    }
    // The pause before update() must not be shorter than the fade-in of refillSlots(), as update()
    // stops the slots' actions and makes them opaque at once.
    panel->runAction(act::sequence(act::delay(slide), act::call([this] { refillSlots(); }), act::delay(kSettleSeconds),
                                   act::call([this] { update(); }), act::delay(kSettleSeconds),
                                   act::call([this] { autoClose(); })));
}

// Puts the slots back at their own heights and fills them from the new list. A quest that slid
// from slot 0 to the height of slot 1 is now drawn by slot 1, so the swap goes unnoticed.
void WindowQuests::refillSlots() {
    const auto& active = QuestController::getInstance()->GetActiveQuests();
    for (int i = 0; i < kSlots; ++i) {
        Node* place = slot(i);
        if (!place) continue;
        place->stopAllActions();
        place->setPositionY(slotY(i));
        if (static_cast<size_t>(i) < active.size()) {
            fillSlot(place, *active[i], i);
            // Relies on new quests standing at the front of the active list: after two were taken,
            // slots 0 and 1 fade in and the rest show at once.
            const bool isNew = static_cast<size_t>(i) < pendingSlots.size();
            place->setOpacity(isNew ? 0 : 255);
            if (isNew) place->runAction(act::fadeIn(kFadeSeconds));
        } else {
            // Made transparent here; the update() that follows hides the slot altogether.
            place->setOpacity(0);
            if (Node* holder = place->findNode("goal_anim_quest_reward")) holder->removeAllChildren();
        }
    }
    showPanels(!active.empty());
    // Cleared last, because the loop needs the number of taken slots.
    pendingSlots.clear();
}

void WindowQuests::autoClose() {
    // Must come before animationHide(), which while busy would just note the wish again.
    busy = false;
    // If the player asked to close and more quests are finished by now, animationHide() starts
    // another payout first. Without such a wish the popup stays open for the player to take them.
    if (closeAsked || !QuestController::getInstance()->HasFinishedQuests()) animationHide();
}
