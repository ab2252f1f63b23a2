#pragma once

#include "engine/Engine.h"

/// The map's scroll view, which can bring a place of the map to its middle.
class MapScrollView final : public engine::ui::ScrollView {
public:
    /// A view with the name, place, size and children of one that came from a layout.
    static MapScrollView* createFromScroll(engine::ui::ScrollView& original);

    /// Centres that height of the container, as far as the ends of the map allow.
    void scrollToTargetY(float y);
};
