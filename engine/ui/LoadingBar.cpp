#include "engine/ui/LoadingBar.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine::ui {

// The picture is kept out of the ordinary visit and shown by `draw`, inside a clip.
LoadingBar::LoadingBar() { getSprite()->setVisible(false); }

void LoadingBar::draw(Renderer& renderer, const Affine& toWorld) {
    if (!renderer.isRecording() || percent == 0) return;
    Rect shown({}, getContentSize());
    (direction == Direction::Up ? shown.size.height : shown.size.width) *= percent / 100;
    if (direction == Direction::Left) shown.origin.x = getContentSize().width - shown.size.width;
    renderer.pushClip(shown, toWorld);
    getSprite()->draw(renderer, toWorld);
    renderer.popClip();
}

}  // namespace engine::ui
