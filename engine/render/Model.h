#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Rigid meshes on a tree of joints, and one animation of those joints, as read from a binary glTF file.
struct Model {
    static constexpr int kNoParent = -1;

    struct Joint {
        int parent = kNoParent;  ///< always an earlier joint
        glm::vec3 translation{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
        glm::mat4 matrix{1};  ///< for joints that are given this way, and do not move
    };

    struct Vertex {
        glm::vec3 position{0};
        glm::vec3 normal{0};
        glm::vec3 outward{0};  ///< the same for all vertices in one place, so that an outline does not tear at edges
        glm::vec3 color{1};
        glm::vec2 uv{0};
    };

    struct Mesh {
        std::string name;
        std::string jointName;
        int joint = 0;
        bool hasUv = false;
        bool unlit = false;  ///< flat colour without an outline, as for eyes
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };

    struct Track {
        enum class Property { Translation, Rotation, Scale };

        int joint = 0;
        Property property = Property::Translation;
        bool stepped = false;
        std::vector<float> times;
        std::vector<glm::vec4> values;
    };

    /// Shared for as long as anybody holds it. Null, and reported, when the file is missing or damaged.
    static std::shared_ptr<const Model> load(const std::string& file);

    /// Every joint's transform into the model's space at a time of the animation.
    std::vector<glm::mat4> poseAt(float seconds) const;

    std::vector<Joint> joints;
    std::vector<Mesh> meshes;
    std::vector<Track> tracks;
    float duration = 0;
};

}  // namespace engine
