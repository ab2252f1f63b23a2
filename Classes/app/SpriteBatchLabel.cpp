/*
 * Draws a number as a row of digit sprites, placed from left to right and then shifted back by
 * half the row's width.
 */
#include "app/SpriteBatchLabel.h"

using namespace engine;

namespace {

// How far each digit, by its value, moves the next one to the right.
constexpr std::array<float, 10> kDigitAdvance = {33, 21, 28, 27, 28, 26, 29, 25, 30, 26};
constexpr float kFirstDigitX = -5;

}  // namespace

SpriteBatchLabel* SpriteBatchLabel::create(SpriteFrame* frame) {
    auto* label = make<SpriteBatchLabel>();
    label->setSpriteFrame(frame);
    label->setAnchorPoint({0, 0});
    return label;
}

void SpriteBatchLabel::setText(const std::string& text) {
    for (Sprite* digit : std::exchange(digits, {})) digit->removeFromParent();

    float x = kFirstDigitX;
    for (const char character : text) {
        const int value = character >= '0' && character <= '9' ? character - '0' : 0;
        SpriteFrame* picture = SpriteFrameCache::instance().get(format("marker_digit_%i.png", value));
        if (!picture) return;

        Sprite* digit = digits.emplace_back(Sprite::createWithSpriteFrame(picture));
        digit->setAnchorPoint({0, 0.5f});
        digit->setPosition(x, 0);
        addChild(digit);
        x += kDigitAdvance[value];
    }
    // For "12" the digits start at -5 and 16 and x ends at 44, so they move to -27 and -6.
    for (Sprite* digit : digits) digit->setPositionX(digit->getPositionX() - x / 2);
}
