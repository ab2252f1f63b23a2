#include "app/WaitingScreen.h"

#include "data/LocalizationData.h"

using namespace engine;

namespace {

constexpr Color3B kTextColor{240, 240, 240};
constexpr Color4B kTextShadow{6, 42, 74, 170};
constexpr Vec2 kTextShadowOffset{0, -3};
constexpr float kLoadingLabelMargin = 50;

}  // namespace

void WaitingScreen::clear() {
    exit();
    cleanup();
    removeAllChildren();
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
    if (const float height = background->getContentSize().height; height > 0)
        background->setScale(screen.height / height);
    background->setPosition(screen.center());
    addChild(background);
    return background;
}

Label* WaitingScreen::addLabel(const std::string& text, const std::string& font, float fontSize, float y) {
    Label* label = Label::createWithTTF(text, font, fontSize);
    label->setTextColor(kTextColor);
    label->enableShadow(kTextShadow, kTextShadowOffset);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(director().getVisibleSize().width / 2, y);
    addChild(label);
    return label;
}

void WaitingScreen::addLoadingLabel(float fontSize) {
    const std::string text = LocalizationData::getLocStrMultiline("loading");
    Label* label = addLabel(text, "res/fonts/Heavy.ttf", fontSize, kLoadingLabelMargin);
    label->setPositionY(kLoadingLabelMargin + label->getContentSize().height);
}
