/*
 * Builds the main menu once and fits it to the screen when it is shown. show() scales the
 * background first, because the scale of the item layer is worked out from it, and then finds the
 * buttons that updateButtons() dresses for the session state. onEnter() resets the current level,
 * starts the music and lets the play button take touches after a short delay. play() leads on to
 * the comic, the first level or the map, depending on two flags in the profile.
 */
#include "app/MainMenu.h"

#include "Window/WindowController.h"
#include "app/FirstLaunch.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr auto kAnalyticsSource = "start_scene";
constexpr float kPlayButtonDelay = 0.3f;

struct AnimatedItem {
    const char* node;
    const char* timeline;
};

// Node names in the layout, each with the timeline that loops on it. A node that the layout lacks
// is skipped.
constexpr AnimatedItem kAnimatedItems[] = {
    {"back_anim", "res/textures/main_menu/back_anim"},   {"back_tentacle", "res/textures/main_menu/back_tentacle"},
    {"front_anim", "res/textures/main_menu/front_ship"}, {"puss", "res/textures/main_menu/puss_and_kittens"},
    {"laska_anim", "res/textures/main_menu/laska"},      {"miu_anim", "res/textures/main_menu/miu"},
};

// Rejects a missing node and one without a size, because both sides are used as divisors when the
// menu is scaled.
bool hasArea(const Node* node) { return node && node->getContentSize().width > 0 && node->getContentSize().height > 0; }

}  // namespace

GameScene* MainMenu::createScene() {
    struct Kept {
        RefPtr<GameScene> scene = GameScene::create(create());
    };
    return immortal<Kept>().scene;
}

MainMenu* MainMenu::create() {
    auto* menu = make<MainMenu>();
    menu->init("res/MainMenu");
    SocialManager::getInstance()->addSessionListener(menu);
    // onEnter() overwrites this with the actual login state.
    menu->connectPending = true;
    return menu;
}

void MainMenu::registerFunctions() {
    BaseGameScene::registerFunctions();
    onButton("play", [this] { play(); });
    onButton("FBconnectSwitch", [this] { FBconnectSwitch(); });
}

void MainMenu::show() {
    BaseGameScene::show();
    if (Node* backHolder = root ? root->getChildByName("back_holder") : nullptr; hasArea(backHolder)) {
        fitBackground(*backHolder);
        if (Node* items = backHolder->getChildByName("items_holder"); hasArea(items)) {
            initItems(*items, backHolder->getScale());
        }
    }
    // This button sits in the shared HUD, not in the menu's own layout, and must be looked up
    // before updateButtons() dresses it.
    fbSwitchButton = globalHud ? globalHud->findNode<ui::Button>("Button_FBconnectSwitch") : nullptr;
    updateButtons();
    events().dispatch(GameController::EVENT_SHOW_SCENE);
}

/// The picture fills the screen's height, and a narrow screen cuts off its sides.
void MainMenu::fitBackground(Node& backHolder) {
    // A picture 1280 high on a screen 640 high gets the scale 0.5.
    backHolder.setScale(visibleSize.height / backHolder.getContentSize().height);
    backHolder.setPositionX(visibleSize.width / 2);
    for (const AnimatedItem& item : kAnimatedItems) {
        if (Node* node = backHolder.findNode(item.node)) Timeline::runOn(node, item.timeline)->play("animation0", true);
    }
}

/// The logo and the buttons span the screen's width instead.
void MainMenu::initItems(Node& itemsHolder, float backScale) {
    const Size size = itemsHolder.getContentSize();
    // Divides by the parent's scale, which applies to this node as well. With a width of 2000, a
    // screen 1000 wide and a parent scale of 0.5 the result is 1, so the items cover 2000 * 0.5 =
    // 1000.
    itemsHolder.setScale(visibleSize.width / (backScale * size.width));
    if (Node* logo = itemsHolder.getChildByName("logo")) {
        // Keeps the logo at the same share of the height: 900 of 1000 in the layout becomes 576 on
        // a screen 640 high. The conversion depends on the holder's scale, so it has to follow
        // setScale().
        logo->setPositionY(
            itemsHolder.convertToNodeSpace({0, visibleSize.height * logo->getPositionY() / size.height}).y);
    }
    for (const char* developersOnly : {"compileInfoBlock", "Button_showHelp", "Button_cheatResetAll"}) {
        if (Node* node = itemsHolder.findNode(developersOnly)) node->setVisible(false);
    }

    playButton = itemsHolder.findNode<ui::Button>("Button_play");
    fbConnectButton = itemsHolder.findNode<ui::Button>("Button_FBconnect");
    seekLayoutButtons(&itemsHolder);
    onActivateButtons(false);
}

void MainMenu::hide() {
    BaseGameScene::hide();
    events().dispatch(GameController::EVENT_HIDE_SCENE);
}

void MainMenu::onEnter() {
    BaseGameScene::onEnter();
    GameController::getInstance()->currentLevel = 0;
    showTopHud(false);
    AudioData::playMsc("main_amb");

    connectPending = SocialManager::getInstance()->isLoggedIn();
    // Must come before the connecting popup is opened, or it would close that one too.
    WindowController::closeAll();
    if (SocialManager::connection == SESSION_CONNECTING) openConnectingPopup();
    runAction(act::callAfter(kPlayButtonDelay, [this] { onActivateButtons(true); }));
}

void MainMenu::onActivateButtons(bool active) {
    if (playButton) playButton->setTouchEnabled(active);
}

void MainMenu::updateButtons() {
    // While a connection is being made the buttons keep their last look; the connected and
    // disconnected callbacks refresh them.
    if (sessionState == SESSION_CONNECTING) return;
    const bool connected = sessionState == SESSION_CONNECTED;
    if (fbSwitchButton) fbSwitchButton->loadTextures(connected ? "btn_fb_off.png" : "btn_fb_on.png");
    if (!fbConnectButton) return;

    // The offer shows only when the session state and the social manager both report no
    // connection.
    fbConnectButton->setVisible(!connected && !SocialManager::getInstance()->isFacebookConnected());
    Node* reward = fbConnectButton->require("ico_coins");
    reward->setVisible(!UserProfileSave::getInstance()->facebook_reward_taken);
    reward->require<ui::Text>("text_coins")
        ->setString(format("+%i", GameData::getInstance()->getIntParam("facebook_login_reward")));
}

void MainMenu::play() {
    UserProfileSave* profile = UserProfileSave::getInstance();
    if (!profile->first_comics) {
        // The callback enters play() again, which moves on to the next branch only if first_comics
        // is set by then.
        playOpeningComic(this, [this] { play(); });
    } else if (!profile->first_launch) {
        // The flag means that the first launch is done. From then on play() opens the map.
        profile->setFirstLaunch(true);
        GameController::getInstance()->activateScene(SCENE_TYPE::LEVEL, true, ShooterSceneLoadingParams::create());
    } else {
        GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true);
    }
}

void MainMenu::FBconnectSwitch() { SocialManager::getInstance()->isLoggedIn() ? FBdisconnect() : FBconnect(); }

void MainMenu::logConnect() {
    PlayerInventory::logEventFbConnect("FBConnect_Click", kAnalyticsSource);
    // The listener drops itself after one success, so one connection is logged once.
    connectListener = events().listen("success_connect_facebook", [this] {
        PlayerInventory::logEventFbConnect("FBConnect_Success", kAnalyticsSource);
        connectListener.reset();
    });
}
