/*
 * Shows the attack meter by cropping its picture from the top and running the lamp's animation
 * while it is full.
 */
#include "shooter/bosses/BossMeter.h"

using namespace engine;

namespace {

constexpr float kPictureHeight = 137;

}  // namespace

BossMeter::BossMeter() {
    Node* layout = loadLayoutOrEmpty("res/boss_sphere/boss_alarm_progress");
    progress = layout->require<Sprite>("progress");
    light = layout->require("lamp/lamp/light");
    addChild(layout);
}

void BossMeter::show(float percent) {
    const float height = percent / kFull * kPictureHeight;
    const Rect rect = progress->getTextureRect();
    // The lower edge of the crop stays at 137: 25 percent gives a height of 34.25, starting at
    // 102.75.
    progress->setTextureRect({rect.minX(), kPictureHeight - height, rect.size.width, height});

    const bool full = percent >= kFull;
    for (const char* glow : {"boss_bar_add_1", "alarm_light/boss_bar_lamp_add_4"})
        light->require(glow)->setVisible(full);
    light->stopAllActions();
    if (full) Timeline::runOn(light, "res/boss_sphere/boss_bar_alarm_lamp")->gotoFrameAndPlay(0);
}
