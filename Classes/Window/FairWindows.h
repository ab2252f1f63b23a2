#pragma once

#include <string>

#include "Window/PrizeFlight.h"
#include "Window/Window.h"
#include "game/events/EventsController.h"

/// The base of the three popups of a fair. The user data is a weak handle to the fair's part of its event: the event
/// may end while the popup shows, and a fair that has gone reads as none. Each layout's timeline has a clip for each
/// fair, named by its map, that dresses the popup for that fair.
class WindowFair : public Window {
protected:
    WindowFair(std::string id, bool showAtOnce);

    /// Takes the fair from the user data and dresses the popup for it.
    void onShow() override;
    /// Null once the event has ended.
    cFairEventContent* fair() const { return content.get(); }
    /// The localised text of `keyFormat` for this fair.
    std::string fairText(const char* keyFormat) const;
    void forgetFair() { content.reset(); }

    engine::WeakPtr<cFairEventContent> content;
    std::string fairName;  ///< the fair's map, kept when the fair has gone
};

/// Announces a fair, with a live countdown; "play" takes the player to the fair's map.
class WindowFairInfo final : public WindowFair {
public:
    explicit WindowFairInfo(bool showAtOnce);
    void update() override;

private:
    void build() override;
    void onShow() override;
    void onClose() override;
    void onClosed() override;
    void updateTimer();
    void play();

    bool switchMap = false;
};

/// Opens the prize chest of a fair whose levels are all passed, and lets the prizes fly to the top bar. The events
/// controller credits them when the popup closes.
class WindowFairReward final : public WindowFair {
public:
    explicit WindowFairReward(bool showAtOnce);
    void update() override;
    bool animationHide() override;

private:
    void onShow() override;
    void onShowAnimationEnd() override;
    void onClose() override;
    void onClosed() override;

    PrizeChest chest;
};

/// Tells that a fair's time ran out, and takes the player back to the main map.
class WindowFairCompleteTime final : public WindowFair {
public:
    explicit WindowFairCompleteTime(bool showAtOnce);
    void update() override;

private:
    void onShow() override;
    void onClose() override;
    void onClosed() override;

    bool fromFairMap = false;
};
