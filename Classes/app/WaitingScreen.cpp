/*
 * Holds the building blocks of the waiting screens: a scaled background, outlined labels, a scene
 * wrapper and the final clearing.
 */
#include "app/WaitingScreen.h"

#include "data/LocalizationData.h"

using namespace engine;

namespace {

// The game's white, outlined lettering, as on its buttons and over the sea.
constexpr auto kFont = "fonts/Heavy.ttf";
constexpr Color3B kTextColor{255, 255, 255};
constexpr Color3B kOutlineColor{0x40, 0x20, 0x0c};
constexpr float kOutlineWidth = 3;
constexpr Color4B kTextShadow{0, 0, 0, 90};
constexpr Vec2 kTextShadowOffset{0, -3};
constexpr float kLoadingLabelMargin = 50;

}  // namespace

// The order matters: actions and timers end first, then the children go, and only then are their
// textures unused and can be dropped from the cache.
void WaitingScreen::clear() {
    exit();
    cleanup();
    removeAllChildren();
    TextureCache::instance().removeUnused();
}

Scene* WaitingScreen::wrapInScene(const std::string& name) {
    Scene* scene = Scene::create();
    scene->setName(name);
    scene->addChild(this);
    return scene;
}

Sprite* WaitingScreen::addBackground(const std::string& picture) {
    const Size screen = director().getVisibleSize();
    Sprite* background = Sprite::create(picture);
    // Fits the height and keeps the proportions, so the sides may be cut off or left bare. The
    // check avoids a division by zero.
    if (const float height = background->getContentSize().height; height > 0)
        background->setScale(screen.height / height);
    background->setPosition(screen.center());
    addChild(background);
    return background;
}

Label* WaitingScreen::addLabel(const std::string& text, float fontSize, float y) {
    Label* label = Label::createWithTTF(text, kFont, fontSize);
    label->setTextColor(kTextColor);
    label->enableOutline(kOutlineColor, kOutlineWidth);
    label->enableShadow(kTextShadow, kTextShadowOffset);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(director().getVisibleSize().width / 2, y);
    addChild(label);
    return label;
}

void WaitingScreen::addLoadingLabel(float fontSize) {
    const std::string text = LocalizationData::getLocStrMultiline("loading");
    Label* label = addLabel(text, fontSize, kLoadingLabelMargin);
    // The label is placed by its centre, so a height of 40 puts that at 90 and the lower edge at
    // 70, and a text of more lines sits higher.
    label->setPositionY(kLoadingLabelMargin + label->getContentSize().height);
}
