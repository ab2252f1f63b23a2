#pragma once

#include "Window/Window.h"

/// Sound and music, the social account, and the way out of the current scene.
class WindowOptions final : public Window {
public:
    explicit WindowOptions(bool showAtOnce);

    void update() override;

private:
    void Sound(engine::Node* sender);
    void Music(engine::Node* sender);
    static void Connect();
    static void Disconnect();
    void Exit(engine::Node* sender);
    static void Support();

    void build() override;
    void onClosed() override;
    void updateAccountButtons();
    void updateUserId();

    engine::RefPtr<engine::Node> content;
    std::string userIdTemplate;
};
