/*
 * Lays a dark canvas over the visible screen and opens bright holes by painting sprites into it. A
 * caller darkens the canvas first and then pokes its holes; the list of holes keeps step with the
 * canvas, since darkening empties it and each painted sprite adds one entry.
 */
#include "tutorial/TutorialHighlight.h"

using namespace engine;

namespace {

constexpr Color4B kDarkness{0, 0, 0, 153};  // black at alpha 0.6

}  // namespace

TutorialHighlight* TutorialHighlight::create() {
    auto* highlight = make<TutorialHighlight>();
    const Size visible = director().getVisibleSize();
    const Size canvas(std::floor(visible.width), std::floor(visible.height));
    highlight->renderTexture = RenderTexture::create(canvas);
    highlight->renderTexture->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    highlight->addChild(highlight->renderTexture.get());
    return highlight;
}

TutorialHighlight::~TutorialHighlight() {
    renderTexture.reset();
    TextureCache::instance().removeUnused();
}

void TutorialHighlight::clearDarkness() {
    if (!ENGINE_CHECK(renderTexture)) return;
    renderTexture->clear(kDarkness);
    holes.clear();
}

void TutorialHighlight::pokeHole(Node* node) {
    if (!ENGINE_CHECK(node) || !renderTexture) return;
    if (!dynamic_cast<Sprite*>(node)) return;
    // The canvas's lower left corner is this node's origin, so the hole is painted where it stands on screen.
    const Affine parentToWorld = node->getParent() ? node->getParent()->getNodeToWorldTransform() : Affine();
    // The matrix leads from the sprite's parent to this node and leaves out the sprite's own
    // transform, whereas the box below includes it and is in world space.
    renderTexture->paint(*node, getWorldToNodeTransform() * parentToWorld);
    const Rect box = (parentToWorld * node->getNodeToParentTransform()).apply(Rect({}, node->getContentSize()));
    holes.push_back({node->getName(), node->convertToWorldSpace(node->getContentSize().center()), box});
}
