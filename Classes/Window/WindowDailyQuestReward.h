#pragma once

#include "Window/Window.h"
#include "game/base/GameResource.h"

/// Hands out the reward of a daily quest whose goals are all full. Every way of closing it takes the reward first: the
/// items fly to their counters one after another, are credited once, and only then does the popup hide.
class WindowDailyQuestReward final : public Window {
public:
    static std::string getLayerName(GameResourceType type);

    explicit WindowDailyQuestReward(bool showAtOnce);

    void update() override;
    bool animationHide() override;

private:
    void build() override;
    void getReward();
    void flyReward(const GameResource& reward, engine::Vec2 from, float delay);
    void finishReward();
    void onClosed() override { resumeMapEntry(); }

    bool busy = false;
};
