#pragma once

#include <string>

#include "Window/LevelWindow.h"
#include "Window/PrizeFlight.h"
#include "game/events/EventsController.h"

/// Reads the combo part of the user data, a weak handle: the event may end while a popup shows, and a part that has
/// gone reads as none.
class ComboContentHolder {
protected:
    void takeCombo(const engine::Payload& userData);
    ActiveComboEventContent* combo() const { return content.get(); }
    void forgetCombo() { content.reset(); }

private:
    engine::WeakPtr<ActiveComboEventContent> content;
};

/// The combo event as a sea chart: a ship sails a path whose length stands for the combos counted, past a chest for
/// each phase. Newly counted combos are shown as a gust of wind that blows from the map's combo button into the sails,
/// the ship sailing on, and the chest earned flying into the place of the current one. Once the event's time is over
/// with a full phase, the current chest opens and the reward popup follows.
class WindowComboMap final : public Window, ComboContentHolder {
public:
    explicit WindowComboMap(bool showAtOnce);
    void update() override;
    bool animationHide() override;
    /// Also asked by the reward popup, which closes the map behind it.
    virtual void goTo();

private:
    void build() override;
    void onShow() override;
    void onShowAnimationEnd() override;
    void onClose() override;
    void onClosed() override;

    /// The frame of the ship's timeline for a phase at that position, by the counts given.
    static int pathFrame(const Phase* phase, int position, bool old);
    /// The highest phase whose count (or old count) has reached its need; -1 when none.
    int chestIndex(bool old) const;
    void updateShip(bool old);
    void updateChests(bool old);
    void openChest();
    /// Progress is shown or the chest opens, which no hide interrupts; never without an event to show.
    bool isSailing() const;

    void blowWind();
    void onWindArrived();
    void sail();
    void flyChest();
    void onChestLanded();

    engine::RefPtr<engine::Node> wind;
    int shipFrame = 0;
    int targetFrame = 0;
    bool progressPending = false;
    bool openPending = false;
    bool busy = false;     ///< the ship or a chest moves
    bool opening = false;  ///< the current chest opens
};

/// Opens the chest of the highest full phase and lets its prizes fly to the top bar. The events controller credits
/// them when the popup closes.
class WindowComboReward final : public Window, ComboContentHolder {
public:
    explicit WindowComboReward(bool showAtOnce);
    void update() override;
    bool animationHide() override;

private:
    void onShow() override;
    void onShowAnimationEnd() override;
    void onClose() override;
    void onClosed() override;
    const EventItems& prizes() const;

    PrizeChest chest;
};

/// Announces a combo event with a live countdown, or, for the introductory kind, the progress of its phase.
class WindowComboStart final : public Window, ComboContentHolder {
public:
    explicit WindowComboStart(bool showAtOnce);
    void update() override;

private:
    void build() override;
    void onShow() override;
    void onClose() override;
    void onClosed() override { resumeMapEntry(); }
    void updateTimer();
};

/// Tells that the combo event's time ran out before a phase was full, and ends it without a prize.
class WindowComboCompleteTime final : public Window, ComboContentHolder {
public:
    explicit WindowComboCompleteTime(bool showAtOnce);
    void update() override {}

private:
    void onShow() override;
    void onClose() override { forgetCombo(); }
    void onClosed() override { resumeMapEntry(); }
};

/// Offered in a level when the player gives up after the last shot while the level has counted combos: the combos
/// are lost unless the player plays on.
class WindowComboSave final : public LevelWindow {
public:
    explicit WindowComboSave(bool showAtOnce);
    void update() override;
    virtual void play();

private:
    void onShow() override;
    void onClose() override;

    int comboCount = -1;  ///< read on showing: the level owns the counter
    bool playOn = false;
    bool giveUp = false;
};

/// Explains the combo event inside a level, for the combo event's lesson.
class WindowLevelInfoCombo final : public LevelWindow {
public:
    explicit WindowLevelInfoCombo(bool showAtOnce);
    void update() override {}

private:
    void onShow() override;
    void onClose() override;
};
