/*
 * Draws the collections popup from a snapshot of one collection's progress and the live collection
 * record, and saves what its own actions change. The snapshot in `displayed` supplies the counts,
 * bar and finished state, while the picture pieces come straight from the record. Showing
 * refreshes only `target`, so the difference between the two snapshots can be played before the
 * next redraw. Paging, sharing and an ordinary close re-sync `displayed` and then call `update()`.
 * That redraw does nothing while the popup is busy, so flags must be cleared before it is called.
 */
#include "Window/DialogCollections.h"

#include "Window/FriendsBoard.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "game/PlayerInventory.h"
#include "map/GlobalMap.h"
#include "quests/CollectionController.h"
#include "social/PublisherPages.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kLayout = "res/collections/Collections";
constexpr auto kEffectLayout = "res/collections/puzzles/Collection_complete_effect";
constexpr auto kChestLayout = "res/quests/chest_anim";
constexpr auto kPreviewSheet = "res/collections/puzzles/preview_puzzles.plist";
constexpr auto kSharePage = "/share/collection";
constexpr float kLongScreenScale = 1.1f;
// The log book is nearly as tall as a 3:4 screen: shrunk a little, its ribbon leaves the coin counter in sight.
constexpr float kSquatScreenScale = 0.9f;
constexpr int kSlots = 4;
constexpr int kChestTag = 0;
constexpr float kChestJumpDelay = 1.25f;
constexpr float kNewPuzzleFadeSeconds = 3;
// The size of the stars bar when full; `setBar` scales the width and keeps the height.
constexpr Size kBar{616, 187};
constexpr float kSlotY = 60;

/// Where the four puzzle slots stand for each puzzle count; a slot left out keeps its place.
constexpr std::array<std::array<float, kSlots>, kSlots> kSlotX{{
    {230, 230, 230, 230},
    {139, 314, 314, 314},
    {117, 222.5f, 328, -1},
    {80, 175, 270, 365},
}};

CollectionController* controller() { return CollectionController::getInstance(); }

// Puts one cover piece at a fixed opacity, or starts it there and fades it out. A name the overlay
// lacks is skipped, so a layout need not hold every piece. The closing hide leaves a faded piece
// in the same state as one drawn with opacity 0.
void setPieceOpacity(Node* overlay, const std::string& name, uint8_t opacity, bool fade) {
    Node* piece = overlay->findNode(name);
    if (!piece) return;
    piece->stopAllActions();
    piece->setVisible(opacity > 0);
    piece->setOpacity(opacity);
    if (fade) piece->runAction(act::sequence(act::fadeOut(kNewPuzzleFadeSeconds), act::hide()));
}

// The children go first, whatever the node's type; only a sprite then gets the new frame.
void showPicture(Node* node, const std::string& picture) {
    node->removeAllChildren();
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setSpriteFrame(SpriteFrameCache::instance().get(picture));
}

/// The picture of a collection under the pieces that are still to win, or, with `fadeNew`, that were just won.
void fillCollectionNode(Collection& collection, Node* node, bool clearNew, bool fadeNew) {
    // With `fadeNew` false a new, unopened piece still covers the picture even though its puzzle
    // is full. With `fadeNew` true the same piece starts at 255 and fades to nothing. Once `isNew`
    // is cleared, a full puzzle gets opacity 0.
    showPicture(node->require("pic"), collection.background);
    Node* holder = node->require("puzzle");
    holder->removeAllChildren();
    // A finished and opened picture needs no cover. A fading call carries on, because pieces that
    // are still new need the overlay to fade from.
    if (collection.isFinished() && collection.HasOpened() && !fadeNew) return;

    Node* overlay = loadLayoutOrEmpty(format("collections/CollectionNode_%i", collection.puzzleCount));
    holder->addChild(overlay);
    for (CollectionPuzzle& puzzle : collection.puzzles) {
        const bool fading = puzzle.isNew && fadeNew;
        const bool shown = !puzzle.isFull() || (puzzle.isNew && !puzzle.opened) || fading;
        for (const char* part : {"puzzle_%i", "top_%i"}) {
            setPieceOpacity(overlay, format(part, puzzle.id), shown ? 255 : 0, fading);
        }
        // Clearing the mark makes the fade a one-time event. The next redraw builds a fresh
        // overlay with this piece hidden, so a redraw within the three seconds also cuts the fade
        // short.
        if (clearNew) puzzle.isNew = false;
    }
}

void fillPreviewNode(const Collection& collection, Node* node) {
    showPicture(node->require("pic"), collection.previewBackground);
    Node* holder = node->require("puzzle");
    holder->removeAllChildren();
    Node* overlay = loadLayoutOrEmpty(format("collections/CollectionPreviewNode_%i", collection.puzzleCount));
    holder->addChild(overlay);
    for (const CollectionPuzzle& puzzle : collection.puzzles) {
        // A preview ignores `isNew`: its piece comes off only when the puzzle is both full and
        // opened, so a fresh win stays covered here until `opened` is set.
        setPieceOpacity(overlay, format("puzzle_%i", puzzle.id), !puzzle.isFull() || !puzzle.opened ? 255 : 0, false);
    }
}

}  // namespace

// Starts from defaults, so no value of the previous collection survives an early return. Those
// returns also keep `complete` false: for a missing collection, comparing 0 finished with 0
// puzzles would otherwise give true.
void DialogCollectionsState::sync(int collectionIndex) {
    *this = {};
    CollectionController* collections = controller();
    if (!collections->isActivated()) {
        if (const Collection* first = collections->getCollection(0)) {
            puzzleCount = first->puzzleCount;
            starsTarget = static_cast<uint16_t>(first->GetStarsTarget());
        }
        return;
    }
    const Collection* collection = collections->getCollection(collectionIndex);
    if (!collection) return;
    index = static_cast<uint8_t>(collectionIndex);
    finished = collection->currentPuzzle;
    puzzleCount = collection->puzzleCount;
    stars = static_cast<uint16_t>(collection->GetStarsCount());
    starsTarget = static_cast<uint16_t>(collection->GetStarsTarget());
    complete = finished >= puzzleCount;
    // 30 stars of 40 give 0.75. A target of 0 gives a full bar instead of a division by zero.
    ratio = starsTarget > 0 ? static_cast<float>(stars) / starsTarget : 1.0f;
    rewarded = collection->rewardsTaken;
    shared = collection->shared;
}

// Both snapshots are taken from the same collection, so they start equal. Showing later refreshes
// `target` alone, and anything won in between appears as a difference.
void DialogCollections::firstInit() {
    DialogCollections* popup = getInstance();
    popup->displayedIndex = static_cast<uint8_t>(controller()->GetLastUnrewardedCollectionIdx());
    popup->displayed.sync(popup->displayedIndex);
    popup->target.sync(popup->displayedIndex);
}

DialogCollections::DialogCollections(bool showAtOnce) : Window("collections_pop", showAtOnce) {
    setLayout(kLayout);
    additionalScale = kLongScreenScale;
    shrinkOnSquatScreens(kSquatScreenScale);
    loopsTimeline = false;
    sourceTag = "window_collection";
    // Goes through this class's own `animationHide`, so the close button also takes an unclaimed
    // reward.
    onButton("closePopUpCollections", [this] { animationHide(); });
    onButton("previousCollection", [this] { page(-1); });
    onButton("nextCollection", [this] { page(1); });
    onButton("getCollectionsReward", [this] { getReward(); });
    onButton("fbSendCollection", [this] { share(); });
    onButton("FBconnect", [] { FBconnect(); });
}

void DialogCollections::build() {
    // As an unfinished picture looks, without touching what is new: the first showing plays it.
    if (Collection* collection = controller()->getCollection(displayedIndex)) {
        fillCollectionNode(*collection, panel->require("Panel_main/collection_node"), false, false);
        layOutPuzzleSlots(collection->puzzleCount);
        setBar(displayed.ratio);
        panel->require<ui::Text>("label_starsCount")
            ->setString(format("%i/%i", displayed.stars, displayed.starsTarget));
    }
    drawPreviews();
}

void DialogCollections::onShow() {
    SpriteFrameCache::instance().addSpriteFramesWithFile(kPreviewSheet);
    timeline->gotoFrameAndPause(0);
    target.sync(displayedIndex);
    // Before the collections open there is no progress to tell, only the first page as it waits.
    if (!controller()->isActivated()) displayed = target;
    // The progress plays from what was shown last; drawing waits for it.
    if (hasProgress()) playAnimationChange();
    TutorialManager::getInstance()->onTutorNotify(TNCollectionsPopupShow{});
}

// Redraws the whole popup, but only once the layout exists and nothing plays. The finished picture
// is drawn before the previews because the completion effect marks its puzzles opened, which the
// previews read.
void DialogCollections::update() {
    if (!root || isBusy()) return;
    Node* main = panel->require("Panel_main");
    Collection* collection = controller()->getCollection(displayedIndex);
    if (!collection) {
        for (const char* name :
             {"collection_node", "label_starsCount", "Button_fbSendCollection", "lbl_collection_shared"}) {
            main->require(name)->setVisible(false);
        }
    } else {
        drawCollection(*collection);
    }
    // Must follow `drawCollection`, which may have just made the share button visible.
    if (!SocialManager::getInstance()->isLoggedIn()) main->require("Button_fbSendCollection")->setVisible(false);
    drawPreviews();
}

// First resets every reward, chest and social widget, then shows what the state calls for. The
// early return for an unfinished picture relies on that reset, or paging away from a finished one
// would leave its reward button behind.
void DialogCollections::drawCollection(Collection& collection) {
    Node* main = panel->require("Panel_main");
    Node* node = main->require("collection_node");
    node->setVisible(true);
    fillCollectionNode(collection, node, true, true);
    layOutPuzzleSlots(collection.puzzleCount);
    // An effect left from an earlier redraw belongs to the picture shown then, so it goes before
    // this one may start its own.
    if (Node* old = effect.get()) old->removeFromParent();
    effect = nullptr;

    Node* total = main->require("Panel_goal_total");
    total->require("lbl_progress_blue")->setVisible(collection.puzzleCount > 1);
    for (int slot = 1; slot <= kSlots; ++slot) {
        total->require(format("puzzle_slot_%i", slot))->setVisible(slot <= collection.puzzleCount);
        total->require(format("puzzle_slot_%i_complete", slot))->setVisible(slot <= displayed.finished);
    }
    total->require("profit_complete")->setVisible(false);
    auto* rewardButton = total->require<ui::Button>("Button_getCollectionsReward");
    rewardButton->setEnabled(false);
    rewardButton->setVisible(false);
    // Also cancels a chest jump still waiting from the last redraw, so it has to run before
    // `drawFinished` schedules a new one.
    showChest(nullptr, false);
    setBar(displayed.ratio);
    main->require("Panel_goal")->setVisible(true);
    total->setVisible(true);
    for (const char* name : {"Button_fbSendCollection", "Button_FBconnect", "lbl_collection_shared"}) {
        main->require(name)->setVisible(false);
    }

    auto* starsText = main->require<ui::Text>("Panel_goal/label_starsCount");
    if (!displayed.complete) {
        starsText->setString(format("%i/%i", displayed.stars, displayed.starsTarget));
        starsText->setVisible(true);
        return;
    }
    playCompleteEffect(collection);
    main->require("Panel_goal")->setVisible(false);
    starsText->setVisible(false);
    drawFinished(collection);
}

// A finished picture has two stages. Until it is rewarded, the reward button and chest show.
// Afterwards the goal panel gives way to the social row: share button or shared label when
// connected, the connect button when not, and neither while a connection is being made.
void DialogCollections::drawFinished(const Collection& collection) {
    Node* main = panel->require("Panel_main");
    Node* total = main->require("Panel_goal_total");
    if (!displayed.rewarded) {
        total->require("profit_complete")->setVisible(true);
        auto* rewardButton = total->require<ui::Button>("Button_getCollectionsReward");
        rewardButton->setEnabled(true);
        rewardButton->setVisible(true);
        // The reward may start during the delay, so the callback checks again before it makes the
        // chest jump. The action runs on the chest's holder, where `showChest` can stop it.
        total->require("goal_anim_reward")->runAction(act::callAfter(kChestJumpDelay, [this] {
            if (!isBusy()) showChest("closed_jumping", true);
        }));
        return;
    }
    total->setVisible(false);
    if (SocialManager::connection == SESSION_CONNECTED) {
        main->require("Button_fbSendCollection")->setVisible(!collection.shared);
        main->require("lbl_collection_shared")->setVisible(collection.shared);
    } else if (SocialManager::connection != SESSION_CONNECTING) {
        Node* connect = main->require("Button_FBconnect");
        connect->setVisible(true);
        updateConnectReward(*connect);
    }
}

void DialogCollections::drawPreviews() {
    Node* main = panel->require("Panel_main");
    for (int slot = 2; slot <= 4; ++slot) {
        Node* preview = main->require(format("collection_preview_%i", slot));
        // Slot 3 is the displayed collection, slot 2 the one before and slot 4 the one after. On
        // page 0, slot 2 asks for index -1; a slot that gets no collection is hidden.
        const Collection* collection = controller()->getCollection(displayedIndex + slot - 3);
        preview->setVisible(collection != nullptr);
        if (collection) fillPreviewNode(*collection, preview);
    }
}

// Row `puzzleCount - 1` holds the positions, hence the range check before the lookup. For 3
// puzzles the slots go to 117, 222.5 and 328, and the -1 leaves slot 4 alone. With 2, slots 3 and
// 4 share 314 with slot 2, and `drawCollection` hides them.
void DialogCollections::layOutPuzzleSlots(int puzzleCount) {
    if (puzzleCount < 1 || puzzleCount > kSlots) return;
    Node* total = panel->require("Panel_main/Panel_goal_total");
    for (int slot = 1; slot <= kSlots; ++slot) {
        const float x = kSlotX[puzzleCount - 1][slot - 1];
        if (x < 0) continue;
        total->require(format("puzzle_slot_%i", slot))->setPosition({x, kSlotY});
        total->require(format("puzzle_slot_%i_complete", slot))->setPosition({x, kSlotY});
    }
}

// A ratio of 0.75 makes the bar 462 wide; values outside 0 to 1 are clamped, so it never outgrows
// its slot.
void DialogCollections::setBar(float ratio) {
    Node* bar = panel->require("Panel_main/Panel_goal/goal_slot_complete");
    bar->setContentSize({std::clamp(ratio, 0.0f, 1.0f) * kBar.width, kBar.height});
    bar->setVisible(true);
}

// Works in two modes. A null `clip` stops the holder's actions and puts in a fresh chest at frame
// 0; a name plays that clip on the chest already there. A clip asked for before any chest was
// built does nothing.
void DialogCollections::showChest(const char* clip, bool loop) {
    Node* holder = panel->require("Panel_main/Panel_goal_total/goal_anim_reward");
    if (!clip) {
        holder->stopAllActions();
        holder->removeAllChildren();
        Node* chest = loadLayoutOrEmpty(kChestLayout);
        chest->setTag(kChestTag);
        holder->addChild(chest);
        chestTimeline = Timeline::runOn(chest, kChestLayout);
        chestTimeline->gotoFrameAndPause(0);
        return;
    }
    if (chestTimeline) chestTimeline->play(clip, loop);
}

// Plays once per collection: `rewardAnimationComplete` is stored with the record, so later redraws
// and showings skip it. The puzzles are marked opened here, which lets previews and later drawings
// leave the cover off.
void DialogCollections::playCompleteEffect(Collection& collection) {
    if (effect || collection.rewardAnimationComplete) return;
    Node* place = panel->require("Panel_main/complete_effect");
    Node* shown = loadLayoutOrEmpty(kEffectLayout);
    place->addChild(shown);
    effect = shown;
    effectTimeline = Timeline::runOn(shown, kEffectLayout);
    effectTimeline->play("complete_effect", false);
    for (CollectionPuzzle& puzzle : collection.puzzles) puzzle.opened = true;
    collection.rewardAnimationComplete = true;
    CollectionController::store(collection, true);
    AudioData::playSnd("CollectionComplete");
}

Vec2 DialogCollections::centreOf(const char* name) const {
    Node* main = panel ? panel->findNode("Panel_main") : nullptr;
    Node* node = main ? main->findNode(name) : nullptr;
    if (!ENGINE_CHECK(node)) return {};
    const Size size = node->getContentSize();
    // Takes the node's position as its lower left corner and adds half the scaled size. A 200 by
    // 100 node at (50, 20) with scale 0.5 has its centre at (100, 45). The result is in the main
    // panel's space until the conversion below.
    const Vec2 centre = node->getPosition() + Vec2(size.width * node->getScaleX(), size.height * node->getScaleY()) / 2;
    return main->convertToWorldSpace(centre);
}

Vec2 DialogCollections::getStarsNodeWSPos() const { return centreOf("Panel_goal"); }

Vec2 DialogCollections::getProgressNodeWSPos() const { return centreOf("Panel_goal_total"); }

void DialogCollections::page(int step) {
    if (isBusy()) return;
    AudioData::playSnd("ButtonClick");
    // The inner `max` keeps the upper bound at 0 when there are no collections, since `std::clamp`
    // needs a low bound no greater than the high one. Paging past either end stays on the same
    // page.
    const int index = std::clamp(displayedIndex + step, 0, std::max(0, controller()->getCollectionsCount() - 1));
    displayedIndex = static_cast<uint8_t>(index);
    displayed.sync(displayedIndex);
    update();
}

void DialogCollections::share() {
    Collection* collection = controller()->getCollection(displayedIndex);
    if (!collection) return;
    AudioData::playSnd("ButtonClick");
    SocialManager::getInstance()->PostWallPicture(
        LocalizationData::getLocStr("fb_post_wall_title"), LocalizationData::getLocStr("fb_post_wall_desc"),
        LocalizationData::getLocStr("fb_post_wall_msg"), PublisherPages::address(kSharePage), collection->url);
    // The mark is set and stored as soon as the post is requested, so the redraw below can put the
    // shared label in place of the button.
    collection->shared = true;
    CollectionController::store(*collection, true);
    PlayerInventory::logEventPost("collection");
    displayed.sync(displayedIndex);
    update();
}

// A busy popup refuses with false. A finished, unrewarded picture starts its reward and returns
// true without hiding yet; all other cases hide at once. `rewarding` is set only if `getReward`
// left `animating` on.
bool DialogCollections::animationHide() {
    if (isBusy() || !root) return !isBusy() && Window::animationHide();
    if (!controller()->getCollection(displayedIndex) || !displayed.complete || displayed.rewarded) {
        return Window::animationHide();
    }
    // The flag refuses a reward, so it is set once the reward has started.
    getReward();
    rewarding = animating;
    return true;
}

// Picks the page for the next showing. An index past the end wraps to 0, and a finished collection
// gives way to its successor. With 5 collections, a finished index 2 moves to 3, while a finished
// index 4 stays, having none after it.
void DialogCollections::moveToNextCollection() {
    CollectionController* collections = controller();
    int index = collections->getCurrentCollectionIdx();
    if (index >= collections->getCollectionsCount()) index = 0;
    if (const Collection* current = collections->getCollection(index);
        current && current->isFinished() && index + 1 < collections->getCollectionsCount()) {
        ++index;
    }
    displayedIndex = static_cast<uint8_t>(index);
    displayed.sync(displayedIndex);
}

void DialogCollections::onClose() {
    stopAllActions();
    dropRewardFlights();
    // Both flags go down before `update()` below, which would otherwise return without drawing the
    // next page.
    animating = rewarding = false;
    if (beforeProgress) return keepUnseenProgress();
    moveToNextCollection();
    update();
}

// Needs `beforeProgress` to hold a value, which `onClose` checks; the exchange empties it, so the
// snapshot is restored once. Only the bar and the slot marks are put back by hand, because a full
// `update()` would clear the new marks and could play the completion effect.
void DialogCollections::keepUnseenProgress() {
    // The pieces stay new and unopened, and the same page waits with what it showed before.
    displayed = *std::exchange(beforeProgress, std::nullopt);
    setBar(displayed.ratio);
    for (int slot = 1; slot <= kSlots; ++slot) {
        panel->require(format("Panel_main/Panel_goal_total/puzzle_slot_%i_complete", slot))
            ->setVisible(slot <= displayed.finished);
    }
}

void DialogCollections::onClosed() {
    SpriteFrameCache::instance().removeUnused();
    TextureCache::instance().removeUnused();
    resumeMapEntry();
    // The map instance is asked for only when the map scene reports ready, and after the map entry
    // has resumed.
    if (GameController::isSceneReady(SCENE_TYPE::MAP)) GlobalMap::getMapInstance()->checkAutoStertLevelPostponed();
}
