#pragma once

#include "engine/Engine.h"

/// A number that counts towards its new value. It takes the place and the name of a layout's text, which becomes its
/// child "count".
class AnimateText final : public engine::Node {
public:
    static AnimateText* create(engine::ui::Text* text);

    /// Changes of less than 3 are never animated.
    void setCount(int value, bool animate);

private:
    void showCount(int value);

    int count = 0;
    engine::RefPtr<engine::ui::Text> text;
};
