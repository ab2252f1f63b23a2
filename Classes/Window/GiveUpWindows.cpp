/*
 * Ends a running attempt once the player confirms: giveUp() logs it, takes a life, abandons it and
 * dismisses the popup. The subclass's closing hook then reads `givenUp` to leave for the map or to
 * offer a restart.
 */
#include "Window/GiveUpWindows.h"

#include "Window/LevelReport.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"

void WindowGiveUp::giveUp() {
    // A shot that was still under way may have won the level meanwhile, and then there is nothing to give up.
    givenUp = field() && !field()->isGameWinResult();
    if (givenUp) {
        // Logged before the attempt is abandoned, because the reports read their figures from the
        // field and its scene.
        log(*field());
        PlayerInventory::getInstance()->useLife();
        levelScene()->abandonAttempt();
    }
    dismiss();
}

void WindowGiveUp::log(const ShooterGame& game) const { LevelReport(game).givenUp(); }

WindowQuiteLevel::WindowQuiteLevel(bool showAtOnce) : WindowGiveUp("level_quite_pop", showAtOnce) {
    setLayout("res/popups/QuiteLevelWnd");
    onButton("exitGame", [this] { giveUp(); });
}

void WindowQuiteLevel::log(const ShooterGame& game) const {
    WindowGiveUp::log(game);
    SocialManager::getInstance()->AnalyticsReportLevelEnd(levelNumber(), false, game.GetSpentResourcesStats(), {});
}

// A popup closed without its button leaves `givenUp` false, so the level stays where it is.
void WindowQuiteLevel::onClose() {
    if (givenUp) leaveLevel();
}

WindowReplayLevel::WindowReplayLevel(bool showAtOnce) : WindowGiveUp("level_replay_pop", showAtOnce) {
    setLayout("res/popups/ReplayLevelWnd");
    onButton("replay", [this] { giveUp(); });
}

void WindowReplayLevel::onClosed() {
    if (givenUp) offerRestart();
}
