/*
 * Ends the application from a popup: the button only records the wish and starts the hiding, and
 * the analytics session and the director are ended once the popup has closed.
 */
#include "Window/WindowQuiteGame.h"

#include "data/AudioData.h"
#include "social/SocialManager.h"

WindowQuiteGame::WindowQuiteGame(bool showAtOnce) : Window("game_quite_pop", showAtOnce) {
    setLayout("res/popups/QuiteGameWnd");
    onButton("exitGame", [this] { exitGame(); });
    blocksField = true;
}

void WindowQuiteGame::exitGame() {
    AudioData::playSnd("ButtonClick");
    exitRequested = true;
    animationHide();
}

void WindowQuiteGame::onClosed() {
    if (!exitRequested) return;
    SocialManager::getInstance()->endAnalyticsSession();
    engine::director().end();
}
