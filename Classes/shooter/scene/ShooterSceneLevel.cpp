// Reading a level for this player, and dressing the scene for it.
#include "app/GameController.h"
#include "data/GameData.h"
#include "data/LevelSave.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "shooter/field/LevelFile.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/BonusSlots.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

// The values are positional, so their order must follow the fields of level_file::Defaults. The
// casts are needed because braces refuse a narrowing conversion to float.
level_file::Defaults configuredDefaults() {
    GameData* config = GameData::getInstance();
    return {static_cast<float>(config->getDoubleParam("pearl_score_bonus", 0)),
            static_cast<float>(config->getIntParam("pearl_star_bonus")),
            config->getIntParam("looses_for_easiest_game")};
}

// Edits only the freshly loaded data, so it has to run before the game receives that data. Comics
// are remembered by chapter id, not by level, so a chapter seen once is dropped wherever it is
// used again.
void strikeOutWhatWasSeen(LevelData& data, const LevelRecord& record) {
    if (PlayerData::getBoolParam(format("level_comics_%i", data.introComics), false))
        data.introComics = LevelData::kNone;
    if (record.info_popup) data.infoPopup.clear();
    // Popup and rewards go together: creditLevelGift takes an empty popup name to mean that there
    // is no gift.
    if (record.reward_popup) {
        data.rewardPopup.clear();
        data.rewards.clear();
    }
}

/// The scenery behind a field that spins.
struct Stage {
    const char* picture;
    Vec2 position;
};

// The order of the tests decides: a boss in a sphere gets boss01 even when its id is 8, and mode
// Other gets boss03 whatever the id. No stage means that both boss pictures are hidden.
std::optional<Stage> stageOf(const LevelData& data) {
    constexpr int kDevipups = 8;
    if (data.mode == LevelMode::Classic || data.mode == LevelMode::Rescue) return std::nullopt;
    if (data.boss.in_sphere != 0) return Stage{"res/levels/boss01.png", {338, 0}};
    if (data.mode == LevelMode::Other || data.boss.id == kDevipups) return Stage{"res/levels/boss03.png", {318, 7}};
    return Stage{"res/levels/boss02.png", {353, 18}};
}

}  // namespace

void ShooterScene::prepareLevel(int level) {
    const std::string& prefix = GameController::getInstance()->mapPrefix;
    const LevelSave* save = PlayerData::getInstance()->getLevel(level, prefix);
    // A level without a save counts as one with a default record.
    const LevelRecord record = save ? LevelRecord(*save) : LevelRecord();
    if (auto data = level_file::load(level, prefix, record.loose_count, configuredDefaults())) {
        levelStartTime = Environment::get().now();
        winGuaranteeUsed = false;
        leftOverBallsLastLine = leftOverLines = 0;
        applyLevelBonuses(*data);
        strikeOutWhatWasSeen(*data, record);
        // The data must be final here. The background and HUD calls below read it back through
        // levelData(), so they come after this.
        game->initWithLevelData(*data);
    }
    showLevelBackground(level);
    showLevelStartHud();
    logStartLevel(level);
}

// A level unlocks bonuses for good, and never takes one away.
void ShooterScene::applyLevelBonuses(LevelData& data) {
    std::vector<int> unlocked;
    for (int slot = 0; slot < LevelData::kBonusSlots; ++slot) {
        InventoryResource* resource = PlayerInventory::getInstance()->getResource(kBonusSlots[slot].stock);
        if (!ENGINE_CHECK(resource)) continue;
        // Noted before the next line overwrites available, or no bonus would ever look new. A slot
        // the level grants while available is false is listed once; after that both flags are
        // true.
        if (data.bonuses[slot] && !resource->available) unlocked.push_back(slot);
        data.bonuses[slot] = resource->available = resource->available || data.bonuses[slot];
    }
    PlayerData::getInstance()->storePlayerInventory();
    showBonusAvailability(data);
    for (int slot : unlocked) {
        // In a boss level the recolour bonus is still unlocked, only its tutorial is left out.
        if (slot != kRecolorSlot || data.mode != LevelMode::Boss) startBonusTutorial(slot);
    }
    if (!unlocked.empty()) PlayerData::getInstance()->SaveProgress(SAVE_INVENTORY, true, false);
}

void ShooterScene::showLevelBackground(int level) {
    const std::string& prefix = GameController::getInstance()->mapPrefix;
    view.gameBg->loadTexture(level_file::backgroundPath(level, prefix));

    const auto stage = stageOf(levelData());
    view.bossBg->setVisible(stage.has_value());
    view.bossBgColor->setVisible(stage.has_value());
    if (!stage) return;
    view.bossBg->loadTexture(stage->picture);
    view.bossBg->setPosition(stage->position);
    view.bossBgColor->loadTexture(level_file::colorStripPath(level, prefix));
    // Anchored at the middle of its left edge, the strip starts at x 0 and is centred vertically
    // on 256.
    view.bossBgColor->setAnchorPoint({0, 0.5f});
    view.bossBgColor->setPosition(0, 256);
}

void ShooterScene::showLevelStartHud() {
    const LevelData& data = levelData();
    const bool bossLevel = data.mode == LevelMode::Boss;
    view.scoreLabel->setString("0");
    view.stackCounter->setString(std::to_string(data.stackSize));
    view.stackCounter->setVisible(true);
    view.progressLabel->setString(bossLevel ? "0/1" : "");
    view.timerLabel->setString("");
    view.timerLabel->setVisible(bossLevel && data.timer > 0);

    view.progressBar->setPercent(0);
    // Star marks sit in proportion to star3, the full bar: with a bar 300 wide and star3 at 6000,
    // a star1 of 2000 lands at 100. Without a star3 the marks stay at 0 instead of dividing by
    // zero.
    const float unitsPerPoint = data.star3 > 0 ? view.progressBar->getContentSize().width / data.star3 : 0;
    view.progressBar->require("progress_delimetr_1")->setPositionX(data.star1 * unitsPerPoint);
    view.progressBar->require("progress_delimetr_2")->setPositionX(data.star2 * unitsPerPoint);

    const int shownMarker = static_cast<int>(data.mode) + 1;
    // The loop stops at the first number without a node, so the markers must be numbered from 1
    // without gaps.
    for (int number = 1; Node* marker = view.hudHolder->findNode(format("mode_%i", number)); ++number) {
        marker->setVisible(number == shownMarker);
    }
}
