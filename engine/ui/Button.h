#pragma once

#include "engine/ui/ImageView.h"

namespace engine {
class Label;
}

namespace engine::ui {

/// A picture with a title. Without pictures of their own, the pressed and disabled states shade the normal one; a
/// disabled button's title is shaded in any case.
class Button : public ImageView {
public:
    static Button* create() { return make<Button>(); }
    Button();

    void loadTextures(std::string normal, std::string pressed = {}, std::string disabled = {});
    void loadTextureNormal(std::string normal) { loadTextures(std::move(normal), pressedPicture, disabledPicture); }

    const std::string& getTitleText() const;
    void setTitleText(std::string_view text);
    Label* getTitleLabel() const { return title; }
    /// Where the title sits, from the centre, and the box it must fit; an empty box leaves a margin inside the button.
    void setTitleArea(Vec2 offset, Size box);

    /// The button and everything on it give way a little under the finger. Its scale and touch area stay as they are.
    void setPressedActionEnabled(bool value) { zoomOnPress = value; }
    void visit(Renderer& renderer, const Affine& parentToWorld) override;

protected:
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    Label* title;
    std::string normalPicture;
    std::string pressedPicture;
    std::string disabledPicture;
    Vec2 titleOffset;
    Size titleBox;
    bool zoomOnPress = false;
    float zoom = 1;
    Timer zoomTimer;
};

}  // namespace engine::ui
