/*
 * Turns posed meshes into triangle lists, with a pushed-out dark twin of each vertex to form the
 * outline. `add` transforms a mesh on the CPU, asks `batchFor` for a batch with room and a
 * compatible texture, appends the vertex pairs, then picks the originals or the twins for each
 * triangle. Along the way it widens the box in `low` and `high`, which covers whatever has been
 * added so far.
 */
#include "engine/render/Portrait.h"

namespace engine {
namespace {

// Indices are 16 bits wide, so 65535 is the last vertex that a triangle can name.
constexpr size_t kMostVerticesPerBatch = 65536;
// An outline is a deep, warm shade of the colour that it surrounds.
constexpr glm::vec3 kOutlineTint{0.36f, 0.25f, 0.26f};

glm::vec3 withLength(glm::vec3 v, float length) {
    const float squared = glm::dot(v, v);
    // A zero vector has no direction and is returned as it is, since dividing by its length would
    // give NaN.
    return squared > 0 ? v * (length / std::sqrt(squared)) : v;
}

}  // namespace

Portrait::Batch& Portrait::batchFor(Texture* texture, size_t vertexCount) {
    const auto hasRoom = [&](const Batch& batch) {
        // A batch without a texture fits any mesh and takes on the first texture that arrives;
        // untextured meshes fit anywhere, as their vertices ignore the texture.
        return (!texture || !batch.texture || batch.texture == texture) &&
               batch.vertices.size() + vertexCount <= kMostVerticesPerBatch;
    };
    const auto found = std::ranges::find_if(batches, hasRoom);
    Batch& batch = found != batches.end() ? *found : batches.emplace_back();
    if (texture) batch.texture = texture;
    return batch;
}

void Portrait::add(const Model::Mesh& mesh, const glm::mat4& transform, const SpriteFrame* picture,
                   float outlineWidth) {
    // An animation hides a prop by scaling it to nothing, which must not leave a dot of outline.
    constexpr float kLeastVolume = 1e-7f;
    const float volume = glm::determinant(glm::mat3(transform));
    // Written as a negated comparison so that a NaN volume is rejected too. It also guarantees
    // that the matrix can be inverted below.
    if (!(std::abs(volume) > kLeastVolume) || mesh.vertices.empty()) return;

    // The inverse transpose keeps normals perpendicular to their surface when the scale is uneven.
    const glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(transform)));
    const Rect uv = picture ? picture->getUvRect() : Rect();
    Batch& batch = batchFor(picture ? &picture->getTexture() : nullptr, 2 * mesh.vertices.size());
    const size_t first = batch.vertices.size();

    // Each vertex is followed by its twin on the outline.
    for (const Model::Vertex& vertex : mesh.vertices) {
        const glm::vec3 position(transform * glm::vec4(vertex.position, 1));
        const glm::vec3 normal = withLength(normalTransform * vertex.normal, 1);
        const glm::vec3 outline = position + withLength(normalTransform * vertex.outward, outlineWidth);
        const glm::vec3 texCoord(uv.minX() + vertex.uv.x * uv.size.width, uv.minY() + vertex.uv.y * uv.size.height,
                                 picture ? 1 : 0);
        batch.vertices.push_back({position, normal, {vertex.color, mesh.unlit ? 0 : 1}, texCoord});
        batch.vertices.push_back({outline, normal, {vertex.color * kOutlineTint, 0}, texCoord});
        low = glm::min(low, position - outlineWidth);
        high = glm::max(high, position + outlineWidth);
    }

    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        // Vertices lie in pairs: with `first` at 100, mesh index 5 becomes 110 and its twin is
        // 111.
        const auto corner = [&](size_t k) { return first + 2 * mesh.indices[i + k]; };
        const glm::vec3 along = batch.vertices[corner(1)].position - batch.vertices[corner(0)].position;
        const glm::vec3 across = batch.vertices[corner(2)].position - batch.vertices[corner(0)].position;
        // The z of the cross product tells the winding as seen from the front. A mirroring
        // transform reverses the winding but also makes `volume` negative, so the product keeps
        // its meaning. Zero, a triangle seen edge-on, counts as facing away.
        const bool facesAway = (along.x * across.y - along.y * across.x) * volume <= 0;
        // Unlit meshes get no outline, so their far side is dropped.
        if (facesAway && mesh.unlit) continue;
        for (size_t k = 0; k < 3; ++k) batch.indices.push_back(static_cast<uint16_t>(corner(k) + (facesAway ? 1 : 0)));
    }
}

}  // namespace engine
