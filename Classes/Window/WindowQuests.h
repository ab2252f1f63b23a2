#pragma once

#include <array>
#include <vector>

#include "Window/Window.h"

class QuestBase;

/// The player's active quests, newest at the top, each with its progress and a chest for its reward.
///
/// A finished quest's chest opens on a tap, its rewards fly to their counters, and only then are they credited and
/// the quest's place given to the next one. Closing the popup while quests are finished takes all their rewards
/// first, and the popup then closes itself. While rewards fly, every button waits, and a request to close is kept
/// until they have landed.
class WindowQuests final : public Window {
public:
    /// Kept for the process, so that the tutorials can point into it.
    static WindowQuests* getInstance() { return keptInstance<WindowQuests>(); }

    explicit WindowQuests(bool showAtOnce);

    void update() override;
    bool animationHide() override;

    /// Where the slot of that place (0 at the top) stands in the world.
    engine::Vec2 getQuestGoalNodeWSPos(int index) const;
    /// Does what a tap on the slot's chest does.
    void fakeClickChest(int index);
    /// Lets one flying reward go.
    void clearResource(engine::Node* node);

private:
    static constexpr int kSlots = 3;

    void build() override;
    void onShow() override;
    void onShowAnimationEnd() override;
    void onClosed() override;

    engine::Node* slot(int index) const;
    void fillSlot(engine::Node* slot, const QuestBase& quest, int index);
    void showChest(engine::Node* slot, int index);
    void showPanels(bool anyQuest) const;

    void getQuestReward(engine::Node* sender);
    void getRewards();
    /// Opens the chest of that place and flies its rewards after `delay`; the time until all is done.
    float rewardAnimation(int index, float delay);
    void questChangeAnimation();
    void refillSlots();
    void autoClose();

    bool busy = false;
    bool closeAsked = false;  ///< while busy
    engine::Size fullBarSize;
    std::vector<int> pendingSlots;
    std::vector<engine::RefPtr<engine::Node>> flyingRewards;
    std::array<engine::WeakPtr<engine::Timeline>, kSlots> chests;  // each goes with its chest's node
};
