/*
 * Turns a callback name from the layout into a sound played when the touch ends: "snd_pop" plays
 * "pop", and a name of neither kind gets no callback.
 */
#include "app/GameUINode.h"

#include "data/AudioData.h"

using namespace engine;

ui::Widget::TouchCallback GameUINode::onLocateTouchCallback(const std::string& name) {
    constexpr std::string_view kSoundMark = "snd_";
    const bool namesSound = name.find(kSoundMark) != std::string::npos;
    if (!namesSound && name != "onButtonSnd") return nullptr;

    return [sound = namesSound ? name.substr(kSoundMark.size()) : "ButtonClick"](Ref*, ui::TouchEventType type) {
        if (type == ui::TouchEventType::ENDED) AudioData::playSnd(sound);
    };
}
