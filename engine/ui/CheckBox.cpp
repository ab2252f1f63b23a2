/*
 * Adds a centred mark to an image and uses the mark's visibility as the selected state, so there
 * is no separate flag to keep in step.
 */
#include "engine/ui/CheckBox.h"

#include "engine/render/Sprite.h"

namespace engine::ui {

CheckBox::CheckBox() : mark(Sprite::create()) {
    mark->setVisible(false);
    addPart(mark);
    setTouchEnabled(true);
}

void CheckBox::loadMark(std::string_view picture) { mark->setImage(picture); }
bool CheckBox::isSelected() const { return mark->isVisible(); }
void CheckBox::setSelected(bool selected) { mark->setVisible(selected); }

void CheckBox::onSizeChanged() {
    ImageView::onSizeChanged();
    mark->setPosition(getContentSize().center());
}

void CheckBox::onTouch(TouchEventType type, const Touch&) {
    // Other touch events leave the state as it was.
    if (type == TouchEventType::ENDED) setSelected(!isSelected());
}

}  // namespace engine::ui
