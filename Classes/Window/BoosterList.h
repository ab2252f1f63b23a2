#pragma once

#include "engine/Engine.h"

/// The start popup's row of boosters and the slider beneath it, each of which follows the other.
class BoosterList final {
public:
    /// Holds `dragged` true from when a touch has moved the list until it ends, so that its release is no click.
    BoosterList(engine::Node& holder, bool& dragged);
    BoosterList(const BoosterList&) = delete;

    engine::Node* findItem(const std::string& name) const { return view->require(name); }
    void rewind();
    void scrollTo(const engine::Node& item);

private:
    void onMoved();
    void onTouch(engine::ui::TouchEventType type);
    void endTouch();

    engine::RefPtr<engine::ui::ScrollView> view;
    engine::RefPtr<engine::ui::Slider> slider;
    bool& dragged;
    bool touching = false;
    float lastX = 0;
    float distance = 0;
};
