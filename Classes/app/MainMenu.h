#pragma once

#include "app/BaseGameScene.h"

class GameScene;

/// A returning player's first scene: the crew at sea under the logo, the play button and the offer to connect.
class MainMenu final : public BaseGameScene {
public:
    /// The one scene that holds the menu.
    static GameScene* createScene();
    static MainMenu* create();

    std::string getSceneName() const override { return "MainMenuScene"; }
    void show() override;
    void hide() override;
    void onEnter() override;

private:
    std::string getActMenuPath() const override { return "res/ui/mainIngameMenu"; }
    void registerFunctions() override;
    void logConnect() override;
    void onFBConnected() override { updateButtons(); }
    void onFBDisconnected() override { updateButtons(); }

    void fitBackground(engine::Node& backHolder);
    void initItems(engine::Node& itemsHolder, float backScale);
    void onActivateButtons(bool active);
    void updateButtons();
    void play();
    void FBconnectSwitch();

    engine::WeakPtr<engine::ui::Button> playButton;
    engine::WeakPtr<engine::ui::Button> fbConnectButton;
    engine::WeakPtr<engine::ui::Button> fbSwitchButton;
    engine::Listener connectListener;
};
