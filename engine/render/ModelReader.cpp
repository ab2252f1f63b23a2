/*
 * Turns binary glTF into a Model, treating the bytes as possibly damaged. After tinygltf has
 * parsed them, Reader walks the scene from its roots, adding a joint for each node and a mesh for
 * each triangle primitive, and then reads the first animation, whose tracks need the finished map
 * from nodes to joints. Vertex data, indices and keys all pass through elementsOf, which checks
 * them against their buffer. Any failed check throws, and readModel turns the exception into an
 * empty result, so no half-read model gets out.
 */
#include "engine/render/ModelReader.h"

#include <tiny_gltf.h>

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>
#include <stdexcept>

namespace engine {
namespace {

// What 16-bit indices can address, halved because an outline doubles the vertices.
constexpr size_t kMostVerticesPerMesh = 32768;

// Throws rather than returning a flag, so that checks deep in the recursion can abandon the whole
// read.
void require(bool sound) {
    if (!sound) throw std::out_of_range("damaged model");
}

template <class T>
float numberAt(const unsigned char* bytes, bool normalized) {
    T value;
    // Copied bytewise because the data may not be aligned for T.
    std::memcpy(&value, bytes, sizeof value);
    // Normalized integers become fractions of their type's maximum: a byte of 255 becomes 1.
    return static_cast<float>(value) / (normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1);
}

float componentAt(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return numberAt<int8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return numberAt<uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return numberAt<int16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return numberAt<uint16_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return numberAt<uint32_t>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return numberAt<float>(bytes, false);
        default: throw std::out_of_range("unknown component type");
    }
}

// Normalizing a zero vector would divide by zero, so it is passed through.
glm::vec3 unitOrZero(glm::vec3 v) { return glm::dot(v, v) > 0 ? glm::normalize(v) : v; }

/// Gives every vertex the mean direction of the faces that meet at its place.
void findOutwardDirections(Model::Mesh& mesh) {
    const auto placeOf = [](const Model::Vertex& vertex) {
        constexpr float kPlacesPerUnit = 4096;
        // Rounding to a grid of 1/4096 unit gives vertices that were split for their normals or
        // texture coordinates the same key, despite tiny differences in position.
        const glm::vec3 place = glm::round(vertex.position * kPlacesPerUnit);
        return std::tuple(place.x, place.y, place.z);
    };
    std::map<std::tuple<float, float, float>, glm::vec3> sums;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const std::array corners{&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                 &mesh.vertices[mesh.indices[i + 2]]};
        // Left at its full length, which is twice the triangle's area, so larger faces weigh more:
        // perpendicular edges of 2 and 3 add a vector of length 6.
        const glm::vec3 face =
            glm::cross(corners[1]->position - corners[0]->position, corners[2]->position - corners[0]->position);
        for (const Model::Vertex* corner : corners) sums[placeOf(*corner)] += face;
    }
    for (Model::Vertex& vertex : mesh.vertices) {
        vertex.outward = unitOrZero(sums[placeOf(vertex)]);
        // A zero normal means that the file gave none.
        if (vertex.normal == glm::vec3(0)) vertex.normal = vertex.outward;
    }
}

/// Throws std::out_of_range at anything that points outside the file.
class Reader {
public:
    // Keeps a reference, so the parsed file must outlive the reader.
    explicit Reader(const tinygltf::Model& file) : file(file) {}

    Model read() {
        // A default scene of -1 means that none was named; the first is taken then.
        for (const int root : file.scenes.at(std::max(file.defaultScene, 0)).nodes) addJoint(root, Model::kNoParent);
        if (!file.animations.empty()) {
            for (const auto& channel : file.animations[0].channels) addTrack(file.animations[0], channel);
        }
        // Moves the result out, so a reader can be used only once.
        return std::move(model);
    }

private:
    std::vector<glm::vec4> elementsOf(int accessorIndex) const {
        // An index of -1, which marks an absent reference, also fails here: at() sees it as a huge
        // number.
        const tinygltf::Accessor& accessor = file.accessors.at(accessorIndex);
        const tinygltf::BufferView& view = file.bufferViews.at(accessor.bufferView);
        const std::vector<unsigned char>& bytes = file.buffers.at(view.buffer).data;
        const int components = tinygltf::GetNumComponentsInType(accessor.type);
        const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = accessor.ByteStride(view);
        require(components >= 1 && components <= 4 && componentSize > 0 && stride > 0);
        // Comes before the allocation below. Each element advances by at least one byte, so a
        // count above the buffer's size cannot be right and must not decide how much memory is
        // requested.
        require(std::max({accessor.count, accessor.byteOffset, view.byteOffset}) <= bytes.size());

        std::vector<glm::vec4> elements(accessor.count, glm::vec4(0));
        for (size_t i = 0; i < elements.size(); ++i) {
            const size_t start = view.byteOffset + accessor.byteOffset + i * stride;
            // The last element may be shorter than the stride, so the check covers its components
            // and not a full step.
            require(start + components * componentSize <= bytes.size());
            for (int c = 0; c < components; ++c) {
                elements[i][c] = componentAt(&bytes[start + c * componentSize], accessor);
                // A NaN would upset later comparisons, such as the test that key times are sorted.
                require(std::isfinite(elements[i][c]));
            }
        }
        return elements;
    }

    void addJoint(int nodeIndex, int parent) {
        const tinygltf::Node& node = file.nodes.at(nodeIndex);
        // Taken before the joint is appended, so it is the joint's own position. Children are
        // added after that, which puts every parent before its children, as Model::poseAt
        // requires.
        const int index = static_cast<int>(model.joints.size());
        require(jointOfNode.emplace(nodeIndex, index).second);  // a second visit would be a cycle

        Model::Joint joint{.parent = parent};
        if (node.translation.size() == 3) joint.translation = glm::make_vec3(node.translation.data());
        if (node.scale.size() == 3) joint.scale = glm::make_vec3(node.scale.data());
        if (node.matrix.size() == 16) joint.matrix = glm::make_mat4(node.matrix.data());
        // The file stores x, y, z, w, while this constructor takes w first.
        if (const auto& r = node.rotation; r.size() == 4) joint.rotation = glm::dquat(r[3], r[0], r[1], r[2]);
        model.joints.push_back(joint);

        if (node.mesh >= 0) {
            const tinygltf::Mesh& mesh = file.meshes.at(node.mesh);
            for (const tinygltf::Primitive& primitive : mesh.primitives) {
                // Each primitive becomes a mesh of its own under the same names; points, lines and
                // strips are left out.
                if (primitive.mode == TINYGLTF_MODE_TRIANGLES) addMesh({mesh.name, node.name, index}, primitive);
            }
        }
        for (const int child : node.children) addJoint(child, index);
    }

    template <class Member>
    bool readAttribute(const tinygltf::Primitive& primitive, const char* name, Model::Mesh& mesh, Member member) const {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) return false;
        const std::vector<glm::vec4> elements = elementsOf(found->second);
        // The first attribute read decides the number of vertices. Later ones may have more
        // elements, but with fewer at() throws.
        if (mesh.vertices.empty()) mesh.vertices.resize(elements.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) mesh.vertices[i].*member = elements.at(i);
        return true;
    }

    void addMesh(Model::Mesh mesh, const tinygltf::Primitive& primitive) {
        // Positions are mandatory and must be read first, as they size the vertex list.
        require(readAttribute(primitive, "POSITION", mesh, &Model::Vertex::position));
        require(mesh.vertices.size() <= kMostVerticesPerMesh);
        readAttribute(primitive, "NORMAL", mesh, &Model::Vertex::normal);
        readAttribute(primitive, "COLOR_0", mesh, &Model::Vertex::color);
        mesh.hasUv = readAttribute(primitive, "TEXCOORD_0", mesh, &Model::Vertex::uv);
        // Must follow the reading of COLOR_0, because the material's factor multiplies the vertex
        // colours, which stay white when the file has none.
        if (primitive.material >= 0) applyMaterial(file.materials.at(primitive.material), mesh);

        if (primitive.indices < 0) {
            // Without indices the vertices form triangles in the order they stand: 0, 1, 2, then
            // 3, 4, 5.
            mesh.indices.resize(mesh.vertices.size());
            std::iota(mesh.indices.begin(), mesh.indices.end(), 0);
        } else {
            for (const glm::vec4& index : elementsOf(primitive.indices)) {
                // Indices arrive as floats, which are exact far beyond the vertex limit. The range
                // check also makes the cast to 16 bits lossless.
                require(index.x >= 0 && index.x < static_cast<float>(mesh.vertices.size()));
                mesh.indices.push_back(static_cast<uint16_t>(index.x));
            }
        }
        // findOutwardDirections reads three indices at a time and would run past the end
        // otherwise.
        require(mesh.indices.size() % 3 == 0);
        findOutwardDirections(mesh);
        model.meshes.push_back(std::move(mesh));
    }

    static void applyMaterial(const tinygltf::Material& material, Model::Mesh& mesh) {
        const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
        const glm::vec3 color(factor.at(0), factor.at(1), factor.at(2));
        for (Model::Vertex& vertex : mesh.vertices) vertex.color *= color;
        mesh.unlit = material.extensions.contains("KHR_materials_unlit");
    }

    void addTrack(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& channel) {
        using Property = Model::Track::Property;
        static const std::map<std::string, Property> kProperties{
            {"translation", Property::Translation}, {"rotation", Property::Rotation}, {"scale", Property::Scale}};
        const tinygltf::AnimationSampler& sampler = animation.samplers.at(channel.sampler);

        // Both lookups throw when they find nothing, so a target outside the scene or a path such
        // as "weights" rejects the whole file.
        Model::Track track{jointOfNode.at(channel.target_node), kProperties.at(channel.target_path),
                           sampler.interpolation == "STEP"};
        for (const glm::vec4& time : elementsOf(sampler.input)) track.times.push_back(time.x);
        track.values = elementsOf(sampler.output);
        // One value per key is required; cubic splines, which store three, are refused here.
        require(!track.times.empty() && track.times.size() == track.values.size());
        // applyTrack finds its keys by binary search, which needs them in order.
        require(std::ranges::is_sorted(track.times));
        // The animation lasts as long as its longest track.
        model.duration = std::max(model.duration, track.times.back());
        model.tracks.push_back(std::move(track));
    }

    const tinygltf::Model& file;
    Model model;
    std::map<int, int> jointOfNode;
};

}  // namespace

std::optional<Model> readModel(std::string_view bytes) {
    tinygltf::TinyGLTF loader;
    // Accepts each embedded picture without decoding it, so that a picture cannot make the load
    // fail.
    loader.SetImageLoader([](auto...) { return true; }, nullptr);
    tinygltf::Model file;
    std::string errors, warnings;
    try {
        require(loader.LoadBinaryFromMemory(&file, &errors, &warnings,
                                            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        return Reader(file).read();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace engine
