// What changed since the popup was last seen, and the reward of a finished picture.
#include "Window/DialogCollections.h"
#include "Window/RewardFlight.h"
#include "data/AudioData.h"
#include "game/ResourceNode.h"
#include "quests/CollectionController.h"

using namespace engine;

namespace {

constexpr int kProgressTag = 7101;
constexpr float kBarStep = 0.025f;
constexpr float kBarStepSeconds = 0.05f;
constexpr float kUnlockSpeed = 1.5f;
constexpr float kGoalFadeSeconds = 1;
constexpr float kGoalReturnSeconds = 0.01f;

// Each reward item waits for the one before it to arrive.
constexpr float kFirstFlightDelay = 0.1f;
constexpr float kFlightInterval = 2.9f;
constexpr float kFlightStartScale = 0.1f;
constexpr auto kFlightName = "collection_reward_flight";

CollectionController* controller() { return CollectionController::getInstance(); }

}  // namespace

bool DialogCollections::hasProgress() const {
    return displayed.finished < target.finished || displayed.stars < target.stars;
}

void DialogCollections::playAnimationChange() {
    animating = true;
    beforeProgress = displayed;
    panel->require("Panel_main/Panel_goal")->setVisible(true);
    // A puzzle finished meanwhile fills the bar to its end.
    float goal = 1;
    if (displayed.finished == target.finished && displayed.starsTarget > 0) {
        goal = static_cast<float>(target.stars) / displayed.starsTarget;
    }
    fillBar(goal);
}

void DialogCollections::fillBar(float goal) {
    auto* text = panel->require<ui::Text>("Panel_main/Panel_goal/label_starsCount");
    displayed.ratio = std::min(displayed.ratio + kBarStep, goal);
    const bool reached = displayed.ratio >= goal;
    if (reached) {
        displayed.ratio = goal;
        displayed.stars = static_cast<uint16_t>(std::lround(goal * displayed.starsTarget));
    }
    setBar(displayed.ratio);
    text->setString(format("%i/%i", static_cast<int>(displayed.starsTarget * displayed.ratio), displayed.starsTarget));
    if (!reached)
        return void(runAction(act::callAfter(kBarStepSeconds, [this, goal] { fillBar(goal); }), kProgressTag));
    unlockPuzzles();
}

void DialogCollections::unlockPuzzles() {
    const int goalCount = target.index == displayed.index ? target.finished : displayed.puzzleCount;
    if (displayed.finished >= goalCount) {
        timeline->setTimeSpeed(1);
        timeline->play("puzzle_show", false);
        return endAnimationChange();
    }
    ++displayed.finished;
    if (Node* slot = panel->findNode(format("Panel_goal_total/puzzle_slot_%i_complete", displayed.finished))) {
        slot->setVisible(true);
    }
    AudioData::playSnd("NewPuzzle");
    timeline->setTimeSpeed(kUnlockSpeed);
    timeline->setLastFrameCallback([this] {
        timeline->setLastFrameCallback({});
        unlockPuzzles();
    });
    timeline->play("puzzle_unlock", false);
}

void DialogCollections::endAnimationChange() {
    animating = false;
    beforeProgress.reset();
    displayed.sync(displayedIndex);
    if (Collection* collection = controller()->getCollection(displayedIndex)) {
        for (int i = 0; i < displayed.finished && i < static_cast<int>(collection->puzzles.size()); ++i) {
            collection->puzzles[i].opened = true;
        }
        CollectionController::store(*collection, true);
    }
    if (!displayed.complete) return update();

    Node* goal = panel->require("Panel_main/Panel_goal");
    animating = true;  // until the bar has gone
    goal->runAction(act::sequence(act::fadeOut(kGoalFadeSeconds), act::hide(), act::delay(kGoalReturnSeconds),
                                  act::fadeIn(0), act::call([this] {
                                      animating = false;
                                      update();
                                  })));
}

void DialogCollections::getReward() {
    if (isBusy() || !root) return;
    Collection* collection = controller()->getCollection(displayedIndex);
    if (!collection || collection->rewardsTaken || !collection->isFinished()) return;
    animating = true;
    payingId = collection->id;

    chestTimeline->setClipEndCallback("opening", [this] { showChest("opened_idle_stars", true); });
    showChest("opening", false);
    const auto& items = collection->reward.items;
    for (size_t n = 0; n < items.size(); ++n) flyRewardItem(items[n].type, items[n].count, static_cast<int>(n));
    AudioData::playSnd("Award");
    runAction(act::callAfter(kFirstFlightDelay + kFlightInterval * static_cast<float>(items.size()),
                             [this] { finishReward(); }),
              kProgressTag);
}

void DialogCollections::flyRewardItem(GameResourceType type, unsigned count, int order) {
    Node* chest = panel->require("Panel_main/Panel_goal_total/goal_anim_reward");
    ResourceNode* flying = ResourceNode::create(type, count);
    flying->setName(kFlightName);
    flying->setPosition(panel->convertToNodeSpace(chest->convertToWorldSpace({})));
    flying->setVisible(false);
    flying->setOpacity(0);
    flying->setScale(kFlightStartScale);
    panel->addChild(flying);
    flying->runAction(act::sequence(act::delay(kFirstFlightDelay + kFlightInterval * static_cast<float>(order)),
                                    act::show(), RewardFlight::toCounter(RewardFlight::counterPosition(type, panel))));
}

void DialogCollections::dropRewardFlights() {
    while (Node* flying = panel->getChildByName(kFlightName)) flying->removeFromParent();
}

void DialogCollections::finishReward() {
    // The collection paid is the one whose chest opened, and only while it is finished and unpaid.
    if (const Collection* paid = controller()->findCollection(payingId);
        paid && paid->isFinished() && !paid->rewardsTaken) {
        controller()->CompleteCollection(payingId);
    }
    if (rewarding) {
        rewarding = false;
        moveToNextCollection();
        animating = false;
        animationHide();
        return;
    }
    displayed.sync(displayedIndex);
    animating = false;
    update();
}
