#pragma once

#include "tutorial/PatternTutor.h"

class WindowStartLevel;

// Level 12 brings the piranha. On the map, over its start-level popup, three screens point at the pearls, the piranha
// booster and the play button, each tap also acting on the popup. In the level three more point at the aquarium, at
// its first charge and at the full fish, whose tap fires it. Each starts the next through the manager.

/// A screen that points at one place and closes 1.5 s after it was placed.
class PiranhaStepTutor : public PatternTutor {
public:
    static constexpr float kCloseDelay = 1.5f;

    using PatternTutor::PatternTutor;

protected:
    /// Hole, hand, text panel and (when it is not full screen) the touch panel onto a point in world space.
    void placeTarget(engine::Node* holeNode, engine::Vec2 world);
};

/// The pearls counter of the map's top bar.
class PearlsPlaceTutor final : public PiranhaStepTutor {
public:
    static PearlsPlaceTutor* create(const std::string& name);
    explicit PearlsPlaceTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    std::vector<const engine::Node*> keptClear() const override;

protected:
    void loadTutor() override;
    void releaseTutor() override;

private:
    engine::Listener popupStands;
};

/// A screen over the start-level popup that points at one of its buttons; its tap also presses that button. While
/// another popup stands over the start popup (the pearls that the piranha lacks), it waits unseen and lays nothing on
/// the game, and shows once the start popup is on top again; it closes when the start popup has gone.
class StartPopupStepTutor : public PiranhaStepTutor {
public:
    using PiranhaStepTutor::PiranhaStepTutor;
    void showTutor(engine::Node* holder) override;
    void update(float dt) override;
    void clickOnTouchPanel() { onClose(); }
    bool isWaiting() const { return waiting; }

protected:
    void onClose() override;
    /// Where the button is, in world space.
    virtual engine::Vec2 target(const WindowStartLevel& popup) const = 0;
    /// Presses the button that the screen points at; false when the screen goes on to point at another.
    virtual bool press(WindowStartLevel& popup) const = 0;
    /// The size of the hole over the button; empty for the layout's own.
    virtual engine::Size holeSize(const WindowStartLevel& /*popup*/) const { return {}; }

private:
    /// Shows the screen over the popup when it is on top; waits unseen otherwise.
    void placeOverPopup();

    bool waiting = false;
};

/// The start-level popup's piranha booster; the tap takes it.
class PiranhaBuyTutor final : public StartPopupStepTutor {
public:
    static PiranhaBuyTutor* create(const std::string& name);
    explicit PiranhaBuyTutor(std::string name);

protected:
    engine::Vec2 target(const WindowStartLevel& popup) const override;
    bool press(WindowStartLevel& popup) const override;
};

/// The start-level popup's play button; the tap starts the level. When the piranha is not taken yet but now can be
/// (the pearls that it lacked have been bought meanwhile), it points at the piranha first, and its tap takes it.
class PiranhaStartBtnTutor final : public StartPopupStepTutor {
public:
    static PiranhaStartBtnTutor* create(const std::string& name);
    explicit PiranhaStartBtnTutor(std::string name);

protected:
    engine::Vec2 target(const WindowStartLevel& popup) const override;
    bool press(WindowStartLevel& popup) const override;
    /// The play button's wide hole would run past the popup over the piranha, which is square.
    engine::Size holeSize(const WindowStartLevel& popup) const override;
};

/// The aquarium, with the fish raised above the darkness.
class PiranhaPlaceTutor final : public PiranhaStepTutor {
public:
    static PiranhaPlaceTutor* create(const std::string& name);
    explicit PiranhaPlaceTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    void hideTutor() override;
    std::vector<const engine::Node*> keptClear() const override;
};

/// A screen over the aquarium that waits unseen, from its show, for an event of the piranha's; then it shows.
class PiranhaWaitTutor : public PiranhaStepTutor {
public:
    PiranhaWaitTutor(std::string name, std::string layoutPath, std::string cursorName, const char* event);
    void showTutor(engine::Node* holder) override;
    void hideTutor() override;
    /// It has shown itself once; a hide does not take that back.
    bool isReady() const { return ready; }

protected:
    void loadTutor() override;
    void releaseTutor() override;
    /// The event has come.
    virtual void onWaitEvent() = 0;
    /// Shows the screen, with the boss out of the way, and starts its close delay.
    void reveal();

    bool ready = false;

private:
    const char* event;
    engine::Listener listener;
};

/// Waits unseen for the piranha's first charge, then shows the aquarium filling.
class PiranhaChargeTutor final : public PiranhaWaitTutor {
public:
    static PiranhaChargeTutor* create(const std::string& name);
    explicit PiranhaChargeTutor(std::string name);
    void onPiranhaCharge() { piranhaCharge(); }

protected:
    void onWaitEvent() override { piranhaCharge(); }
    void onClose() override;

private:
    void piranhaCharge() { reveal(); }
};

/// Waits unseen until the fish is fully charged, then points at it; the tap fires it.
class PiranhaUseTutor final : public PiranhaWaitTutor {
public:
    static PiranhaUseTutor* create(const std::string& name);
    explicit PiranhaUseTutor(std::string name);
    void onPiranhaUpdate();
    void clickOnPiranha() { onClose(); }

protected:
    void onWaitEvent() override { onPiranhaUpdate(); }
    void onClose() override;

private:
    void onPiranhaFullCharge() { reveal(); }
};
