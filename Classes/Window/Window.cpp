/*
 * Runs a popup from opening to closing. `show` loads the layout on first use, fills it through the
 * virtual hooks and starts the opening animation; `animationHide` plays the way out and ends in
 * `close`, which undoes what `show` set up and hands the popup back to `WindowController`. The
 * flags `shown`, `hiding` and `showDone` keep these paths from overlapping. Clicks reach the
 * handlers by key through `buttonClickEvent`.
 */
#include "Window/Window.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "game/PlayerInventory.h"
#include "map/GlobalMap.h"
#include "shooter/scene/ShooterScene.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

// Marks the show and hide animations, so that one can stop the other without touching other
// actions on the panel.
constexpr int kPanelActionTag = 7001;
constexpr Vec2 kFoldedScale{0.001f, 0.1f};
constexpr float kUnfoldDelay = 0.2f;
constexpr float kUnfoldSeconds = 0.2f;
constexpr float kFadeDelay = 0.2f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kHideSeconds = 0.3f;
constexpr float kHiddenScale = 0.1f;

/// The boss is drawn by a camera of its own, and would show through a popup.
void setBossVisible(bool visible) {
    if (GameController::isSceneReady(SCENE_TYPE::LEVEL)) ShooterScene::getSceneInstance()->setVisibleBoss(visible);
}

}  // namespace

Window::Window(std::string windowId, bool showAtOnce) : showAtOnce(showAtOnce), id(std::move(windowId)) {
    onButton("closePopUp", [this] { animationHide(); });
}

// The order matters to subclasses: the layout is built before `onShow`, `update` fills in the
// content before the animation starts, and `onShown` comes last. A repeated call while shown does
// nothing.
void Window::show() {
    if (shown) return;
    shown = true;
    hiding = false;
    if (!root) loadLayout();
    restartTimeline();
    // From the first frame of its opening, while its panel is still folded, nothing behind the popup takes a touch.
    touchCatcher = input().listenTouch(this, {.began = [this](const Touch&) { return isVisibleInTree(); }});
    if (blocksField) WindowController::getModalLayer()->setTouchEnabled(true);
    if (sourceTag) activateSocialConnectDispatcher();

    trace("popup %s", id.c_str());
    onShow();
    update();
    animationShow();
    onShown();
    // `onShown` may already have closed the popup, and the boss must not stay hidden then.
    if (shown) setBossVisible(false);
}

void Window::loadLayout() {
    root = loadLayoutOrEmpty(getLayoutPath());
    root->setPosition(WindowController::getVisibleSize().center());
    addChild(root);

    // With a damaged layout the panel is an empty stand-in, and the back key can still close the popup.
    panel = root->require(getPanelName());
    if (!panel->getParent()) root->addChild(panel);
    // The scale depends on the panel's width, so the panel must be set first. `build` runs last,
    // when texts and buttons are ready for a subclass to change.
    panel->setScale(getTargetScale());
    localizeDialog(panel);
    prepareButtons(panel);
    build();
}

void Window::restartTimeline() {
    if (timeline) timeline->stop();
    timeline = Timeline::runOn(root, getLayoutPath());
    if (loopsTimeline) timeline->gotoFrameAndPlay(0, true);
}

// Closes at once, without animation. `shown` drops before the hooks run, so a `close` called from
// `onClose` takes the short path above and does not run them twice.
void Window::close() {
    // One that only waited has set nothing up, and has no outcome to follow.
    if (!shown) return WindowController::close(this);
    // A refusal leaves the popup shown and untouched.
    if (!mayClose()) return;

    // `WindowController::close` may let go of the popup, yet `onClosed` still runs on it
    // afterwards.
    keepForFrame();
    // The popup is still in the list at this point, so a size of 1 means that no other remains.
    if (WindowController::getWindows().size() <= 1) setBossVisible(true);
    shown = false;
    touchCatcher.reset();
    deactivateSocialConnectDispatcher();
    if (blocksField) WindowController::getModalLayer()->setTouchEnabled(false);

    trace("popup %s closed", id.c_str());
    onClose();
    WindowController::close(this);
    onClosed();
}

float Window::getWindowAdditionalScale() const { return WindowController::isLongScreen() ? additionalScale : 1; }

void Window::shrinkOnSquatScreens(float scale) {
    constexpr float kSquatScreenRatio = 0.75f;
    // A 768 by 1024 screen gives exactly 0.75 and counts as squat; 720 by 1280 gives 0.56 and does
    // not.
    if (const Size screen = WindowController::getVisibleSize(); screen.width / screen.height >= kSquatScreenRatio)
        baseScale = scale;
}

// Needs `root` and `panel`, so it can be called from `build` on, not earlier. It can lower
// `baseScale` but never raise it.
void Window::keepTopBarInSight(float frameHeight) {
    // The top bar's height with its rope, and how far a ribbon rises above its frame.
    constexpr float kTopBar = 106;
    constexpr float kRibbonRise = 36;
    // Between the top bar and the screen's bottom edge: as large as fits there, and lowered to lie there.
    const Size screen = WindowController::getVisibleSize();
    const float room = screen.height - kTopBar;
    // With a screen height of 960, a frame of 1000 and no other scaling, room is 854 and the scale
    // 854 / 1036 = 0.824. The ribbon's top would reach 922, so the root drops by 68 to 412, which
    // puts the frame's lower edge at 0.
    baseScale = std::min(baseScale, room / (frameHeight + kRibbonRise));
    const float top = screen.height / 2 + getTargetScale() * (frameHeight / 2 + kRibbonRise);
    root->setPositionY(screen.height / 2 + std::min(0.0f, room - top));
}

float Window::getTargetScale() const {
    const float width = panel->getContentSize().width;
    return (width > 0 ? WindowController::getVisibleSize().width / width : 1) * getWindowAdditionalScale() * baseScale;
}

void Window::animationShow() {
    if (!panel) return;
    showDone = false;
    panel->stopActionByTag(kPanelActionTag);
    // Starts one screen height up, transparent and folded; the drop, the unfolding and the fade
    // then run side by side, and `finish` waits for the longest of them.
    panel->setPositionY(WindowController::getVisibleSize().height);
    panel->setOpacity(0);
    panel->setScale(kFoldedScale.x, kFoldedScale.y);

    Action* drop = act::ease(easing::backOut, act::moveTo(POP_SHOW_TIME, {}));
    Action* unfold = act::sequence(act::delay(kUnfoldDelay), act::scaleTo(kUnfoldSeconds, getTargetScale()));
    Action* fade = act::sequence(act::delay(kFadeDelay), act::fadeIn(kFadeSeconds));
    Action* finish = act::call([this] {
        panel->setPosition({});
        onShowAnimationEnd();
    });
    panel->runAction(act::sequence(act::spawn(drop, unfold, fade), finish), kPanelActionTag);
}

// A hide stops the opening animation, whose end then never sets `showDone`; `hiding` counts as
// complete so that nobody waits for it.
bool Window::checkCompleteAnimationShow() const { return !panel || hiding || showDone; }

void Window::onShowAnimationEnd() {
    showDone = true;
    trace("popup %s ready", id.c_str());
    events().dispatch(EVENT_SHOW_DONE, this);
}

// Returns whether a hide has begun: false without a panel, during an earlier hide, or when
// `mayClose` refuses.
bool Window::animationHide() {
    if (!panel || hiding || !mayClose()) return false;
    hiding = true;
    panel->stopActionByTag(kPanelActionTag);
    // The hide may cut the drop short, so the panel is brought to its resting height first.
    panel->setPositionY(0);

    Action* shrink = act::ease(easing::sineInOut, act::scaleTo(kHideSeconds, kHiddenScale));
    // Fades during the last 0.1 s of the 0.3 s shrink.
    Action* fade = act::sequence(act::delay(kFadeDelay), act::fadeOut(kFadeSeconds));
    panel->runAction(act::sequence(act::spawn(shrink, fade), act::call([this] { onHideAnimationEnd(); })),
                     kPanelActionTag);
    return true;
}

void Window::onHideAnimationEnd() {
    events().dispatch(EVENT_HIDE_DONE, this);
    // Cleared before `close`, which asks `mayClose` again: if that refuses now, the popup stays
    // open and can be hidden later.
    hiding = false;
    close();
}

void Window::localizeDialog(Node* node) {
    if (!node) return;
    ButtonHandlers::localize(*node);
    for (Node* child : node->getChildren()) localizeDialog(child);
}

void Window::prepareButtons(Node* node, bool pressedAction) {
    if (!node) return;
    // A button is wired as a whole, and the search does not go on into its children.
    if (ButtonHandlers::isButtonNode(*node)) {
        ButtonHandlers::wire(*node, pressedAction, std::bind_front(&Window::buttonClickEvent, this));
        return;
    }
    for (Node* child : node->getChildren()) prepareButtons(child);
}

bool Window::callFunction(const std::string& key, Node* sender) { return !hiding && handlers.call(key, sender); }

// The default click sounds when no handler takes the key, which includes any click during a hide;
// a handler makes its own sound. With `clicksBlocked` there is neither action nor sound.
void Window::buttonClickEvent(Node* sender, const std::string& key) {
    if (!clicksBlocked && !callFunction(key, sender)) AudioData::playSnd("ButtonClick");
}

// Only this popup's listener: another's, or the menu's, keeps reporting its own connects.
void Window::deactivateSocialConnectDispatcher() { connectListener.reset(); }

void Window::activateSocialConnectDispatcher() {
    connectListener = events().listen("success_connect_facebook",
                                      [this] { PlayerInventory::logEventFbConnect("FBConnect_Success", sourceTag); });
}

void Window::addGold() {
    WindowController::create("bank_pop", true);
    AudioData::playSnd("ButtonClick");
}

void Window::addLives() {
    // With lives already full there is nothing to fill, so no popup opens and no click sounds.
    if (PlayerInventory::getInstance()->isResourceFullCharge(InventoryResourceType::Lives)) return;
    AudioData::playSnd("ButtonClick");
    WindowController::create("fill_lives_pop", true);
}

void Window::addPearls() {
    AudioData::playSnd("ButtonClick");
    WindowController::create("fill_pearls_pop", true);
}

void Window::resumeMapEntry(int flags) {
    if (!GameController::isSceneReady(SCENE_TYPE::MAP)) return;
    // Continues the map's entry steps only if a popup had been opened as part of them.
    if (GlobalMap* map = GlobalMap::getMapInstance(); map->entryPopupOpened) map->onEnterProcessTask(flags);
}

void Window::dismiss() {
    AudioData::playSnd("ButtonClick");
    animationHide();
}

void Window::askFriends(MSG_TYPES request) {
    BaseGameScene* scene = GameController::getCurrentLayer();
    if (!scene || !SocialManager::getInstance()->isLoggedIn()) return;
    // Stored on the scene before the popup is created, so the request is in place when that popup
    // opens.
    scene->askType = request;
    WindowController::create("ask_friend_pop", true);
}

void Window::FBconnect() {
    if (BaseGameScene* scene = GameController::getCurrentLayer()) scene->FBconnect();
}
