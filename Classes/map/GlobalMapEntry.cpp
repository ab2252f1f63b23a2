// The entry sequence: what is due when the player arrives on the map, one popup at a time.
#include "Window/LessonWindows.h"
#include "Window/WindowController.h"
#include "Window/WindowRateGame.h"
#include "ads/IAdsManager.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/events/EventsController.h"
#include "map/ComicsController.h"
#include "map/GlobalMap.h"
#include "quests/CollectionController.h"
#include "quests/DailyQuestController.h"
#include "quests/QuestController.h"
#include "shooter/field/LevelFile.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialManager.h"

void GlobalMap::onEnterProcessTask(unsigned flags) {
    if (TutorialManager::getInstance()->getStateParam(TUTOR_STATE_NO_MAP_TASKS)) {
        // The flag goes up with no popup open, so the map stays on hold while the tutorial keeps
        // this state.
        entryPopupOpened = true;
        return;
    }
    EventsController* timedEvents = EventsController::getInstance();
    // The two flags are independent bits. A value of 1 leaves out the windows but still calls the
    // events; 3 leaves out both.
    const bool callEvents = !(flags & ENTER_TASKS_SKIP_EVENTS_CALLBACK);
    const bool eventWindows = !(flags & ENTER_TASKS_SKIP_EVENT_WINDOWS);

    if (callEvents) timedEvents->OnEnteredGlobalMapCallback();
    if (eventWindows && openFairWindow()) return;
    if (openPlayerWindow()) return;

    // The rewards taken above may have started or ended an event.
    if (callEvents) timedEvents->OnEnteredGlobalMapCallback();
    UpdateTimer();
    timedEvents->showAnimationStart();
    if (eventWindows) {
        if (openFairWindow() || openComboWindow()) return;
        // Reached when neither a fair nor a combo popup has opened, so the tutorial is not told
        // while one of them is on screen.
        TutorialManager::getInstance()->onTutorNotify(TNFairUpdated{});
    }

    // The flag may still be up from an earlier popup. The ad offer is then passed over, but the
    // final tasks run all the same and lower it.
    if (!entryPopupOpened && offerAds()) return;
    onEnterProcessFinalTasks();
}

/// The flag is up before the popup shows. A popup that does not open would never resume the sequence, so it is passed
/// by.
bool GlobalMap::waitFor(const std::function<bool()>& open) {
    // The former value is kept and put back, not simply cleared, so a popup that fails to open
    // does not end a wait that was already on.
    const bool waitedBefore = std::exchange(entryPopupOpened, true);
    if (open()) return true;
    entryPopupOpened = waitedBefore;
    return false;
}

bool GlobalMap::openEntryPopup(const std::string& id, const engine::Payload& userData) {
    // Capturing by reference is enough, since waitFor calls the function before it returns.
    return waitFor([&] { return openPopup(id, userData); });
}

bool GlobalMap::openFairWindow() {
    const EventsController* fairs = EventsController::getInstance();
    // One fair popup at most per run: an ended fair comes before a reward, and a reward before a
    // new fair. If the chosen popup does not open, the later cases are not tried in this call.
    if (fairs->GetNeedShowEndTimerFairWindow()) {
        return openEntryPopup("fair_complete_time_popup",
                              EventsController::FairHandle{fairs->GetFairContentToShowEndTimerFairWindow()});
    }
    if (fairs->GetNeedShowRewardFairWindow()) {
        return openEntryPopup("event_reward_popup",
                              EventsController::FairHandle{fairs->GetCompletedFairContentToShowRewardFairWindow()});
    }
    if (fairs->GetNeedShowStartNewFairWindow()) {
        return openEntryPopup("fair_info_popup",
                              EventsController::FairHandle{fairs->GetFairContentToShowStartNewFairWindow()});
    }
    return false;
}

/// Each popup is handed the part that its check found, which need not be the first combo event.
bool GlobalMap::openComboWindow() {
    using Handle = EventsController::ComboHandle;
    const EventsController* combos = EventsController::getInstance();
    if (ActiveComboEventContent* combo = combos->getComboContentToShowMapWindow()) {
        return openEntryPopup("combo_map_popup", Handle{combo});
    }
    if (ActiveComboEventContent* combo = combos->getComboContentToShowRewardWindow()) {
        // An instant combo has a reward popup of its own; for the others the map popup serves here
        // too.
        return openEntryPopup(combo->instant ? "combo_reward_popup" : "combo_map_popup", Handle{combo});
    }
    if (ActiveComboEventContent* combo = combos->getComboContentToShowStartWindow()) {
        return openEntryPopup("combo_start_popup", Handle{combo});
    }
    if (ActiveComboEventContent* combo = combos->getComboContentToShowEndTimeWindow()) {
        return openEntryPopup("combo_complete_time_popup", Handle{combo});
    }
    return false;
}

// Goes from level 1 up to and including the highest, so the lowest level with something due is
// dealt with first. With a highest level of 0 the list is empty. The records belong to PlayerData,
// and changes made through these pointers are changes to the player's save.
std::vector<LevelSave*> GlobalMap::levelRecords() {
    std::vector<LevelSave*> records;
    const int highest = highestLevel();
    for (int number = 1; number <= highest; ++number)
        records.push_back(PlayerData::getInstance()->getLevel(number, mapPrefix()));
    return records;
}

std::optional<LevelData> GlobalMap::levelDataOf(const LevelSave& record) {
    // Callers test the record's mark first, so files are loaded just for levels with something
    // due. They treat an empty result as nothing to show.
    return level_file::load(record.id, mapPrefix(), 0, {});
}

/// A won level's gift is credited with the win; a game that ended before its popup showed it shows it here. The
/// popup marks it shown, so a gift that has no popup to show it is marked here.
bool GlobalMap::openLevelGift() {
    for (LevelSave* record : levelRecords()) {
        if (!record->isRewardPopupDue()) continue;
        const std::optional<LevelData> level = levelDataOf(*record);
        if (level && WindowLevelReward::getLayouts().contains(level->rewardPopup) &&
            openEntryPopup("popup_level_reward", *level)) {
            return true;
        }
        // Clearing the mark keeps the level from being tried again on each arrival. If levels 3
        // and 5 are due and 3 has no known layout, 3 is cleared here and the loop goes on to open
        // the popup for 5.
        record->setRewardPopupDue(false);
    }
    return false;
}

/// A won level's win chapter waits in its record until the map plays it, for the controller's pending chapter is lost
/// with a game that ends before. The record whose chapter is found, or none.
LevelSave* GlobalMap::queueWinComicsDue() {
    for (LevelSave* record : levelRecords()) {
        if (!record->isWinComicsDue()) continue;
        const std::optional<LevelData> level = levelDataOf(*record);
        if (level && level->winComics > 0) {
            ComicsController* comics = ComicsController::getInstance();
            // A chapter that is already pending, 0 or above, is not replaced.
            if (comics->getEnterComics() < 0) comics->setEnterComics(level->winComics);
            return record;
        }
        record->setWinComicsDue(false);
    }
    return nullptr;
}

bool GlobalMap::openPlayerWindow() {
    const PlayerData* player = PlayerData::getInstance();
    DailyQuestController* dailyQuests = DailyQuestController::getInstance();
    CollectionController* collections = CollectionController::getInstance();
    QuestController* quests = QuestController::getInstance();

    if (openLevelGift()) return true;
    if (player->isDailyBonusActive() && waitFor(showDailyBonusDialog)) return true;

    const DailyQuest* daily = dailyQuests->getCurrentQuest();
    if (daily && !daily->complete && daily->checkCompletedGoals() && openEntryPopup("daily_quest_reward")) return true;

    // The exchange is reached just when there are new puzzles, so the one showing is not used up
    // without them. It is used up even if the dialog fails to open; onEnter renews it. The quests
    // below work alike.
    if (collections->HasNewFinishedPuzzles() && !std::exchange(collections->finishedPuzzlesShown, true) &&
        waitFor([this] { return showCollectionsDialog(); })) {
        return true;
    }
    if (WindowRateGame::checkRateGameNeeded() && waitFor(showRateGameDialog)) return true;

    if (quests->HasFinishedQuests() && !std::exchange(quests->finishedQuestsShown, true) &&
        waitFor([this] { return showQuestDialog(); })) {
        return true;
    }
    if (dailyQuests->isInfoDue() && !dailyQuests->isActivated()) {
        // Raised by hand because showInfo gives no answer that waitFor could test. Activating
        // right after makes the condition false on the next run, so the sequence moves on.
        entryPopupOpened = true;
        dailyQuests->showInfo();
        dailyQuests->activate();
        return true;
    }
    return player->starterPackDue && waitFor([this] { return showStarterPack(); });
}

bool GlobalMap::offerAds() {
    IAdsManager* ads = GameData::getInstance()->getAdsManager();
    if (!ads) return false;
    // While comics are due the notice is held back and its flag stays untouched, so a later run
    // can still send it.
    if (UserProfileSave::getInstance()->activate_ad && !checkShowComics()) {
        // A reference, so the exchange below marks the member itself. The main map has its own
        // flag; the event maps share the other.
        bool& noticeSent = isMainMap() ? mainMapAdNoticeSent : eventMapAdNoticeSent;
        if (!std::exchange(noticeSent, true)) {
            ads->notify(isMainMap() ? AdsNotifyType::EnterGame : AdsNotifyType::FairEnterGame);
        }
    }
    // The order matters: the offer is not marked as made until an interstitial has been shown, and
    // from then on it is not made again, even if the popup fails to open.
    return ads->interstitialShown && !std::exchange(ads->noAdsOffered, true) && openEntryPopup("no_ads_pop");
}

void GlobalMap::onEnterProcessFinalTasks() {
    // Lowered first, because the marker may not walk while the flag is up.
    entryPopupOpened = false;
    const int level = highestLevel();
    // Done before the marker update, so a chapter that is due is already in the controller when
    // that runs.
    LevelSave* winComics = queueWinComicsDue();
    updateMarkerPos(true);

    ComicsController* comics = ComicsController::getInstance();
    if (const int chapter = comics->getEnterComics(); chapter >= 0) {
        // Emptied before playing, so the chapter is not started twice. The record's own mark goes
        // now too, and not sooner: a game that ended earlier would still find the chapter due.
        comics->setEnterComics(ComicsController::NO_CHAPTER);
        if (winComics) winComics->setWinComicsDue(false);
        // Counts as the invitation for this run of the game, so none follows a chapter.
        inviteOffered = true;
        // When the chapter ends, the level that was highest at the start is handled like a tap on
        // its marker, with no sender.
        playComics(chapter, [this, level] { levelTouchEvent(nullptr, level); });
        return;
    }
    const SocialManager* social = SocialManager::getInstance();
    // The exchange comes last, so a player who is logged out or has no friends here does not use
    // up the offer. The popup is opened without waitFor, since the sequence is over and has
    // nothing left to resume.
    if (social->isLoggedIn() && !social->getAppFriends().empty() && !std::exchange(inviteOffered, true)) {
        openPopup("invite_friend_pop");
    }
}
