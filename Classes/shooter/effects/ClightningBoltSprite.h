#pragma once

#include "engine/Engine.h"
#include "shooter/effects/BoltShape.h"
#include "shooter/effects/CGLProgramWithUnifos.h"
#include "shooter/effects/Cmesh.h"

namespace fx {

/// Draws a bolt as one glowing quad a segment, added to what lies below, in a single draw call.
/// The ends are points of the world: the sprite's own transform plays no part.
class ClightningBoltSprite final : public engine::Sprite {
public:
    ClightningBoltSprite();

    void setStartAndEnd(engine::Vec2 start, engine::Vec2 end);
    void genLighting();
    void doJitter();

    void draw(engine::Renderer& renderer, const engine::Affine& toWorld) override;

private:
    /// The glow is drawn a little stronger than the node's opacity.
    static constexpr float opacityGain = 1.2f;

    void genMesh();
    void onDraw(engine::Gpu& gpu);

    BoltShape shape;
    bool meshIsStale = true;  // most steps are not drawn, so the mesh waits until one is
    engine::RefPtr<CGLProgramWithUnifos> program;
    CindexVBO indexVBO;
};

}  // namespace fx
