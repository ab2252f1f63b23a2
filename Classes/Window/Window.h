#pragma once

#include <string>

#include "app/ButtonHandlers.h"
#include "engine/Engine.h"
#include "social/GameMessage.h"

/// The base of every popup. It loads the layout, binds its buttons and texts, and takes the popup on and off the
/// screen, so that a popup class says only what is its own:
///
///  - the constructor names the layout, the buttons' handlers and the settings that differ;
///  - showing runs `build` (the first time only), `onShow`, `update`, the show animation and `onShown`;
///  - a handler changes the game, notes the outcome and calls `animationHide`;
///  - closing runs `onClose`, leaves the controller's list and runs `onClosed`.
///
/// Popups are opened by id through the WindowController, and find their input in the node's user data.
class Window : public engine::ui::Layout {
public:
    static constexpr float POP_SHOW_TIME = 0.6f;
    /// The payload of both is the Window*.
    static constexpr auto EVENT_SHOW_DONE = "window_show_animation_done";
    static constexpr auto EVENT_HIDE_DONE = "window_hide_animation_done";

    /// Replaces the string keys in the button titles and "lbl_" texts below `node` by their texts.
    static void localizeDialog(engine::Node* node);

    /// For the controller only.
    void show();
    /// Closes at once, without animation. The popup lives on to the end of the frame.
    void close();
    /// Redraws the popup from the game's state; may run many times while it shows.
    virtual void update() = 0;
    using Node::update;

    virtual void animationShow();
    virtual bool checkCompleteAnimationShow() const;
    /// Shrinks the popup away and then closes it; false when it is already leaving.
    virtual bool animationHide();

    /// Wires the "Button_" nodes below `node` to the handlers, for content that is added after the layout.
    void prepareButtons(engine::Node* node, bool pressedAction = true);
    /// Runs a handler; false while hiding and when the key has none.
    bool callFunction(const std::string& key, engine::Node* sender = nullptr);
    void buttonClickEvent(engine::Node* sender, const std::string& key);

    // Where the player is sent when short of something.
    static void addGold();
    static void addLives();
    static void addPearls();

    const std::string& getId() const { return id; }
    engine::Node* getPanel() const { return panel.get(); }
    bool isShown() const { return shown; }
    bool isShowDone() const { return showDone; }
    bool isHiding() const { return hiding; }

    // How the controller treats the popup.
    static constexpr int kOrdinaryPriority = -1;
    bool showAtOnce;                   ///< does not wait for the popups before it
    int priority = kOrdinaryPriority;  ///< a higher one waits longer and is drawn above
    bool keepAlive = false;
    bool darken = true;
    bool playOpenSound = true;
    std::string openSound = "WindowPopup";

protected:
    /// `id` is also the name of the panel, the child of the layout's root that is fitted to the screen and animated.
    Window(std::string id, bool showAtOnce);

    /// The instance of a popup that keeps its layout for the whole process.
    template <class T>
    static T* keptInstance(bool showAtOnce = false) {
        auto& instance = engine::immortal<engine::RefPtr<T>>();
        if (!instance) {
            instance = engine::make<T>(showAtOnce);
            instance->keepAlive = true;
        }
        return instance;
    }

    void setLayout(std::string path) { layoutPath = std::move(path); }
    /// For a popup whose layout depends on its user data.
    virtual std::string getLayoutPath() const { return layoutPath; }
    virtual std::string getPanelName() const { return id; }

    /// `handler` takes the sender or nothing, and plays its own sound. "closePopUp" runs `animationHide` unless
    /// replaced.
    template <class Handler>
    void onButton(const std::string& key, Handler handler) {
        handlers.set(key, std::move(handler));
    }

    virtual void build() {}
    virtual void onShow() {}
    virtual void onShown() {}
    virtual void onShowAnimationEnd();
    virtual void onHideAnimationEnd();
    /// While false, the popup neither hides nor closes.
    virtual bool mayClose() const { return true; }
    virtual void onClose() {}
    virtual void onClosed() {}

    /// For the `onClosed` of a popup that the map's entry sequence may be waiting for.
    static void resumeMapEntry(int flags = 0);
    /// How most handlers end: a click, and the popup hides.
    void dismiss();
    /// Lets a player who is logged in choose the friends to send that request to.
    static void askFriends(MSG_TYPES request);
    /// Hands a connect button's click to the scene.
    static void FBconnect();
    float getWindowAdditionalScale() const;
    /// On a screen as squat as 3:4 or squatter, a tall popup rests at `baseScale` := `scale`, so that it leaves the
    /// top bar's counters in sight, where rewards fly.
    void shrinkOnSquatScreens(float scale);
    /// On a screen too short for a popup whose frame is `frameHeight` tall, the popup rests small enough, and low
    /// enough, that its ribbon stays below the top bar.
    void keepTopBarInSight(float frameHeight);
    /// The scale at which the panel rests.
    float getTargetScale() const;

    float baseScale = 1;
    float additionalScale = 1;        ///< applies on long screens only
    bool blocksField = false;         ///< the modal layer takes touches from `show` to `close`
    bool loopsTimeline = true;        ///< otherwise `timeline` is left for the popup to play
    bool clicksBlocked = false;       ///< for scrolling popups, while their list is dragged
    const char* sourceTag = nullptr;  ///< with one, a social connect made while the popup shows is reported

    engine::RefPtr<engine::Node> root;
    engine::RefPtr<engine::Node> panel;
    engine::RefPtr<engine::Timeline> timeline;  ///< the layout's, fresh on every showing

private:
    void loadLayout();
    void restartTimeline();
    void activateSocialConnectDispatcher();
    void deactivateSocialConnectDispatcher();

    std::string id;
    std::string layoutPath;
    ButtonHandlers handlers;
    bool shown = false;
    bool showDone = false;
    bool hiding = false;
    engine::Listener connectListener;
    engine::Listener touchCatcher;  ///< from `show` to `close`: what the popup's own controls leave goes no further
};
