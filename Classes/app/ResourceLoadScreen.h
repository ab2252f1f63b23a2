#pragma once

#include <vector>

#include "app/WaitingScreen.h"

/// The first scene. It shows how the update of the resource packs is getting on, offers to try again when that
/// fails, and makes way for the splash scene when all packs are in.
class ResourceLoadScreen final : public WaitingScreen {
public:
    static engine::Scene* createScene();
    ResourceLoadScreen();

private:
    void onEnter() override;
    void onExit() override;

    void start();
    // What the update of the packs reports.
    void onCompleteLoadResource();
    void onCompleteLoadResources();
    void onLoadConfig();
    void updateTextLoadingResources();
    void showInfoNotLoadedConfig();
    void showRestartButton();
    void onResume();

    void showGame();
    void setStatus(const std::string& key);
    void showProgress(int percent);
    void updateWifi();
    void updateBtnRestart();
    void onClickRestart();

    engine::RefPtr<engine::Label> progressLabel;
    engine::RefPtr<engine::Label> statusLabel;
    engine::RefPtr<engine::Node> offlineMark;
    engine::RefPtr<engine::ui::Button> restartButton;
    std::vector<engine::Listener> listeners;
};
