#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"

/// The scripted in-level tutorial and the one-off highlight of a button.
///
/// It has no steps and no highlight to show, so it is never active and leaves every touch and the aim to the field.
class TutorialController {
public:
    /// What `currGunAngle` answers while the player aims freely.
    static constexpr float kFreeAim = -1.0f;

    static TutorialController* getInstance();

    bool isActive() const { return false; }
    float currGunAngle() const { return kFreeAim; }

    void showOnHolder(engine::Node* /*holder*/, int /*stepId*/) {}
    void waitForStart() {}
    void resumeIfActive() {}
    void obtainShot() {}
    void reset() {}

    bool onTouchBegin(const engine::Touch& /*touch*/) { return isActive(); }
    void onTouchMoved(const engine::Touch& /*touch*/) {}
    void onTouchEnded(const engine::Touch& /*touch*/) {}

    /// A tap on the highlighted point presses the scene's button of that name, or runs the callback.
    void showHighlight(engine::Node* /*node*/, engine::Vec2 /*point*/, const std::string& /*name*/) {}
    void showHighlight(engine::Node* /*node*/, engine::Vec2 /*point*/, const std::function<void()>& /*onTap*/) {}
};
