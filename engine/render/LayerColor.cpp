/*
 * Draws a rectangle of the node's content size from a white texture, after the constructor has
 * split the given colour into the node's colour and its opacity.
 */
#include "engine/render/LayerColor.h"

#include "engine/render/Renderer.h"

namespace engine {

LayerColor::LayerColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

LayerColor* LayerColor::create(Color4B color) { return make<LayerColor>(color); }

LayerColor* LayerColor::create(Color4B color, const Size& size) {
    LayerColor* layer = create(color);
    layer->setContentSize(size);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& toWorld) {
    if (renderer.isRecording())
        renderer.addQuad(*this, toWorld, Texture::white(), {{{}, getContentSize()}, kWholeTexture});
}

}  // namespace engine
