/*
 * Owns a framebuffer whose colour goes into the texture of `frame` and whose depth and stencil
 * share one renderbuffer. Both GL objects are created on the first `bind`, and storage is
 * allocated again when the requested pixels differ from the texture's size.
 */
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "engine/render/DrawList.h"

namespace engine {

RenderTarget::RenderTarget(const Size& size) : frame(make<SpriteFrame>(*make<Texture>(), kWholeTexture, size)) {}

RenderTarget::~RenderTarget() {
    // `bind` creates both names together, so one check covers the two.
    if (!framebuffer) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthStencil);
}

void RenderTarget::bind(int width, int height) {
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &depthStencil);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    Texture& texture = frame->getTexture();
    // The attachments belong to the framebuffer and come back with the bind above, so an unchanged
    // size needs nothing more.
    if (texture.getWidth() == width && texture.getHeight() == height) return;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.allocate(width, height), 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
}

}  // namespace engine
