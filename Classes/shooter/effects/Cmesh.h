// A mesh of textured, coloured triangles in the plane, and its copy on the graphics card.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"

namespace fx {

using Cv2 = engine::Vec2;
using Cv4 = std::array<float, 4>;
using CIDTriangle = std::array<uint16_t, 3>;

struct Cmesh {
    /// The corners go round the quad and take those of `picture`, beginning at its origin and going up.
    void addQuad(const std::array<Cv2, 4>& corners, const engine::Rect& picture, Cv4 color);

    std::vector<Cv2> positions;
    std::vector<Cv2> texCoords;
    std::vector<Cv4> colors;
    std::vector<CIDTriangle> triangles;
};

class CindexVBO {
public:
    void submit(const Cmesh& mesh);
    /// One draw call, with whatever program, texture and blending are set.
    void draw(engine::Gpu& gpu);

private:
    engine::GpuBuffer positions;
    engine::GpuBuffer texCoords;
    engine::GpuBuffer colors;
    engine::GpuBuffer indices{engine::GpuBuffer::Kind::Indices};
};

}  // namespace fx
