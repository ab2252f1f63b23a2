/*
 * Runs the update of the resource packs and shows its state. onEnter() subscribes to the reports
 * and starts the update half a second later; start() then asks ResourcesController either to load
 * or, without a connection, just to check its configuration. The reports come back as events that
 * change the status and progress lines, and the one for all packs replaces this scene with the
 * splash scene. Whether the restart button shows is decided by checkRestart(), which is asked
 * again at each change of status.
 */
#include "app/ResourceLoadScreen.h"

#include "app/AppDelegate.h"
#include "app/ButtonHandlers.h"
#include "app/SplashScene.h"
#include "data/LocalizationData.h"
#include "data/packs/ResourceEvents.h"
#include "data/packs/ResourcesController.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr float kFontSize = 36;
constexpr float kTextY = 110;
constexpr float kPanelMargin = 56;
constexpr float kStartDelay = 0.5f;
constexpr float kWifiCheckInterval = 1;

constexpr auto kStatusConnecting = "resource_load_screen_connect_server";
constexpr auto kStatusLoading = "resource_load_screen_load_resources";

}  // namespace

Scene* ResourceLoadScreen::createScene() { return make<ResourceLoadScreen>()->wrapInScene("resource_loading_scene"); }

ResourceLoadScreen::ResourceLoadScreen() {
    const Size screen = director().getVisibleSize();
    addBackground("load_screen.jpg");
    if (Node* wifiPanel = loadLayout("res/WiFi")) {
        wifiPanel->setPosition(screen.width - kPanelMargin, screen.height - kPanelMargin);
        addChild(wifiPanel);
        // Stays null if the layout or its child is missing, which is why updateWifi() checks it.
        // The same goes for the restart button.
        offlineMark = wifiPanel->getChildByName("error");
    }

    // Has to precede the first setStatus(), which looks its text up in these strings.
    LocalizationData::loadSmallStrings();
    statusLabel = addLabel(" ", kFontSize, kTextY);
    // Lifts the status line above the progress line by its own height, measured on the
    // placeholder: a height of 40 puts it at 150.
    statusLabel->setPositionY(kTextY + statusLabel->getContentSize().height);
    progressLabel = addLabel("", kFontSize, kTextY);

    if (Node* reconnectPanel = loadLayout("res/ReconnectPanel")) {
        reconnectPanel->setPosition(screen.width / 2, kPanelMargin);
        addChild(reconnectPanel);
        restartButton = reconnectPanel->getChildByName<ui::Button>("Button_reconnect");
    }
    if (restartButton) {
        ButtonHandlers::localize(*restartButton);
        ButtonHandlers::wire(*restartButton, true, [this](Node*, const std::string&) { onClickRestart(); });
    }
}

void ResourceLoadScreen::onEnter() {
    Layer::onEnter();

    // Binds an event to a method and keeps the listener, so that onExit() can end all
    // subscriptions at once.
    const auto on = [this](const char* event, void (ResourceLoadScreen::*handler)()) {
        listeners.push_back(events().listen(event, [this, handler] { (this->*handler)(); }));
    };
    on(ResourceEvents::FILE_READY, &ResourceLoadScreen::onCompleteLoadResource);
    on(ResourceEvents::ALL_READY, &ResourceLoadScreen::onCompleteLoadResources);
    on(ResourceEvents::LOADING_LIST, &ResourceLoadScreen::onLoadConfig);
    on(ResourceEvents::PROGRESS, &ResourceLoadScreen::updateTextLoadingResources);
    on(ResourceEvents::NO_LIST, &ResourceLoadScreen::showInfoNotLoadedConfig);
    on(ResourceEvents::OUT_OF_ATTEMPTS, &ResourceLoadScreen::showRestartButton);
    on(ResourceEvents::NO_LOGIN, &ResourceLoadScreen::showRestartButton);
    on(AppDelegate::EVENT_RESUME, &ResourceLoadScreen::onResume);

    // The subscriptions above are in place before the update starts, so its first report is not
    // missed.
    scheduleOnce("start", kStartDelay, [this] { start(); });
    schedule("wifi", {.interval = kWifiCheckInterval}, [this](float) { updateWifi(); });
    // Sets the mark at once instead of leaving it to the first tick of the timer.
    updateWifi();
    updateBtnRestart();
}

void ResourceLoadScreen::onExit() {
    // The callbacks hold a plain pointer to this screen and must not be called after it has gone.
    listeners.clear();
    Layer::onExit();
}

void ResourceLoadScreen::start() {
    if (SocialManager::getInstance()->hasConnection()) {
        // The status is set before the controller is called, so a report sent during the call is
        // not overwritten.
        setStatus(kStatusConnecting);
        ResourcesController::getInstance()->start();
    } else {
        setStatus("resource_load_screen_config_check");
        ResourcesController::getInstance()->checkConfig();
    }
    updateWifi();
}

void ResourceLoadScreen::onCompleteLoadResource() {
    setStatus(kStatusLoading);
    updateTextLoadingResources();
}

void ResourceLoadScreen::onCompleteLoadResources() {
    setStatus(kStatusLoading);
    showProgress(100);
    showGame();
}

void ResourceLoadScreen::onLoadConfig() { setStatus("resource_load_screen_load_config"); }

void ResourceLoadScreen::updateTextLoadingResources() {
    showProgress(ResourcesController::getInstance()->getCurProgressLoadingFiles());
}

void ResourceLoadScreen::showInfoNotLoadedConfig() { showRestartButton(); }

// Doesn't show the button by itself: setStatus() refreshes it, and checkRestart() has the last
// word.
void ResourceLoadScreen::showRestartButton() {
    progressLabel->setString("");
    setStatus("resource_load_screen_check_restart");
    updateWifi();
}

// The connection may have changed while the app was in the background.
void ResourceLoadScreen::onResume() {
    updateWifi();
    updateBtnRestart();
}

void ResourceLoadScreen::showGame() { director().replaceScene(SplashScene::createScene()); }

// Takes a localization key, not the text itself, and refreshes the restart button along with the
// line.
void ResourceLoadScreen::setStatus(const std::string& key) {
    statusLabel->setString(LocalizationData::getLocStr(key));
    updateBtnRestart();
}

// 40 gives "40 % / 100 %", since a doubled percent sign prints one.
void ResourceLoadScreen::showProgress(int percent) { progressLabel->setString(format("%d %% / 100 %%", percent)); }

void ResourceLoadScreen::updateWifi() {
    if (offlineMark) offlineMark->setVisible(!SocialManager::getInstance()->hasConnection());
}

void ResourceLoadScreen::updateBtnRestart() {
    if (restartButton) restartButton->setVisible(ResourcesController::getInstance()->checkRestart());
}

void ResourceLoadScreen::onClickRestart() {
    // Asked again at the click, because the answer may have changed since the button was last
    // refreshed.
    if (ResourcesController::getInstance()->checkRestart()) {
        setStatus(kStatusConnecting);
        ResourcesController::getInstance()->restart();
    }
    // The refresh inside setStatus() ran before restart(), so the button is brought up to date
    // once more.
    updateBtnRestart();
}
