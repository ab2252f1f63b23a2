#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ButtonHandlers.h"
#include "engine/Engine.h"
#include "social/IFBSessionChangeListener.h"

/// What the main menu, the map and the level scene share: a layout bound to handlers by node names, the top bar, the
/// in-game menu, the back key and the social session.
///
/// A scene object lives for the whole process, its content only from `show` to `hide`. While the scene is on screen
/// its "global_hud" and "tutor_holder" hang under the popups' modal layer, so that the dimming passes them by.
class BaseGameScene : public engine::Layer, public IFBSessionChangeListener {
public:
    /// "x,y" as a point; anything else gives (0, 0).
    static engine::Vec2 PosFromString(std::string_view text);

    virtual std::string getSceneName() const { return "GameScene"; }
    /// Overrides call these, then send GameController::EVENT_SHOW_SCENE or EVENT_HIDE_SCENE.
    virtual void show();
    virtual void hide();
    void onEnter() override;
    void onExit() override;

    /// Wires the buttons and localises the texts below `node`.
    void seekLayoutButtons(engine::Node* node, bool pressedAction = true);
    /// Presses a button by its key; false when it has no handler.
    bool CallLocalFunction(const std::string& key, engine::Node* sender = nullptr);
    void buttonClickEvent(engine::Node* sender, const std::string& key);
    /// Gives touches back to the scene after a popup.
    virtual void returnTouch();
    /// The back key (no sender) and the "quite" button.
    virtual void quite(engine::Node* sender);

    // The top bar.
    virtual void updateGui() { UpdateHUD(true); }
    /// Without `force`, only when the pearls have to come or go.
    void UpdateHUD(bool force);
    virtual void showTopHud(bool show);
    virtual void onDataUpdate();
    void onLivesTimerUpdate();
    void addLives();
    void addPearls();
    void addGold();
    virtual void updateTransactions() {}

    // The in-game menu.
    virtual void menu();
    void showMenu(bool open, bool animate);
    void closeGameMenu() { showMenu(false, true); }
    virtual void onShowPopUp(bool darken);
    virtual void onClosePopUp();
    void closePopUp();

    // The social session. It is the "fb_connecting" popup that logs in or out.
    void FBconnect();
    void FBdisconnect();
    void onFBSessionChange(SESSION_STATE state) override;
    void currentFBSessionState(SESSION_STATE state) override;

    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    // Null while the scene is hidden, or when its layout lacks them.
    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::Node> topBar;
    engine::RefPtr<engine::Node> tutorHolder;

    bool menuShown = false;
    bool connectPending = false;  ///< the next session change is the player's doing, and gets its popup
    SESSION_STATE sessionState = SESSION_DISCONNECTED;
    int tutorialStepCount = 0;  ///< tutorial steps reported to analytics since the scene was entered
    int askType = 0;            ///< the kind of message that the next request to friends sends

protected:
    /// Runs once; `layout` is the path of the scene's layout, without extension.
    void init(const std::string& layout);

    /// `handler` takes the sender or nothing. A later handler for the same key replaces the earlier one.
    template <class Handler>
    void onButton(const std::string& key, Handler handler) {
        localHandlers.set(key, std::move(handler));
    }

    virtual void registerFunctions();
    virtual void addCustomEventListeners();
    virtual void initTouch();
    virtual void initKeyboard();
    virtual std::string getActMenuPath() const { return "res/ui/ingameMenu"; }
    virtual void logConnect() {}
    virtual void onFBConnected() {}
    virtual void onFBDisconnected() {}

    void openConnectingPopup();

    /// Reads a file into `jsonDoc`; false when it is missing or damaged.
    bool loadJson(const std::string& path);
    void clearJson();

    engine::Json jsonDoc;
    engine::RefPtr<engine::Node> globalHud;
    engine::RefPtr<engine::Node> hudHolder;
    bool topVisibleWhenHidden = false;
    bool animateCounters = true;
    std::vector<engine::Listener> listeners;  ///< kept for the scene's life

private:
    enum class HudMode { Simple, WithPearls };

    void initRoot();
    void initMenuButtons();
    void initGlobalUI();
    void initTutorialComponent();
    void updateLives();
    void keyBackListener(engine::KeyCode key);
    void restorePayments();
    // The menu's check boxes; another sender changes nothing.
    void switch_msc(engine::Node* sender);
    void switch_snd(engine::Node* sender);
    void giveConnectReward();

    std::string layoutPath;
    ButtonHandlers localHandlers;
    engine::RefPtr<engine::Timeline> menuTimeline;
    engine::RefPtr<engine::Timeline> hudTimeline;
    engine::WeakPtr<engine::ui::CheckBox> soundBox;
    engine::WeakPtr<engine::ui::CheckBox> musicBox;
    engine::WeakPtr<engine::ui::Button> restoreButton;
    bool topVisible = true;
    HudMode hudMode = HudMode::Simple;
};
