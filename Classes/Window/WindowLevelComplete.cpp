/*
 * Presents the won level and settles what depends on it: hard-level progress, combo event points
 * and the daily quest's item. update fills in the texts and decides questItemShown, which onShown
 * uses for the sound and onClose for marking the item as seen. onShown counts the level, plays the
 * stars and saves. Only after the popup has closed does onClosed lead on to the reward or the map.
 */
#include "Window/WindowLevelComplete.h"

#include "Window/FriendsBoard.h"
#include "Window/LevelReport.h"
#include "Window/LevelTexts.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/PlayerData.h"
#include "game/events/ComboData.h"
#include "game/events/EventsController.h"
#include "map/LocationsController.h"
#include "quests/DailyQuestController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/LevelPrize.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

constexpr int kStars = 3;
constexpr float kStarInterval = 0.4f;
constexpr float kStarPopSeconds = 0.2f;
constexpr float kStarPopScale = 1.2f;

int lastStars() { return PlayerData::getInstance()->lastLevelStars; }

DailyQuest* visibleDailyQuest() {
    DailyQuest* quest = DailyQuestController::getInstance()->getCurrentQuest();
    return quest && quest->visible ? quest : nullptr;
}

}  // namespace

// Also used by the pearl variant, which brings its own id and layout; the buttons and sounds are
// the same for both.
WindowLevelComplete::WindowLevelComplete(std::string id, std::string layout, bool showAtOnce)
    : LevelWindow(std::move(id), showAtOnce) {
    setLayout(std::move(layout));
    openSound = "YouWinWindowPopup";
    sourceTag = "window_level_complete";
    loopsTimeline = false;
    onButton("gameOK", [this] { dismiss(); });
    onButton("FBconnect", [] { FBconnect(); });
}

// Without user data, the score is that of a default GameProgressInfo.
int WindowLevelComplete::getScore() const { return getUserData().valueOr(GameProgressInfo{}).score; }

void WindowLevelComplete::build() { resetFriendsBoard(*panel->require("mainPanel"), levelNumber()); }

void WindowLevelComplete::log() {
    if (field()) LevelReport(*field()).won(lastStars());
}

void WindowLevelComplete::update() {
    if (!field()) return;
    panel->require<ui::Text>("title/lbl_title")->setString(levelTitle(levelNumber()));
    panel->require<ui::Text>("label_score")->setString(std::to_string(getScore()));
    updateFriendsBoard(*panel->require("mainPanel"), levelNumber());

    // Settled before the clip is chosen, because the quest clips are separate ones for both normal
    // and hard levels.
    questItemShown = showQuestItem();
    const char* plainClip = isHardLevel() ? "hard_lvl" : "normal_lvl";
    const char* questClip = isHardLevel() ? "hard_quest_lvl" : "norm_quest_lvl";
    timeline->play(questItemShown ? questClip : plainClip, true);
}

// Returns false without touching the nodes when there is no visible quest or it has nothing to
// show for this level. The count is fixed at one item a level.
bool WindowLevelComplete::showQuestItem() {
    DailyQuest* quest = visibleDailyQuest();
    if (!quest || !quest->checkShowCompleteLevel(levelNumber())) return false;

    panel->require<ui::Text>("mainPanel/label_daily_quest_item_count")->setString("1");
    Node* icon = panel->require("quest_item_icon");
    icon->stopAllActions();
    Timeline::runOn(icon, "res/ui/Quest_item_icon")
        ->play(DailyQuestController::getInstance()->getActiveItemName(), false);
    return true;
}

void WindowLevelComplete::onShown() {
    if (questItemShown) AudioData::playSnd("DailyQuestItem");
    completeLevel();
    showStars(lastStars());
    Timeline::runOn(root, "res/ui/Rays_anim")->gotoFrameAndPlay(0, true);
    PlayerData::getInstance()->SaveProgress(SAVE_INVENTORY, true, false);
}

void WindowLevelComplete::completeLevel() {
    // Blockers stand on the main map only, and so do the hard levels that open them.
    if (!isHardLevel() || !GameController::getInstance()->mapPrefix.empty()) return;
    // The last available marker is the one the player has reached. Only if it is a blocker is this
    // level counted, under the blocker's level number.
    const LevelMarker* next = LocationsController::getInstance()->getLastAvailableLevelMarker("");
    if (next && next->isBlocker()) PlayerData::getInstance()->useHardLevel(next->getLevel(), levelNumber());
}

// Stars appear one by one at 0.4, 0.8 and 1.2 seconds after POP_SHOW_TIME. Each takes 0.2 seconds
// to grow and 0.2 to settle, so one is done as the next begins. With two stars earned, the third
// is hidden and gets no action.
void WindowLevelComplete::showStars(int stars) {
    for (int i = 1; i <= kStars; ++i) {
        Node* star = panel->require(format("mainPanel/star_%i/star", i));
        star->setVisible(false);
        if (i > stars) continue;
        // The number is captured by value, since the action runs long after the loop has ended.
        Action* chime = act::call([i] { AudioData::playEffectOnce(format("LevelWinStarsCountdown%i", i)); });
        star->runAction(act::sequence(act::delay(POP_SHOW_TIME + static_cast<float>(i) * kStarInterval), act::show(),
                                      act::scaleTo(kStarPopSeconds, kStarPopScale), chime,
                                      act::scaleTo(kStarPopSeconds, 1)));
    }
}

// Combos are added only if the event is counting and the field has collected some.
void WindowLevelComplete::onClose() {
    // A field that was set up before the event began has counted nothing.
    const ComboData* combos = field() ? field()->getComboData() : nullptr;
    ActiveComboEventContent* event = EventsController::getInstance()->getActiveComboContent();
    if (event && event->checkCalculate() && combos && combos->getCount() > 0) {
        event->addComboData(combos);
        // Stored at once: the way back to the map is long enough for the game to be killed on it.
        EventsController::getInstance()->saveEventProgress();
    }

    DailyQuest* quest = questItemShown ? visibleDailyQuest() : nullptr;
    // Cleared only if the item was really shown in this popup, so a level whose item was not shown
    // keeps its mark.
    if (DailyQuestLevel* record = quest ? quest->getLevel(levelNumber()) : nullptr) record->showComplete = false;
}

void WindowLevelComplete::onClosed() {
    // showLevelReward returns false when there is no reward to show, and the map is opened at
    // once. Without a level scene neither happens.
    if (levelScene() && !levelScene()->showLevelReward()) activateMap(levelNumber());
}

void WindowLevelCompleteWithPearls::update() {
    // The base fills in the shared texts and picks the clip; the pearl count is added after it.
    WindowLevelComplete::update();
    if (!field()) return;
    // Worked out for display from the level's data, the score and the stars; nothing is credited
    // here.
    const int pearls = pearlsEarned(field()->getLevelData(), getScore(), lastStars());
    panel->require<ui::Text>("label_pearls")->setString(std::to_string(pearls));
}
