#pragma once

#include "engine/Engine.h"

/// The parent of all placed bubbles. Its position scrolls the field; its parent, the centre node, spins it.
class HolderSprite final : public engine::Node {
public:
    static HolderSprite* create() { return engine::make<HolderSprite>(); }

    /// From the field node's space into this one.
    engine::Affine getScreenToFieldTransform() const;

    /// Replaces the scroll that is under way.
    void scrollTo(float y, float delay, std::function<void()> onArrival);
    void stopScrolling();
    /// Whether it is about to move or moving; a scroll that has nowhere to go does not count.
    bool isScrolling() const;

private:
    std::optional<float> targetY;
};
