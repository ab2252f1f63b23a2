/*
 * Draws a picture through a sprite part: loading passes the picture's size to adoptNaturalSize,
 * and a size change resizes the sprite to match the widget.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/Sprite.h"

namespace engine::ui {

ImageView* ImageView::create(std::string_view picture) {
    auto* view = make<ImageView>();
    if (!picture.empty()) view->loadTexture(picture);
    return view;
}

ImageView::ImageView() : sprite(Sprite::create()) {
    // Anchored at its origin corner, to line up with the widget's own rectangle.
    sprite->setAnchorPoint({});
    addPart(sprite);
}

void ImageView::loadTexture(std::string_view picture) {
    sprite->setImage(picture);
    adoptNaturalSize(sprite->getContentSize());
}

void ImageView::onSizeChanged() { sprite->setContentSize(getContentSize()); }

}  // namespace engine::ui
