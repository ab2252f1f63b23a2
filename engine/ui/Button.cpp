/*
 * Draws a button as an image with a title part, in a normal, pressed or disabled look.
 * onLookChanged picks picture and shades from the state and starts a timer that moves zoom toward
 * its goal; visit then applies zoom while drawing. onSizeChanged lays out the title and also
 * serves setTitleArea.
 */
#include "engine/ui/Button.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
namespace {

constexpr Color3B kPressedShade{222, 222, 222};
constexpr Color3B kDisabledShade{150, 150, 150};
constexpr float kPressedZoom = 0.93f;
constexpr float kZoomPerSecond = 1.2f;
constexpr Size kTitleShare{0.84f, 0.8f};

}  // namespace

Button::Button() : title(make<Label>()) {
    addPart(title);
    setTouchEnabled(true);
}

void Button::loadTextures(std::string normal, std::string pressed, std::string disabled) {
    normalPicture = std::move(normal);
    pressedPicture = std::move(pressed);
    disabledPicture = std::move(disabled);
    onLookChanged();
}

const std::string& Button::getTitleText() const { return title->getString(); }
void Button::setTitleText(std::string_view text) { title->setString(std::string(text)); }

void Button::setTitleArea(Vec2 offset, Size box) {
    titleOffset = offset;
    titleBox = box;
    onSizeChanged();
}

void Button::onSizeChanged() {
    ImageView::onSizeChanged();
    const Size size = getContentSize();
    const Size box =
        titleBox.width > 0 ? titleBox : Size(size.width * kTitleShare.width, size.height * kTitleShare.height);
    if (title->getBox() != box) title->setBox(box);
    title->setPosition(size.center() + titleOffset);
}

void Button::onLookChanged() {
    const std::string& own = !isBright() ? disabledPicture : isHighlighted() ? pressedPicture : normalPicture;
    // A state without its own picture falls back to the normal one and is shaded; one with its own
    // is shown in plain white, unshaded.
    const std::string& picture = own.empty() ? normalPicture : own;
    if (!picture.empty()) loadTexture(picture);
    const Color3B shade = !isBright() ? kDisabledShade : isHighlighted() ? kPressedShade : kWhite;
    getSprite()->setColor(own.empty() ? shade : kWhite);
    // A disabled picture of its own is still a bright face, and a bright title on it reads as a button to press.
    title->setColor(isBright() ? kWhite : kDisabledShade);

    const float goal = zoomOnPress && isHighlighted() ? kPressedZoom : 1;
    // A running timer must be replaced even when zoom equals the goal: after a press and release
    // within one frame, it would still head for the pressed size.
    if (zoom == goal && !zoomTimer) return;
    zoomTimer = scheduler().schedule({}, [this, goal](float dt) {
        const float reach = kZoomPerSecond * dt;
        // Moves at most reach per step and lands exactly on the goal, so the comparison below
        // holds. At 60 frames a second reach is 0.02, and a press goes 1, 0.98, 0.96, 0.94, 0.93.
        zoom = std::clamp(goal, zoom - reach, zoom + reach);
        if (zoom == goal) zoomTimer.reset();
    });
}

void Button::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    // Keeps the centre in place: at zoom 0.93, a 100 by 40 button shifts by 3.5 and 1.4.
    const Vec2 shift = getContentSize().center() * (1 - zoom);
    visitContent(renderer, parentToWorld * getNodeToParentTransform() * Affine{zoom, 0, 0, zoom, shift.x, shift.y});
}

}  // namespace engine::ui
