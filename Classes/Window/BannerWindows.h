// The banners that open and end a level.
#pragma once

#include "Window/LevelWindow.h"

/// A strip that unrolls across the field and leaves by itself, or on a tap. Until it is ready nothing closes it.
class WindowBanner : public LevelWindow {
public:
    bool checkCompleteAnimationShow() const final { return true; }

protected:
    /// In seconds: `rest` counts from when it has unrolled, `leave` from the showing.
    struct Timing {
        float rest = 0;
        float leave = 0;
    };

    WindowBanner(std::string id, bool showAtOnce) : LevelWindow(std::move(id), showAtOnce) {}

    static engine::Action* unroll();
    /// Runs `entrance` on the root, which has to make the banner ready, and then the rest of its life.
    void present(engine::Action* entrance, Timing timing);
    /// Makes it ready.
    void onShowPopUp();

private:
    void build() final;
    void onShown() final { setSceneTouchEnabled(false); }
    bool mayClose() const final { return ready; }
    void returnTouch() { animationHide(); }

    bool ready = false;
};

/// Announces a level's goal once the field has had a moment to show itself.
class WindowAnimBrief final : public WindowBanner {
public:
    WindowAnimBrief(const std::string& id, bool showAtOnce);

    void update() override;
    void animationShow() override;

private:
    void onShowPopUp(bool darkenScene);
    void onClosed() override;
};

/// Announces the result, while the popup with its details waits behind it.
class WindowAnimDeBrief final : public WindowBanner {
public:
    WindowAnimDeBrief(const std::string& id, bool showAtOnce);

    void update() override {}
    void animationShow() override;

private:
    void onClose() override { setSceneTouchEnabled(true); }
};
