/*
 * Offers the device's save and the server's for comparison and passes the choice on. The two
 * panels exist only between showing and closing, and an update fills whichever of them exist. A
 * button records the choice and starts the hiding; the choice is acted on only after the popup has
 * closed.
 */
#include "Window/WindowSave.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "map/LocationsController.h"
#include "social/SocialManager.h"
#include "social/playfab/cPlayfabUser.h"

namespace {

// Above the connecting popup, which shows until the choice is made.
constexpr int kPriority = 3;

void showDeviceSave(SavePanel& panel) {
    // The main map, whichever map is open: that is what the backend's overview counts.
    panel.setCompleteLevels(LocationsController::getInstance()->getCountCompleteLevelsWithoutBlockers(""));
    panel.setLastSaveTimestamp(UserProfileSave::getInstance()->last_save);
    for (const InventoryResourceType type : SavePanel::shownResources()) {
        panel.setResourcesCount(type, PlayerInventory::getInstance()->getResAmount(type));
    }
}

void showServerSave(SavePanel& panel) {
    const cOverviewSave& overview = cPlayfabUser::CurrentUser()->serverOverview;
    panel.setCompleteLevels(overview.levels);
    panel.setLastSaveTimestamp(overview.time);
    // Resources that the overview does not list get no count here, whereas the device's panel goes
    // through all the shown ones.
    for (const auto& [type, amount] : overview.resources) panel.setResourcesCount(type, amount);
}

}  // namespace

WindowSave::WindowSave(bool showAtOnce) : Window("save_pop", showAtOnce) {
    setLayout("res/popups/SaveWnd");
    onButton("useLocalSave", [this] { useLocalSave(); });
    onButton("useServerSave", [this] { useServerSave(); });
    priority = kPriority;
}

void WindowSave::update() {
    if (devicePanel) showDeviceSave(*devicePanel);
    if (serverPanel) showServerSave(*serverPanel);
}

void WindowSave::choose(bool server) {
    AudioData::playSnd("ButtonClick");
    useServer = server;
    animationHide();
}

void WindowSave::onShow() {
    // Reset at each showing, so that closing without a button falls back to the device's save and
    // not to an earlier choice.
    useServer = false;
    devicePanel.emplace(panel->require("Panel_main/local_resources"));
    serverPanel.emplace(panel->require("Panel_main/server_resources"));
}

void WindowSave::onClose() {
    // The panels are bound to nodes of the layout, so they are dropped as the popup goes; an
    // update that comes later finds neither and does nothing.
    devicePanel.reset();
    serverPanel.reset();
}

void WindowSave::onClosed() {
    // The map's popups show a progress that may be replaced now.
    if (GameController::isCurrent(SCENE_TYPE::MAP)) WindowController::closeAll();
    SocialManager::getInstance()->ChooseServerOrDeviceSave(useServer);
}
