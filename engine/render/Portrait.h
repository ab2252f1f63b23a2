#pragma once

#include "engine/render/Model.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

/// A model in one pose, as triangles that are ready to be drawn from the front.
///
/// Triangles that face the player are the model. Those that face away are pushed outwards and darkened, so that they
/// peep out around every shape as its outline. Both go into one list, and a model costs one draw call a texture.
class Portrait {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec4 color;     ///< w is 1 where light and shade apply
        glm::vec3 texCoord;  ///< z is 1 where the texture applies
    };

    struct Batch {
        RefPtr<Texture> texture;  ///< null while no mesh of the batch has one
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };

    /// `picture` may be null. The outline's width is measured after the transform.
    void add(const Model::Mesh& mesh, const glm::mat4& transform, const SpriteFrame* picture, float outlineWidth);

    const std::vector<Batch>& getBatches() const { return batches; }
    /// Opposite corners of the box around everything.
    glm::vec3 getLow() const { return low; }
    glm::vec3 getHigh() const { return high; }

private:
    Batch& batchFor(Texture* texture, size_t vertexCount);

    std::vector<Batch> batches;
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
};

}  // namespace engine
