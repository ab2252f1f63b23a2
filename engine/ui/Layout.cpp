/*
 * Draws a panel's optional fill and, while clipping is on, cuts its content off at its rectangle.
 */
#include "engine/ui/Layout.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// Overrides the centre anchor that Widget's constructor has just set.
Layout::Layout() { setAnchorPoint({}); }

void Layout::setBackGroundColor(Color4B color) {
    // The fill is made on first use; later calls only recolour it.
    if (!fill) addPart(fill = LayerColor::create(color, getContentSize()));
    fill->setColor({color.r, color.g, color.b});
    fill->setOpacity(color.a);
}

void Layout::onSizeChanged() {
    if (fill) fill->setContentSize(getContentSize());
}

void Layout::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    const Affine toWorld = parentToWorld * getNodeToParentTransform();
    if (clipping) renderer.pushClip(Rect({}, getContentSize()), toWorld);
    visitContent(renderer, toWorld);
    if (clipping) renderer.popClip();
}

}  // namespace engine::ui
