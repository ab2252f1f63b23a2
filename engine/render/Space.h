// Conversions between the engine's plain values and GLM, for the renderer's sources only.
#pragma once

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gpu.h"
#include "engine/render/Node3D.h"

namespace engine {

inline glm::mat4 toGlm(const Matrix4& matrix) { return glm::make_mat4(matrix.data()); }

inline Matrix4 toMatrix4(const glm::mat4& matrix) {
    Matrix4 values;
    std::copy_n(glm::value_ptr(matrix), values.size(), values.begin());
    return values;
}

/// A transform of the plane that scales depth along with it.
inline glm::mat4 toGlm(const Affine& t) {
    return {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, t.scale(), 0, t.tx, t.ty, 0, 1};
}

/// What a node's transform has beyond the plane; it applies before the plane's part.
inline glm::mat4 depthTransformOf(const Node3D& node) {
    const Vec3 degrees = node.getRotation3D();
    glm::mat4 matrix = glm::translate(glm::mat4(1), {0, 0, node.getPosition3D().z});
    matrix = glm::rotate(matrix, toRadians(degrees.y), {0, 1, 0});
    return glm::rotate(matrix, toRadians(degrees.x), {1, 0, 0});
}

}  // namespace engine
