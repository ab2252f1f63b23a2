/*
 * Keeps one list of shown and waiting popups and decides which of them are on screen. Opening and
 * closing both change the list and then run update, which shows the popups whose turn has come and
 * has sortWindows stack them again under the modal layer. Showing or closing a popup can change
 * the list in the middle of a loop, so loops that call into popups walk over a copy. The modal
 * layer and the shade are held here, so they outlive the scenes they are attached to.
 */
#include "Window/WindowController.h"

#include "Window/WindowRegistry.h"
#include "app/GameScene.h"
#include "data/AudioData.h"

using namespace engine;

namespace {

constexpr Color4B kInitialDimming{0, 0, 0, 64};
constexpr uint8_t kDimmedOpacity = 128;
constexpr int kModalZ = 100;
constexpr Size kFallbackScreen{768, 1024};
constexpr float kLongScreenRatio = 1.6f;
// The frame of every popup's panel, which shares its sheet with the popups' pictures.
constexpr const char* kEveryPopupsPictures[] = {"ui/frame.png"};

}  // namespace

WindowController* WindowController::getInstance() { return singleton<WindowController>(); }

WindowController::WindowController()
    : modalLayer(LayerColor::create(kInitialDimming, getVisibleSize())),
      shade(LayerColor::create({0, 0, 0, kDimmedOpacity}, getVisibleSize())) {
    modalLayer->setLocalZOrder(kModalZ);
    modalLayer->setTouchEnabled(true);
    shade->setName("popup_shade");
}

Window* WindowController::create(const std::string& id, bool showAtOnce, Payload userData) {
    if (Window* listed = getWindow(id)) return listed;
    const auto factory = windowFactories().find(id);
    if (factory == windowFactories().end()) return nullptr;

    Window* window = factory->second(id, showAtOnce);
    if (!window) return nullptr;
    // The user data must be in place before update, which may show the popup at once and so run
    // code that reads it.
    window->setUserData(std::move(userData));
    getInstance()->windows.emplace_back(window);
    getInstance()->update();
    return window;
}

void WindowController::decodePicturesAhead() { SpriteFrameCache::instance().decodeAhead({}, kEveryPopupsPictures); }

// The list may hold the last reference while the popup's own close is still running, so the popup
// is kept for the frame before it is erased. A second call finds nothing to erase and stops there.
void WindowController::close(Window* window) {
    window->keepForFrame();
    if (std::erase(getInstance()->windows, window) == 0) return;
    window->removeFromParent(!window->keepAlive);
    getInstance()->update();
}

void WindowController::update() {
    if (windows.empty()) {
        shade->removeFromParent(false);
        return onCloseWindow();
    }

    // A copy, because a popup may open and close others, or itself, as it shows.
    for (Window* window : std::vector(windows)) {
        if (window->isShown() || getWindow(window->getId()) != window) continue;
        // With A, B and C listed and only C asking to show at once, A and C show, and B waits
        // until it is at the front.
        if (window != windows.front() && !window->showAtOnce) continue;
        window->show();
        // A popup that did not stay shown gets neither dimming nor sound.
        if (!window->isShown()) continue;
        onShowWindows(window->darken);
        if (window->playOpenSound) AudioData::playSnd(window->openSound);
    }
    sortWindows();
}

// The sort is stable, so equal priorities keep their order: -1, 5, -1 becomes -1, -1, 5 with the
// two ordinary popups still in the order they came.
void WindowController::sortWindows() {
    std::ranges::stable_sort(windows, {}, [](const Window* window) { return window->priority; });
    // The front popup that darkens what lies behind it darkens the popups behind it too, as the first darkens the
    // scene: one popup at a time looks at the player.
    const Window* front = nullptr;
    bool anyBehind = false;
    // Ends with the last shown popup that darkens and has another shown one behind it. With A, B
    // and C shown and only C not darkening, that is B; with a single popup there is none and the
    // shade stays off.
    for (const Window* window : windows) {
        if (!window->isShown()) continue;
        if (window->darken && anyBehind) front = window;
        anyBehind = true;
    }
    shade->removeFromParent(false);
    // All children get the same z, so the order of adding decides what is drawn on top. The shade
    // goes in just before the front popup.
    for (Window* window : std::vector(windows)) {
        if (!window->isShown()) continue;
        if (window == front) modalLayer->addChild(shade, kModalZ);
        window->removeFromParent(false);
        modalLayer->addChild(window, kModalZ);
    }
}

void WindowController::onShowWindows(bool darken) {
    if (darken) getModalLayer()->setOpacity(kDimmedOpacity);
}

// The dimming stays when no scene runs or when the scene's menu is open.
void WindowController::onCloseWindow() {
    const BaseGameScene* scene = GameScene::runningLayer();
    if (scene && !scene->menuShown) getModalLayer()->setOpacity(0);
}

void WindowController::closeLastWindow() {
    const auto& listed = getWindows();
    const auto last =
        std::find_if(listed.rbegin(), listed.rend(), [](const Window* window) { return window->isShown(); });
    if (last != listed.rend()) (*last)->animationHide();
}

void WindowController::closeById(const std::string& id) {
    if (Window* window = getWindow(id); window && window->isShown()) window->animationHide();
}

// Goes from the back of the list because each close runs update: closing the first one early would
// bring a waiting popup to the front and show it.
void WindowController::closeAll() {
    const std::vector listed = getWindows();
    std::for_each(listed.rbegin(), listed.rend(), [](Window* window) { window->close(); });
}

Window* WindowController::getWindow(const std::string& id) {
    const auto found = std::ranges::find(getWindows(), id, [](const Window* window) { return window->getId(); });
    return found != getWindows().end() ? found->get() : nullptr;
}

void WindowController::updateWindows() {
    for (Window* window : std::vector(getWindows())) {
        if (window->isShown()) window->update();
    }
}

void WindowController::updateScene(Node* scene) {
    getModalLayer()->removeFromParent(false);
    scene->addChild(getModalLayer(), kModalZ);
}

Size WindowController::getVisibleSize() {
    const Size size = director().getVisibleSize();
    return size == Size() ? kFallbackScreen : size;
}

// A 1080 by 1920 frame gives about 1.78 and is long; 768 by 1024 gives 1.33 and is not. The width
// is tested first to avoid dividing by zero.
bool WindowController::isLongScreen() {
    const Size frame = director().getFrameSize();
    return frame.width > 0 && frame.height / frame.width > kLongScreenRatio;
}
