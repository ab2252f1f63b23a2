#pragma once

#include "Window/LevelWindow.h"

class Item;
struct PlayOnParam;

/// Offers to play on after the last shot: more shots for coins or for a video, or the win itself. Closing it in any
/// other way gives the attempt up.
class WindowMoreBubble final : public LevelWindow {
public:
    /// Takes the offer for a player who has watched its video to the end. False when it no longer stands.
    static bool takeForVideo();

    /// What follows when the player gives the attempt up for good: the recommended booster, offered once a run after
    /// two losses, or the level-fail popup.
    static void giveUp();

    explicit WindowMoreBubble(bool showAtOnce);

    void update() override;

private:
    /// Null when the content has none that gives shots.
    const PlayOnParam* getOffer() const;
    void showOffer(const PlayOnParam& offer);

    void buyBubbles();
    void winGuarantee();
    static void earn();
    void take();
    static void applyReward(const Item& reward);

    void onClose() override;
    static void continueAfterRefusal();

    int offerIndex = 0;
    bool taken = false;
};
