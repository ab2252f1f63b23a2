#pragma once

#include <cstdint>
#include <optional>

#include "Window/Window.h"
#include "game/base/ResourceTypes.h"

class Collection;

/// What the popup shows of one collection: the displayed one, and the one that the controller holds now.
struct DialogCollectionsState {
    /// From collection `index`; before the collections are activated, the first one's size and nothing won.
    void sync(int collectionIndex);

    uint8_t index = 0;
    uint8_t finished = 0;     ///< puzzles finished
    uint8_t puzzleCount = 0;  ///< puzzles that finish the collection
    uint16_t stars = 0;       ///< toward the current puzzle
    uint16_t starsTarget = 0;
    float ratio = 0;  ///< how full the stars bar is; a finished collection has no puzzle left, and a full bar
    bool complete = false;
    bool rewarded = false;
    bool shared = false;
};

/// The collections popup: the picture under the pieces still to win, the stars toward the next piece, the pieces won
/// and the chest that a finished picture opens. On showing, it plays what changed since it was last seen: the bar
/// fills, the pieces come off one by one. Closing with a finished picture whose chest is still shut takes the reward
/// first, and the next picture with it.
///
/// While the progress plays or a reward flies, nothing pages, pays or hides; a redraw waits for the flight to end, so
/// that what is being paid is the picture whose chest was opened.
class DialogCollections final : public Window {
public:
    static DialogCollections* getInstance() { return keptInstance<DialogCollections>(); }
    /// Opens next on the earliest picture that has something to show.
    static void firstInit();

    explicit DialogCollections(bool showAtOnce);

    void update() override;
    bool animationHide() override;

    // Where the tutorial points.
    engine::Vec2 getStarsNodeWSPos() const;
    engine::Vec2 getProgressNodeWSPos() const;

    bool isBusy() const { return animating || rewarding; }
    int getDisplayedIndex() const { return displayedIndex; }

private:
    void build() override;
    void onShow() override;
    void onClose() override;
    void onClosed() override;

    void drawCollection(Collection& collection);
    void drawFinished(const Collection& collection);
    void drawPreviews();
    void layOutPuzzleSlots(int puzzleCount);
    void setBar(float ratio);
    void showChest(const char* clip, bool loop);
    void playCompleteEffect(Collection& collection);
    engine::Vec2 centreOf(const char* name) const;

    // The progress since the last showing (DialogCollectionsProgress.cpp).
    bool hasProgress() const;
    void playAnimationChange();
    void fillBar(float goal);
    void unlockPuzzles();
    void endAnimationChange();

    // The reward, paging and sharing.
    void getReward();
    void flyRewardItem(GameResourceType type, unsigned count, int order);
    void finishReward();
    /// A popup closed in mid-flight leaves no reward behind to fly on its next showing; the page stays unpaid.
    void dropRewardFlights();
    void moveToNextCollection();
    /// Closed while the progress played: it is still to be seen.
    void keepUnseenProgress();
    void page(int step);
    void share();

    uint8_t displayedIndex = 0;
    DialogCollectionsState displayed;
    DialogCollectionsState target;
    bool animating = false;
    bool rewarding = false;  ///< the reward was started by a request to hide
    /// What was shown before the progress began to play, while it plays: a popup closed before the end has shown
    /// nothing of it, and plays it again on its next showing.
    std::optional<DialogCollectionsState> beforeProgress;
    int payingId = 0;  ///< the collection whose chest was opened
    engine::WeakPtr<engine::Node> effect;
    engine::RefPtr<engine::Timeline> effectTimeline;
    engine::RefPtr<engine::Timeline> chestTimeline;
};
