#pragma once

#include "tutorial/PatternTutor.h"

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
};

/// The start-level popup's piranha booster; the tap takes it.
class PiranhaBuyTutor final : public PiranhaStepTutor {
public:
    static PiranhaBuyTutor* create(const std::string& name);
    explicit PiranhaBuyTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    void clickOnTouchPanel() { onClose(); }

protected:
    void onClose() override;
};

/// The start-level popup's play button; the tap starts the level.
class PiranhaStartBtnTutor final : public PiranhaStepTutor {
public:
    static PiranhaStartBtnTutor* create(const std::string& name);
    explicit PiranhaStartBtnTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    void clickOnTouchPanel() { onClose(); }

protected:
    void onClose() override;
};

/// The aquarium, with the fish raised above the darkness.
class PiranhaPlaceTutor final : public PiranhaStepTutor {
public:
    static PiranhaPlaceTutor* create(const std::string& name);
    explicit PiranhaPlaceTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    void hideTutor() override;
};

/// Waits unseen for the piranha's first charge, then shows the aquarium filling.
class PiranhaChargeTutor final : public PiranhaStepTutor {
public:
    static PiranhaChargeTutor* create(const std::string& name);
    explicit PiranhaChargeTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    void hideTutor() override;
    void onPiranhaCharge() { piranhaCharge(); }
    bool isReady() const { return ready; }

protected:
    void loadTutor() override;
    void releaseTutor() override;
    void onClose() override;

private:
    void piranhaCharge();

    bool ready = false;
    engine::Listener chargeListener;
};

/// Waits unseen until the fish is fully charged, then points at it; the tap fires it.
class PiranhaUseTutor final : public PiranhaStepTutor {
public:
    static PiranhaUseTutor* create(const std::string& name);
    explicit PiranhaUseTutor(std::string name);
    void showTutor(engine::Node* holder) override;
    void hideTutor() override;
    void onPiranhaUpdate();
    void clickOnPiranha() { onClose(); }
    bool isReady() const { return ready; }

protected:
    void loadTutor() override;
    void releaseTutor() override;
    void onClose() override;

private:
    void onPiranhaFullCharge();

    bool ready = false;
    engine::Listener updateListener;
};
