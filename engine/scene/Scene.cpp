/*
 * Builds a scene of the director's visible size, with the camera added before any other child.
 */
#include "engine/scene/Scene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    Node::setContentSize(director().getVisibleSize());
    Node::addChild(Camera::create());
}

// Defined here, where PhysicsWorld is a complete type, as the unique_ptr needs to delete it.
Scene::~Scene() = default;

void Scene::enablePhysics(Vec2 gravity) { world = std::make_unique<PhysicsWorld>(gravity); }

}  // namespace engine
