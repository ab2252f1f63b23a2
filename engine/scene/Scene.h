#pragma once

#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

/// The root of a tree that the director can run. Child 0 is its camera, so the first layer added is child 1.
class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();
    ~Scene() override;

    /// Gives the scene a world that steps once a frame while the scene runs.
    void enablePhysics(Vec2 gravity);
    /// Null without physics.
    PhysicsWorld* getPhysicsWorld() const { return world.get(); }

private:
    std::unique_ptr<PhysicsWorld> world;
};

}  // namespace engine
