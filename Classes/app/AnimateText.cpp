/*
 * Wraps a layout's text in a node that owns the number and rewrites the text on each step of a
 * tween.
 */
#include "app/AnimateText.h"

using namespace engine;

namespace {

constexpr int kSmallestAnimatedChange = 3;
constexpr float kCountSeconds = 0.5f;

}  // namespace

AnimateText* AnimateText::create(ui::Text* text) {
    if (!text || !text->getParent()) return nullptr;

    auto* counter = make<AnimateText>();
    counter->text = text;
    counter->setName(text->getName());
    counter->setPosition(text->getPosition());
    counter->setCascadeOpacityEnabled(true);
    text->getParent()->addChild(counter, text->getLocalZOrder());

    // The wrapper now has the text's old name and place, so the text sits at its origin.
    text->setName("count");
    text->setPosition(0, 0);
    counter->addChild(text);
    counter->showCount(0);
    return counter;
}

void AnimateText::setCount(int value, bool animate) {
    if (value == count) return;
    stopAllActions();
    // `count` holds the target at once, so a count that is interrupted restarts from its target,
    // not from the figure on screen.
    const int old = std::exchange(count, value);
    const double change = static_cast<double>(value) - old;
    if (!animate || std::abs(change) < kSmallestAnimatedChange) return showCount(value);

    showCount(old);
    const auto showPart = [=, this](float part) {
        // From 10 to 20, half way shows 15; the end shows the exact value.
        showCount(part < 1 ? static_cast<int>(old + change * part) : value);
    };
    runAction(act::ease(easing::sineIn, act::tween(kCountSeconds, 0, 1, showPart)));
}

void AnimateText::showCount(int value) { text->setString(std::to_string(value)); }
