/*
 * Collects textured quads as parallel vertex arrays plus triangle indices, then hands them to GPU
 * buffers and draws them all at once. Changes to a mesh need another submit before draw uses them.
 */
#include "shooter/effects/Cmesh.h"

using namespace engine;

namespace fx {

void Cmesh::addQuad(const std::array<Cv2, 4>& corners, const Rect& picture, Cv4 color) {
    // The first index is taken before the corners are appended, so a second quad gets vertices 4
    // to 7. Indices have 16 bits, which limits one mesh to 65536 vertices, or 16384 quads.
    const auto corner = [first = positions.size()](size_t i) { return static_cast<uint16_t>(first + i); };
    triangles.push_back({corner(0), corner(1), corner(2)});
    triangles.push_back({corner(0), corner(2), corner(3)});

    positions.insert(positions.end(), corners.begin(), corners.end());
    texCoords.insert(texCoords.end(), {{picture.minX(), picture.minY()},
                                       {picture.minX(), picture.maxY()},
                                       {picture.maxX(), picture.maxY()},
                                       {picture.maxX(), picture.minY()}});
    colors.insert(colors.end(), corners.size(), color);
}

void CindexVBO::submit(const Cmesh& mesh) {
    positions.assign(mesh.positions);
    texCoords.assign(mesh.texCoords);
    colors.assign(mesh.colors);
    indices.assign(mesh.triangles);
}

void CindexVBO::draw(Gpu& gpu) {
    gpu.setAttribute(Attribute::Position, positions, 2);
    gpu.setAttribute(Attribute::TexCoord, texCoords, 2);
    gpu.setAttribute(Attribute::Color, colors, 4);
    gpu.drawTriangles(indices);
}

}  // namespace fx
