/*
 * Shows one shared notice, which is unwanted only while a ready map has `entryPopupOpened` set.
 */
#include "Window/PendingWindows.h"

#include "app/GameController.h"
#include "map/GlobalMap.h"

bool WindowPending::isWanted() {
    return !GameController::isSceneReady(SCENE_TYPE::MAP) || !GlobalMap::getMapInstance()->entryPopupOpened;
}

WindowPending::WindowPending(std::string id, bool showAtOnce) : Window(std::move(id), showAtOnce) {
    setLayout("res/popups/PendingWnd");
}
