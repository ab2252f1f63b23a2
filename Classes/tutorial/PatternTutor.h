#pragma once

#include <string>

#include "tutorial/TutorialBase.h"

/// A screen made from one layout in the common pattern and closed by a tap once a delay has passed: what the
/// special-bubble, boss, piranha and pearls screens share. Subclasses place their holes, hand and text when shown.
class PatternTutor : public TutorialBase {
public:
    PatternTutor(std::string name, Traits traits, std::string layoutPath, std::string cursorName, float closeDelay)
        : TutorialBase(std::move(name), traits),
          layoutPath(std::move(layoutPath)),
          cursorName(std::move(cursorName)),
          closeDelay(closeDelay) {}

    /// What the close widget does on a tap; public for the tests and the screens' handlers.
    void clickOnCloseTutor() { onClose(); }
    float getElapsed() const { return elapsed; }

protected:
    void loadTutor() override;
    void releaseTutor() override { releasePattern(); }
    void onClose() override { closeAfter(closeDelay); }

    /// A child of the darkness, by name; reported when the layout lacks it.
    engine::Node* hole(const std::string& holeName) const;
    /// Moves a node onto a point given in world space, then by `shift` in its parent's space.
    static void moveTo(engine::Node* node, engine::Vec2 world, engine::Vec2 shift = {});

    const std::string layoutPath;
    const std::string cursorName;
    const float closeDelay;
};

/// The first of a field's special bubbles of one kind, in the field's order, that is active now; null when none is.
template <class List>
auto firstActive(const List& balls) -> decltype(balls.front().get()) {
    for (const auto& ball : balls) {
        if (ball && ball->checkActive()) return ball.get();
    }
    return nullptr;
}
