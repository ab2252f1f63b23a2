/*
 * Turns a touch on the track into a percentage and places the thumb to match, whether the change
 * comes from code, the finger or a new size.
 */
#include "engine/ui/Slider.h"

#include "engine/render/Sprite.h"

namespace engine::ui {

Slider::Slider() : thumb(Sprite::create()) {
    addPart(thumb);
    setTouchEnabled(true);
}

void Slider::loadThumb(std::string_view picture) { thumb->setImage(picture); }

void Slider::setPercent(float value) {
    percent = std::clamp(value, 0.0f, 100.0f);
    thumb->setPosition(getContentSize().width * percent / 100, getContentSize().height / 2);
}

void Slider::onSizeChanged() {
    ImageView::onSizeChanged();
    setPercent(percent);
}

void Slider::onTouch(TouchEventType type, const Touch& touch) {
    const bool down = type == TouchEventType::BEGAN || type == TouchEventType::MOVED;
    // On a track 200 wide, x = 50 gives 25; x = 250 gives 125, which `setPercent` cuts to 100.
    if (down) setPercent(100 * convertToNodeSpace(touch.location).x / getContentSize().width);
    if (const Callback listener = callback) listener(down ? EventType::PercentChanged : EventType::Released);
}

}  // namespace engine::ui
