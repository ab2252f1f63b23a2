/*
 * Keeps a label and the widget around it in step: without a given size the widget follows the
 * label, with one the label is boxed into the widget.
 */
#include "engine/ui/Text.h"

#include "engine/render/Label.h"

namespace engine::ui {

Text::Text() : label(make<Label>()) { addPart(label); }

const std::string& Text::getString() const { return label->getString(); }

void Text::setString(std::string_view text) {
    if (text == getString()) return;
    label->setString(std::string(text));
    adoptNaturalSize(label->getContentSize());
}

void Text::copyPropertiesOf(const Text& other) {
    setName(other.getName());
    setTag(other.getTag());
    setPosition(other.getPosition());
    setAnchorPoint(other.getAnchorPoint());
    setScale(other.getScaleX(), other.getScaleY());
    setRotation(other.getRotation());
    setLocalZOrder(other.getLocalZOrder());
    setVisible(other.isVisible());
    setColor(other.getColor());
    setOpacity(other.getOpacity());
    label->setStyle(other.label->getStyle());
    // Only a given size is copied, since setting one stops the widget from following its text.
    if (other.hasCustomSize()) setContentSize(other.getContentSize());
    setString(other.getString());
}

void Text::onSizeChanged() {
    // This also runs after each change of text, when the box is usually right already.
    if (hasCustomSize() && label->getBox() != getContentSize()) label->setBox(getContentSize());
    label->setPosition(getContentSize().center());
}

}  // namespace engine::ui
