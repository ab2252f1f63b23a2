#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Gpu.h"
#include "engine/render/Node3D.h"
#include "engine/render/RenderTarget.h"

namespace engine {

struct Model;
class Portrait;

/// A 3D model from a binary glTF file, with its origin at the node's position, seen without perspective in toon
/// shading. It is drawn at twice the resolution into a texture of its own, which then takes part in the 2D scene like
/// any sprite: it has smooth edges, fades as a whole and obeys global z and clipping. Back faces are culled.
class Sprite3D : public Node3D {
public:
    /// Null when the model cannot be loaded.
    static Sprite3D* create(const std::string& modelFile);
    /// False, and reported, when the file is missing or damaged.
    bool initWithFile(const std::string& modelFile);

    /// The picture that multiplies the vertex colours of every mesh that has texture coordinates.
    void setTexture(std::string_view image);
    /// The same for the meshes of one name (the mesh's or its node's); false when there is none.
    bool setMeshTexture(std::string_view mesh, std::string_view image);
    /// The pictures of the meshes, by mesh; null for a mesh without one.
    std::span<const RefPtr<SpriteFrame>> getTextures() const { return textures; }

    /// Of the bounding box in the first pose, in the model's units.
    Size getModelSize() const;

    /// Poses the model as it is at this time of its animation.
    void setAnimationTime(float seconds) { animationTime = seconds; }
    float getAnimationTime() const { return animationTime; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    Portrait pose(const Matrix4& turn, float seconds, float outlineWidth) const;
    void paint(Gpu& gpu, const Portrait& portrait, const Rect& area);

    std::shared_ptr<const Model> model;
    std::vector<RefPtr<SpriteFrame>> textures;  // by mesh
    float animationTime = 0;
    RefPtr<RenderTarget> target;
    Size targetPixels;
    GpuBuffer vertices;
    GpuBuffer indices{GpuBuffer::Kind::Indices};
};

}  // namespace engine
