// The end of an attempt: its effects, what it earns, and the popups that follow.
#include "Window/LessonWindows.h"
#include "Window/WindowController.h"
#include "ads/IAdsManager.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "data/LevelSave.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/ComicsController.h"
#include "quests/CollectionController.h"
#include "quests/DailyQuestController.h"
#include "quests/QuestController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/AnimatedSprite3D.h"
#include "shooter/scene/LevelPrize.h"
#include "shooter/scene/ShooterScene.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {

constexpr int kMaxPlayOns = 3;
constexpr int kDavyPussBossId = 8;
// The catalogue's id holds a replacement character where its "C" should be.
constexpr auto kComplimentSound = "Laska\uFFFDompliment";

/// The rewards that analytics count as boosters.
constexpr GameResourceType kBoosterRewards[] = {
    GameResourceType::BonusOctopus,   GameResourceType::BonusFireball,    GameResourceType::BonusRecolor,
    GameResourceType::BoosterBalls,   GameResourceType::BoosterBomb,      GameResourceType::BoosterTornado,
    GameResourceType::BoosterPiranha, GameResourceType::BoosterThirdBall, GameResourceType::BoosterAim,
};

int starsFor(int score, const LevelData& level) {
    if (score >= level.star3) return 3;
    if (score >= level.star2) return 2;
    return score >= level.star1 ? 1 : 0;
}

bool isUnlockLevel(const char* configKey, int level) {
    return GameData::getInstance()->getIntParam(configKey) == level;
}

/// Passes a win on to quests, collections and the daily quest, or opens those that the level unlocks.
void advanceMetaGame(int level, int newStars) {
    QuestController* quests = QuestController::getInstance();
    if (isUnlockLevel("quests_available_after", level) && !quests->isActivated()) {
        quests->Activate();
    } else if (newStars > 0) {
        quests->UpdateQuest(QuestType::LevelStars, {.count = newStars});
    }

    CollectionController* collections = CollectionController::getInstance();
    if (isUnlockLevel("collections_available_after", level) && !collections->isActivated()) {
        collections->Activate();
    } else if (newStars > 0) {
        collections->UpdateCollections(newStars);
    }

    if (!GameController::getInstance()->mapPrefix.empty()) return;
    DailyQuestController* daily = DailyQuestController::getInstance();
    level == daily->getAvailableAfter() && !daily->isInfoDue() ? daily->activateInfo() : daily->completeLevel(level);
}

/// Whether the player earns pearls yet. The level that opens them does so for the next one.
bool checkPearlsAvailable(int level) {
    InventoryResource* pearls = PlayerInventory::getInstance()->getResource(InventoryResourceType::Pearls);
    if (!ENGINE_CHECK(pearls)) return false;
    if (pearls->available) return true;
    if (isUnlockLevel("pearls_available_from", level)) {
        pearls->available = true;
        PlayerData::getInstance()->storePlayerInventory();
        PlayerData::getInstance()->SaveProgress(SAVE_INVENTORY, true, false);
    }
    return false;
}

int creditPearls(const LevelData& level, int score, int stars) {
    const int pearls = pearlsEarned(level, score, stars);
    PlayerInventory::addRes(InventoryResourceType::Pearls, pearls, false, true);
    PlayerInventory::logEventResource("Coins_get", GameResource::GetStringName(GameResourceType::Pearls), pearls,
                                      "complete_level");
    return pearls;
}

void creditReward(const RewardData& reward) {
    const InventoryResourceType slot = PlayerInventory::getRewardResourceTypeByName(reward.resource);
    PlayerInventory::addRes(slot, reward.count, false, true);
    for (GameResourceType type : kBoosterRewards) {
        if (GameResource::GetInventoryType(type) != slot) continue;
        PlayerInventory::logEventResource("Booster_get", GameResource::GetStringName(type), reward.count,
                                          "tutorial_reward");
    }
}

/// A won level's gift is credited with the win, in the same frame and so in the same save as the level's record: a
/// game that ends before the gift's popup has shown it keeps it, and the map shows it then; a win that was not saved
/// has none. Tells whether there was one to credit.
bool creditLevelGift(const LevelData& level, LevelSave& record) {
    if (level.rewardPopup.empty() || record.reward_popup) return false;
    record.reward_popup_due = true;
    record.setRewardPopup(true);
    for (const RewardData& reward : level.rewards) creditReward(reward);
    return true;
}

/// A won level's win chapter is queued with the win, in the same save as the level's record, which holds it until the
/// map has played it: a game that ends before then plays it at the next arrival on the map.
void queueWinComics(const LevelData& level, LevelSave& record) {
    if (level.winComics <= 0 || record.win_comics) return;
    ComicsController::getInstance()->setEnterComics(level.winComics);
    record.win_comics_due = true;
    record.setWinComics(true);
}

void reportLevelEnd(const ShooterGame& game, bool win, const LevelResult& result) {
    SocialManager::getInstance()->AnalyticsReportLevelEnd(game.getLevelData().number, win,
                                                          game.GetSpentResourcesStats(), result);
}

const char* bossSound(int bossId, bool win) {
    if (bossId == kDavyPussBossId) return win ? "BossDavyPussBallDefeated" : "BossLevelDavyPussFailed";
    return win ? "BossDefeated" : "BossLevelFailed";
}

}  // namespace

void ShooterScene::onGameCompleteEffect(const GameProgressInfo& info) {
    WindowController::getModalLayer()->setTouchEnabled(true);
    TutorialController::getInstance()->obtainShot();

    const std::string mood = info.win ? "win" : "loss";
    const std::string idle = mood + "_idle";
    view.laska->play(mood, idle.c_str());
    view.miu->playWithCallBack(mood, [this, idle] { view.miu->playIdleWithTwoParts(idle, idle + "_reverse"); });

    if (info.win) AudioData::playSnd(kComplimentSound);
    if (game->isBossMode()) AudioData::playSnd(bossSound(levelData().boss.id, info.win));
    if (!info.win) {
        reportLevelEnd(*game, false, {});
        calculateLeftOverBalls();
    }
}

void ShooterScene::onGameResult(const GameProgressInfo& info) {
    if (std::exchange(resultHandled, true)) return;
    stopLevelTimer();
    // The level runs on behind its menu, which would otherwise still be open in the next attempt.
    if (menuShown) closeGameMenu();
    IAdsManager* ads = GameData::getInstance()->getAdsManager();
    if (ENGINE_CHECK(ads)) ads->lastLevelWon = info.win;
    info.win ? onLevelWon(info) : onLevelLost(info);
}

void ShooterScene::onLevelWon(const GameProgressInfo& info) {
    const LevelData& level = levelData();
    const std::string& prefix = GameController::getInstance()->mapPrefix;
    const bool withPearls = checkPearlsAvailable(level.number);
    const LevelResult old = PlayerData::getInstance()->getLevelResult(level.number, prefix);
    LevelResult result{.score = info.score, .stars = starsFor(info.score, level)};

    advanceMetaGame(level.number, result.stars - old.stars);
    if (old.score <= 0) SocialManager::getInstance()->AnalyticsReportLevelUnlocked(level.number + 1);
    if (withPearls) result.pearls = creditPearls(level, result.score, result.stars);
    reportLevelEnd(*game, true, result);
    giftCredited = creditLevelGift(level, *levelRecord(level.number));
    queueWinComics(level, *levelRecord(level.number));
    PlayerData::getInstance()->storeLevelResult(level.number, prefix, result, true, true);

    showDeBrief(true);
    WindowController::create(withPearls ? "level_complete_with_pearls_pop" : "level_complete_pop", false, info);
    playOnCount = 0;
    AudioData::fadeOut();
}

void ShooterScene::onLevelLost(const GameProgressInfo& info) {
    levelRecord(levelData().number)->incLooseCount();
    PlayerData::getInstance()->SaveProgress(SAVE_LEVELS, false, false);

    // More shots are no help against a timer or an emptied field.
    if (info.shotsLeft > 0 || playOnCount >= kMaxPlayOns) return showFailPopUp();
    onDataUpdate();
    ++playOnCount;
    WindowController::create("more_bubbles_pop");
}

void ShooterScene::showDeBrief(bool win) { WindowController::create(win ? "debrief_win" : "debrief_loose"); }

void ShooterScene::abandonAttempt() {
    unschedule(kStartPlayTimer);
    stopLevelTimer();
    resultHandled = true;
    playOnCount = 0;
    for (const char* id : {"level_fail_pop", "debrief_loose", "more_bubbles_pop"}) {
        if (Window* waiting = WindowController::getWindow(id); waiting && !waiting->isShown()) waiting->close();
    }
}

void ShooterScene::showFailPopUp() {
    playOnCount = 0;
    showDeBrief(false);
    WindowController::create("level_fail_pop");
    AudioData::fadeOut();
}

bool ShooterScene::showLevelReward() {
    if (!game || !game->isGameWinResult()) return false;
    const LevelData& level = levelData();
    if (!std::exchange(giftCredited, false) || !WindowLevelReward::getLayouts().contains(level.rewardPopup))
        return false;
    WindowController::create("popup_level_reward", false, level);
    return true;
}
