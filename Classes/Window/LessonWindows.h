// The popups that explain something new. Their user data is the LevelData, which names one of their many layouts; the
// panel of that layout has the same name.
#pragma once

#include <map>

#include "Window/LevelWindow.h"

struct LevelData;

class WindowLesson : public LevelWindow {
public:
    /// Layout paths by the name that a level gives.
    using Layouts = std::map<std::string, std::string>;

    void update() final {}

protected:
    WindowLesson(std::string id, bool showAtOnce, const Layouts& layouts);

    const LevelData& level() const;

private:
    std::string getLayoutPath() const final;

    const Layouts& layouts;
};

/// Introduces a bubble, booster or mode before the first shot, and starts the field as it closes.
class WindowLevelIntro final : public WindowLesson {
public:
    static const Layouts& getLayouts();

    explicit WindowLevelIntro(bool showAtOnce) : WindowLesson("popup_level_intro", showAtOnce, getLayouts()) {}

private:
    std::string getPanelName() const override;
    void onShown() override;
    void onClose() override;
    void onClosed() override;
};

/// Presents what a won level has given, on the way to the map, or on the map's entry when the game ended before: each
/// item with its count in the row "rewards", which the first request to hide flies to the top bar. The level has
/// credited them already, so hiding by any way (the button, the back key) flies them first, and the popup hides once
/// they have landed.
class WindowLevelReward final : public WindowLesson {
public:
    static const Layouts& getLayouts();

    explicit WindowLevelReward(bool showAtOnce) : WindowLesson("popup_level_reward", showAtOnce, getLayouts()) {}

    bool animationHide() override;

private:
    std::string getPanelName() const override;
    void onShow() override;
    void onShowAnimationEnd() override;
    void onClose() override;
    void onClosed() override;

    bool flown = false;   ///< the items have left for the top bar
    bool flying = false;  ///< and have not landed yet
};
