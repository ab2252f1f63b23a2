#pragma once

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

/// A widget that shows one picture, stretched or nine-sliced over its size.
class ImageView : public Widget {
public:
    static ImageView* create(std::string_view picture = {});
    ImageView();

    /// A path or a frame name.
    void loadTexture(std::string_view picture);
    /// The sprite that draws the picture: the place for flips, blending and nine-slice insets.
    Sprite* getSprite() const { return sprite; }

protected:
    void onSizeChanged() override;

private:
    Sprite* sprite;
};

}  // namespace engine::ui
