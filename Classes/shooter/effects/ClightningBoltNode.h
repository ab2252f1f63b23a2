#pragma once

#include "engine/Engine.h"

namespace fx {

class ClightningBoltSprite;

/// A lightning bolt between two points of the world, whatever node it is a child of.
class ClightningBoltNode final : public engine::Node {
public:
    static ClightningBoltNode* create(engine::Vec2 start, engine::Vec2 end);

    /// Starts the endless cycle: flash, flicker while fading, strike anew.
    void runFlashAction();
    void setStartAndEnd(engine::Vec2 newStart, engine::Vec2 newEnd);

private:
    engine::Vec2 start;
    engine::Vec2 end;
    engine::RefPtr<ClightningBoltSprite> sprite;
};

}  // namespace fx
