#pragma once

#include "Window/Window.h"
#include "game/base/GameResource.h"

/// The five-day calendar of the map's entry. Every way of closing it, the close button and the back key included,
/// takes today's reward first: it flies from the popup to its counter on the top bar, and only then is it credited.
class WindowDailyBonus final : public Window {
public:
    /// What day `day` of the cycle gives; nothing for a day that the configuration leaves out.
    static GameResource getReward(int day);
    /// Credits a reward without telling anyone. A day of lives gives them for free, up to their bound.
    static void credit(const GameResource& reward);

    explicit WindowDailyBonus(bool showAtOnce);

    void update() override;
    bool animationHide() override;

private:
    void build() override;
    void getDailyBonusReward();
    void flyReward(const GameResource& reward, engine::Node* from);
    void applyDailyBonusReward();
    void onClosed() override { resumeMapEntry(); }

    bool taking = false;
};
