/*
 * The common base of the game's scenes: it loads the layout, wires its buttons to named handlers,
 * and deals with the menu, the back key and the social session. `init()` comes first and registers
 * what `show()` needs to load the layout; `onEnter()` then moves the HUD and the tutorial holder
 * into the modal layer, and `hide()` takes it all apart. That layer is shared by all scenes and
 * outlives them, so each scene must put its parts in and take them out again. Session changes
 * arrive through `onFBSessionChange()`, which closes the connecting popup and reports the outcome.
 */
#include "app/BaseGameScene.h"

#include "Window/WindowController.h"
#include "app/GameScene.h"
#include "app/GameUINode.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/SaveFlags.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "map/ComicsController.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr int kTutorHolderZ = 200;
constexpr auto kMenuShowClip = "show";
constexpr auto kMenuHideClip = "hide";
constexpr auto kConnectingPopup = "fb_connecting";

bool backKeyIgnored() { return TutorialManager::getInstance()->getStateParam(TUTOR_STATE_NO_BACK_KEY); }

// Names the popup that tells the player how a connection went; a state without an outcome gives
// the connecting popup itself.
const char* outcomePopup(SESSION_STATE state) {
    switch (state) {
        case SESSION_CONNECTED: return "fb_connect_ok";
        case SESSION_DISCONNECTED: return "fb_disconnected";
        case SESSION_FAILED: return "fb_connect_failed";
        case SESSION_CONNECTING: break;
    }
    return kConnectingPopup;
}

}  // namespace

// "12,34" gives (12, 34). Text with one piece, three pieces or an empty piece gives the zero
// vector.
Vec2 BaseGameScene::PosFromString(std::string_view text) {
    const std::vector<std::string> pieces = split(text, ',');
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) return {};
    return {static_cast<float>(parseDouble(pieces[0])), static_cast<float>(parseDouble(pieces[1]))};
}

void BaseGameScene::init(const std::string& layout) {
    layoutPath = layout;
    visibleSize = director().getVisibleSize();
    visibleOrigin = director().getVisibleOrigin();
    // The scene's own reader name and the general one both produce a `GameUINode`, and must be
    // known before `show()` loads the layout.
    for (const std::string& reader : {getSceneName() + "Reader", std::string("GameUIReader")}) {
        registerLayoutReader(reader, [] { return make<GameUINode>(); });
    }
    initTouch();
    initKeyboard();
    registerFunctions();
    addCustomEventListeners();
    setTouchEnabled(true);
}

// The root comes first because the later steps search in it; a scene without a layout gets none of
// them.
void BaseGameScene::show() {
    initRoot();
    if (!root) return;
    initMenuButtons();
    initGlobalUI();
    initTutorialComponent();
    seekLayoutButtons(hudHolder);
}

void BaseGameScene::initRoot() {
    root = layoutPath.empty() ? nullptr : loadLayout(layoutPath);
    if (!root) return;
    root->setContentSize(visibleSize);
    // Two timelines run on the same root: the layout's own loops from its first frame, while the
    // menu's is kept for `showMenu()` to play.
    Timeline::runOn(root, layoutPath)->gotoFrameAndPlay(0, true);
    menuTimeline = Timeline::runOn(root, getActMenuPath());
    addChild(root);
}

void BaseGameScene::initMenuButtons() {
    soundBox = root->findNode<ui::CheckBox>("Button_switch_snd");
    musicBox = root->findNode<ui::CheckBox>("Button_switch_msc");
    restoreButton = root->findNode<ui::Button>("Button_restorePayments");
    updateTransactions();
}

void BaseGameScene::initTutorialComponent() {
    if (!hudHolder) return;
    tutorHolder = root->getChildByName("tutor_holder");
    if (!tutorHolder) return;
    // Taken out of the layout without cleanup; the member keeps it alive until `onEnter()` hangs
    // it in the modal layer.
    tutorHolder->removeFromParent(false);
    tutorHolder->setScale(hudHolder->getScale());
}

void BaseGameScene::hide() {
    clearJson();
    // These two hang in the modal layer, not under the root. Left there, they would travel on to
    // the next scene with it.
    for (Node* part : {tutorHolder.get(), globalHud.get()}) {
        if (part) part->removeFromParent();
    }
    // The modal layer belongs to no scene, and its popups must come through the switch with their animations.
    if (WindowController::getModalLayer()->getParent() == this)
        WindowController::getModalLayer()->removeFromParent(false);
    removeAllChildren();
    // The references must go before the unused textures are dropped, or the nodes would still hold
    // theirs.
    for (RefPtr<Node>* node : {&root, &globalHud, &hudHolder, &topBar, &tutorHolder}) node->reset();
    menuTimeline.reset();
    hudTimeline.reset();
    TextureCache::instance().removeUnused();
}

// Fills the modal layer, closes the menu without animation and hands the scene to the popups. The
// tutorials hear of the scene last, when its HUD is already in place.
void BaseGameScene::onEnter() {
    SocialManager::getInstance()->setScreen("Scene " + getSceneName());
    Layer::onEnter();
    PlayerData::getInstance()->resumeSessionTimer();
    tutorialStepCount = 0;

    LayerColor* modalLayer = WindowController::getModalLayer();
    modalLayer->addChild(globalHud);
    if (tutorHolder && !tutorHolder->getParent()) modalLayer->addChild(tutorHolder, kTutorHolderZ);
    showMenu(false, false);
    WindowController::updateScene(this);
    modalLayer->setTouchEnabled(false);
    modalLayer->setOpacity(0);

    TutorialManager::getInstance()->onTutorNotify(TNSceneEnter(getSceneName()));
    SocialManager::getInstance()->autoLogin();
}

void BaseGameScene::onExit() {
    // A game that is ending tears its scenes down, which closes no tutorial.
    if (!director().hasEnded()) TutorialManager::getInstance()->onTutorNotify(TNSceneExit());
    PlayerData* player = PlayerData::getInstance();
    player->store(false);
    player->stopSessionTimer();
    AudioData::fadeOut();
    player->store(true);
    Layer::onExit();
}

// Walks the tree and localizes each node that it visits. The walk ends at a button: the button is
// wired as a whole, and its children are not visited.
void BaseGameScene::seekLayoutButtons(Node* node, bool pressedAction) {
    if (!node) return;
    ButtonHandlers::localize(*node);
    if (ButtonHandlers::isButtonNode(*node)) {
        ButtonHandlers::wire(*node, pressedAction, std::bind_front(&BaseGameScene::buttonClickEvent, this));
        return;
    }
    for (Node* child : node->getChildren()) seekLayoutButtons(child);
}

bool BaseGameScene::CallLocalFunction(const std::string& key, Node* sender) { return localHandlers.call(key, sender); }

void BaseGameScene::buttonClickEvent(Node* sender, const std::string& key) {
    // The click sound is for keys that no handler took; a handler that wants a sound plays its
    // own.
    if (!CallLocalFunction(key, sender)) AudioData::playSnd("ButtonClick");
}

void BaseGameScene::registerFunctions() {
    onButton("menu", [this] { menu(); });
    onButton("quite", [this](Node* sender) { quite(sender); });
    onButton("switch_msc", [this](Node* sender) { switch_msc(sender); });
    onButton("switch_snd", [this](Node* sender) { switch_snd(sender); });
    onButton("closeGameMenu", [this] { closeGameMenu(); });
    onButton("closePopUp", [this] { closePopUp(); });
    onButton("restorePayments", [this] { restorePayments(); });
    onButton("FBconnect", [this] { FBconnect(); });
    onButton("addLives", [this] { addLives(); });
    onButton("addGold", [this] { addGold(); });
}

void BaseGameScene::addCustomEventListeners() {
    listeners.push_back(events().listen("update_data", [this] { onDataUpdate(); }));
    listeners.push_back(events().listen("update_lives_timer", [this] { onLivesTimerUpdate(); }));
}

void BaseGameScene::initTouch() {
    LayerColor* modalLayer = WindowController::getModalLayer();
    // The layer claims a touch exactly while it is enabled, which makes its flag the switch
    // between popup and scene.
    listeners.push_back(input().listenTouch(
        modalLayer, {.began = [modalLayer](const Touch&) { return modalLayer->isTouchEnabled(); }}));
}

// The reverse of handing input to a popup: the scene listens again and the modal layer stops
// claiming touches.
void BaseGameScene::returnTouch() {
    setTouchEnabled(true);
    WindowController::getModalLayer()->setTouchEnabled(false);
}

void BaseGameScene::initKeyboard() {
    listeners.push_back(input().listenKey(this, [this](KeyCode key) { keyBackListener(key); }));
}

void BaseGameScene::keyBackListener(KeyCode key) {
    engine::log("_keycode = %i ", static_cast<int>(key));
    if (key != KeyCode::Back || backKeyIgnored() || WindowController::getWindow(kConnectingPopup)) return;
    // A comic lies over everything, popups included, and whoever started it waits for its end: the key gives it that
    // end, as its last step or its skip button would.
    if (ComicsController* comics = ComicsController::getInstance();
        comics->isPlaying() && comics->getScene() == getScene()) {
        return comics->skipChapter();
    }
    quite(nullptr);
}

void BaseGameScene::quite(Node* /*sender*/) {
    // Checked here as well as in the key listener, because the "quite" button comes straight to
    // this method.
    if (backKeyIgnored() || WindowController::getWindow(kConnectingPopup)) return;
    // Each call closes one popup, the last one. With two open, the third call is the one that asks
    // about leaving the game.
    if (!WindowController::isEmpty()) return WindowController::closeLastWindow();
    if (menuShown) closeGameMenu();
    WindowController::create("game_quite_pop");
}

// A tap while the menu is still sliding in counts as opening, not closing: only at the last frame
// of the show clip does the next tap close it. Popups block the menu altogether.
void BaseGameScene::menu() {
    if (!WindowController::isEmpty()) return;
    const bool fullyOpen =
        menuShown && menuTimeline && menuTimeline->getCurrentFrame() == menuTimeline->getClip(kMenuShowClip).last;
    showMenu(!fullyOpen, true);
}

void BaseGameScene::showMenu(bool open, bool animate) {
    open ? onShowPopUp(true) : onClosePopUp();
    menuShown = open;
    // On the map the menu is a popup of its own, so there is no clip to play and there are no
    // boxes to set.
    if (getSceneName() == "GlobalMapScene") {
        if (open) WindowController::create("options");
        return;
    }

    AudioData::playSnd("ButtonClick");
    const char* clip = open ? kMenuShowClip : kMenuHideClip;
    if (menuTimeline && animate) menuTimeline->play(clip, false);
    // Jumps to the frame where playing the clip would have ended, so both ways leave the menu in
    // the same pose.
    if (menuTimeline && !animate) menuTimeline->gotoFrameAndPause(menuTimeline->getClip(clip).last);
    // Read from the audio settings each time, as these can change elsewhere while the menu is
    // closed.
    if (soundBox) soundBox->setSelected(AudioData::isSoundOn());
    if (musicBox) musicBox->setSelected(AudioData::isMusicOn());
}

void BaseGameScene::switch_msc(Node* sender) {
    if (const auto* box = dynamic_cast<ui::CheckBox*>(sender)) AudioData::setEnableMusic(box->isSelected());
}

void BaseGameScene::switch_snd(Node* sender) {
    if (const auto* box = dynamic_cast<ui::CheckBox*>(sender)) AudioData::setEnableSound(box->isSelected());
}

void BaseGameScene::restorePayments() {
    SocialManager::getInstance()->restoreCompletedTransactions();
    closeGameMenu();
}

void BaseGameScene::onShowPopUp(bool darken) {
    WindowController::onShowWindows(darken);
    AudioData::playSnd("WindowPopup");
}

// Only takes the darkening away; it closes no window.
void BaseGameScene::onClosePopUp() { WindowController::getModalLayer()->setOpacity(0); }

void BaseGameScene::closePopUp() {
    onClosePopUp();
    AudioData::playSnd("ButtonClick");
}

// Does nothing when a session exists or is on its way. Without a network the player gets the error
// popup, and no attempt is logged.
void BaseGameScene::FBconnect() {
    if (SocialManager::connection == SESSION_CONNECTED || SocialManager::connection == SESSION_CONNECTING) return;
    if (!SocialManager::getInstance()->hasConnection()) {
        WindowController::create("networkError", true);
        return;
    }
    logConnect();
    openConnectingPopup();
}

void BaseGameScene::FBdisconnect() { openConnectingPopup(); }

// The flag lets `onFBSessionChange()` know that the player asked from this scene and is owed an
// outcome popup.
void BaseGameScene::openConnectingPopup() {
    WindowController::create(kConnectingPopup, true);
    connectPending = true;
}

void BaseGameScene::onFBSessionChange(SESSION_STATE state) {
    sessionState = state;
    const bool onScreen = GameScene::runningLayer() == this;
    // Every scene hears of the change: one that is not on screen must not close what the running one has just opened.
    Window* connecting = WindowController::getWindow(kConnectingPopup);
    // A scene that is not on screen closes the popup only once the attempt is over.
    if (connecting && (onScreen || state != SESSION_CONNECTING)) connecting->close();

    if (state == SESSION_CONNECTED) {
        giveConnectReward();
        onFBConnected();
    } else if (state == SESSION_DISCONNECTED) {
        onFBDisconnected();
    }
    if (state != SESSION_CONNECTING) WindowController::updateWindows();
    // What follows must happen once for a change, not once for each scene, so only the scene on
    // screen goes on.
    if (!onScreen) return;

    if (state == SESSION_CONNECTED) {
        SocialManager::getInstance()->logEventWithMapParam("socialNetworkConnect", {}, "dev_to_dev");
        events().dispatch("success_connect_facebook");
    }
    // Reading the flag clears it, so one request brings one outcome popup. A change that was not
    // asked for here, such as an automatic login, brings none.
    if (std::exchange(connectPending, false)) WindowController::create(outcomePopup(state), true);
}

// Paid once for a profile: the flag is checked first and set right after the coins are added.
void BaseGameScene::giveConnectReward() {
    UserProfileSave* profile = UserProfileSave::getInstance();
    if (profile->facebook_reward_taken) return;
    const int reward = GameData::getInstance()->getIntParam("facebook_login_reward");
    PlayerInventory::addRes(InventoryResourceType::Coins, reward, false, true);
    profile->setFacebookRewardTaken(true);
    // With the coins, or the account's next device would be paid again.
    PlayerData::getInstance()->SaveProgress(SAVE_PROFILE, true, false);
    PlayerInventory::logEventResource("Coins_get", "coins", reward, "fb_connect");
}

// Takes over a state that already holds rather than a change, so it pays no reward, logs nothing
// and shows no outcome. A failed session is ignored.
void BaseGameScene::currentFBSessionState(SESSION_STATE state) {
    if (state == SESSION_CONNECTING) WindowController::create(kConnectingPopup, true);
    if (state != SESSION_CONNECTED && state != SESSION_DISCONNECTED) return;
    sessionState = state;
    state == SESSION_CONNECTED ? onFBConnected() : onFBDisconnected();
    WindowController::updateWindows();
}

// A document that fails to load leaves an empty one behind, never the previous one.
bool BaseGameScene::loadJson(const std::string& path) {
    const std::optional<Json> document = Json::load(path);
    jsonDoc = document.value_or(Json());
    return document.has_value();
}

void BaseGameScene::clearJson() { jsonDoc = Json(); }
