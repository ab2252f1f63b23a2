#pragma once

#include "engine/ui/ImageView.h"

namespace engine::ui {

/// A horizontal track with a thumb that follows the finger.
class Slider : public ImageView {
public:
    enum class EventType { PercentChanged, Released };
    using Callback = std::function<void(EventType)>;

    static Slider* create() { return make<Slider>(); }
    Slider();

    void loadThumb(std::string_view picture);
    float getPercent() const { return percent; }
    /// Kept within 0 and 100. The listener only hears of the finger's changes.
    void setPercent(float value);
    void addEventListener(Callback value) { callback = std::move(value); }

protected:
    void onSizeChanged() override;
    void onTouch(TouchEventType type, const Touch& touch) override;

private:
    Sprite* thumb;
    float percent = 0;
    Callback callback;
};

}  // namespace engine::ui
