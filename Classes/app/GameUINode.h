#pragma once

#include <string>

#include "engine/Engine.h"

/// The root of a scene's layout. It lets the layout give a widget a sound without any code: the touch callback
/// "onButtonSnd" clicks, and "snd_" followed by a sound's id plays that sound.
class GameUINode final : public engine::Node, public engine::LayoutCallbackHandler {
public:
    engine::ui::Widget::TouchCallback onLocateTouchCallback(const std::string& name) override;
};
