/*
 * Decides when the rating popup is due and records the player's answer. The check reads the saved
 * rated flag, the level's own record and two configured numbers. Filling the popup marks the level
 * as asked, so the check then answers no for it. The choice is logged on closing, from a flag that
 * the rate button sets before it dismisses the popup.
 */
#include "Window/WindowRateGame.h"

#include "app/GameController.h"
#include "data/GameData.h"
#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

int currentLevel() {
    return LocationsController::getInstance()->getCurAvailableLevelId(GameController::getInstance()->mapPrefix);
}

LevelSave* levelRecord(int level) {
    return PlayerData::getInstance()->getLevel(level, GameController::getInstance()->mapPrefix);
}

}  // namespace

WindowRateGame::WindowRateGame(bool showAtOnce)
    : Window("rate_game_pop", showAtOnce),
      firstLevel(static_cast<uint16_t>(GameData::getInstance()->getIntParam("rate_game_first_id"))),
      period(static_cast<uint16_t>(GameData::getInstance()->getIntParam("rate_game_period"))) {
    setLayout("res/popups/RateGame");
    onButton("rateGame", [this] { rateGame(); });
}

bool WindowRateGame::checkRateGameNeeded() {
    if (UserProfileSave::getInstance()->game_rated) return false;
    const int level = currentLevel();
    return !levelRecord(level)->rate_game_show && getInstance()->isDue(level);
}

// With a first level of 10 and a period of 5, levels 10, 15 and 20 are due, while 5 is not, since
// it lies before the first. The period is compared with zero before the remainder is taken, which
// would otherwise divide by zero.
bool WindowRateGame::isDue(int level) const {
    const auto low = static_cast<uint16_t>(level);
    if (low == firstLevel) return true;
    return period != 0 && low % period == 0 && firstLevel < low;
}

void WindowRateGame::onShow() { rated = false; }

void WindowRateGame::update() {
    // Kept until closing, so that the log names the level at which the question was asked.
    promptLevel = static_cast<uint16_t>(currentLevel());
    levelRecord(promptLevel)->setRateGameShow(true);
    Node* holder = panel->require("Panel_holder");
    holder->require<ui::Text>("text_bubble/rate_game_desc")
        ->setString(LocalizationData::getLocStrMultiline("rate_description_ios"));
    holder->require("Button_rateGame/ico_coins")->setVisible(false);
}

void WindowRateGame::rateGame() {
    UserProfileSave::getInstance()->setGameRated(true);
    SocialManager::getInstance()->ShowMarketRatePage();
    if (GameController::isSceneReady(SCENE_TYPE::MAP)) GlobalMap::getMapInstance()->checkAutoStertLevelPostponed();
    rated = true;
    dismiss();
}

void WindowRateGame::onClose() {
    SocialManager::getInstance()->logEventWithMapParam(
        "RateUs_Choice",
        {{"level", PlayerInventory::GetLevelNameForAnalytics(promptLevel)}, {"choice", rated ? "Rate" : "Close"}},
        "all");
    rated = false;
    promptLevel = 0;
}
