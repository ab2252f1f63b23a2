#pragma once

#include "engine/Engine.h"

/// The start popup's row of boosters and the slider beneath it, each of which follows the other.
class BoosterList final {
public:
    /// Whether the touch that a button of the list was last told about has moved too far along it to be a choice.
    static bool wasDragged(const engine::ui::Widget& button);

    explicit BoosterList(engine::Node& holder);
    BoosterList(const BoosterList&) = delete;

    engine::Node* findItem(const std::string& name) const { return view->require(name); }
    void rewind();
    void scrollTo(const engine::Node& item);

private:
    void updateSlider();

    engine::RefPtr<engine::ui::ScrollView> view;
    engine::RefPtr<engine::ui::Slider> slider;
};
