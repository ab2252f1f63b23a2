/*
 * Takes a life for the lost level and lets the player leave or try again. restartChosen carries
 * the answer from the button to the closing steps: onClose leaves the level if it is false, and
 * onClosed offers the restart if it is true.
 */
#include "Window/WindowLevelFail.h"

#include "Window/FriendsBoard.h"
#include "Window/LevelReport.h"
#include "Window/LevelTexts.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

WindowLevelFail::WindowLevelFail(bool showAtOnce) : LevelWindow("level_fail_pop", showAtOnce) {
    setLayout("res/popups/LevelFailWnd");
    openSound = "YouLooseWindowPopup";
    sourceTag = "window_level_fail";
    loopsTimeline = false;
    onButton("gameOK", [this] { dismiss(); });
    onButton("gameRestart", [this] {
        // Has to be set before dismiss, since onClose would otherwise leave the level.
        restartChosen = true;
        dismiss();
    });
    onButton("FBconnect", [] { FBconnect(); });
}

void WindowLevelFail::build() { resetFriendsBoard(*panel->require("mainPanel"), levelNumber()); }

// The life is taken when the popup opens, whichever button is pressed later. Without a field,
// neither the life nor the fail count is touched.
void WindowLevelFail::onShow() {
    restartChosen = false;
    if (!field()) return;
    PlayerInventory::getInstance()->useLife();
    levelScene()->incFailCount();
}

void WindowLevelFail::update() {
    if (!field()) return;
    timeline->play(isHardLevel() ? "hard_lvl" : "normal_lvl", true);
    panel->require<ui::Text>("title/lbl_title")->setString(levelTitle(levelNumber()));
    panel->require<ui::Text>("label_game_mode")->setString(modeName(field()->getLevelData().mode));
    updateFriendsBoard(*panel->require("mainPanel"), levelNumber());
}

void WindowLevelFail::log() {
    if (field()) LevelReport(*field()).lost();
}

void WindowLevelFail::onShown() {
    log();
    // Comes after onShow has taken the life, so the inventory is saved without it.
    PlayerData::getInstance()->SaveProgress(SAVE_INVENTORY, true, false);
}

void WindowLevelFail::onClose() {
    if (!restartChosen) leaveLevel();
}

void WindowLevelFail::onClosed() {
    // exchange clears the choice before offerRestart runs, so one press leads to one offer.
    if (std::exchange(restartChosen, false)) offerRestart();
}
