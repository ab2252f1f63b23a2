#pragma once

#include "engine/ui/ImageView.h"

namespace engine::ui {

/// A picture that is shown up to a percentage of its length.
class LoadingBar : public ImageView {
public:
    enum class Direction { Right, Left, Up };

    static LoadingBar* create() { return make<LoadingBar>(); }
    LoadingBar();

    float getPercent() const { return percent; }
    /// Kept within 0 and 100.
    void setPercent(float value) { percent = std::clamp(value, 0.0f, 100.0f); }
    void setDirection(Direction value) { direction = value; }
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    float percent = 100;
    Direction direction = Direction::Right;
};

}  // namespace engine::ui
