#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct cpBody;
struct cpShape;
struct cpConstraint;

namespace engine {

class Node;
class PhysicsJoint;
class PhysicsWorld;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

/// The physical side of a node. Its origin is the centre of the node's content, and its shapes are given in the node's
/// units and grow with the node's scale in the world; positions, velocities and impulses are in world units.
///
/// Before each step a body takes its node's transform, and afterwards it hands back only its own movement. So a
/// velocity adds to a position that code sets every frame, and a pinned body follows its parent and merely wobbles.
/// Everything here may be called from a contact or query callback.
class PhysicsBody final : public Ref {
public:
    /// Without a shape: something to pin other bodies to.
    static PhysicsBody* create() { return make<PhysicsBody>(); }
    static PhysicsBody* createCircle(float radius, PhysicsMaterial material = {}, Vec2 offset = {});
    /// Edges are not dynamic. `border` is their reach to either side.
    static PhysicsBody* createEdgeSegment(Vec2 from, Vec2 to, PhysicsMaterial material = {}, float border = 1);
    static PhysicsBody* createEdgeBox(Size size, PhysicsMaterial material = {}, float border = 1, Vec2 offset = {});
    PhysicsBody();
    ~PhysicsBody() override;

    /// Null until a node takes the body with `Node::setPhysicsBody`.
    Node* getNode() const { return node; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool value);
    bool isDynamic() const { return dynamic; }
    void setDynamic(bool value);
    void setGravityEnable(bool value) { gravity = value; }
    void setMass(float value);
    void setLinearDamping(float value) { linearDamping = value; }
    void setAngularDamping(float value) { angularDamping = value; }
    void setVelocityLimit(float value) { velocityLimit = value; }
    /// Bodies of the same negative group pass through each other unreported.
    void setGroup(int value);
    /// A contact is reported when neither body's mask is 0.
    void setContactTestBitmask(uint32_t mask) { contactMask = mask; }

    Vec2 getPosition() const;
    Vec2 getVelocity() const;
    void setVelocity(Vec2 velocity);
    void setAngularVelocity(float radiansPerSecond);
    /// At the centre.
    void applyImpulse(Vec2 impulse);
    void resetForces();

    const std::vector<RefPtr<PhysicsJoint>>& getJoints() const { return joints; }
    void removeAllJoints();

private:
    friend class Node;
    friend class PhysicsJoint;
    friend class PhysicsWorld;

    struct Shape {
        Vec2 from;  // a circle's centre
        std::optional<Vec2> to;
        float radius = 0;
        PhysicsMaterial material;
        cpShape* handle = nullptr;
    };

    void attachTo(Node* owner);
    /// Tells the world of the node's scene that this body should come, go or be rebuilt.
    void requestSync();
    bool wantsToSimulate() const;
    void takeTransform(const Affine& parentToWorld);
    void handBackMovement();
    void integrateVelocity(Vec2 worldGravity, double dt);

    cpBody* handle;
    Node* node = nullptr;
    PhysicsWorld* world = nullptr;  // while the body is in that world's space
    std::vector<Shape> shapes;
    std::vector<RefPtr<PhysicsJoint>> joints;
    Vec2 takenPosition;
    double takenAngle = 0;
    float shapeScale = 0;
    float mass = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    float velocityLimit = std::numeric_limits<float>::infinity();
    int group = 0;
    uint32_t contactMask = 0;
    bool enabled = true;
    bool dynamic = true;
    bool gravity = true;
    bool syncRequested = false;
};

/// Holds a point of one body to a point of another, with a limited force. It is among both bodies' joints from its
/// creation, and acts once it has been added to a world, while both bodies are in that world.
class PhysicsJoint final : public Ref {
public:
    /// The anchors are offsets from each body's origin, in world units, and turn with their bodies.
    static PhysicsJoint* createPin(PhysicsBody* a, PhysicsBody* b, Vec2 anchorA, Vec2 anchorB, float maxForce);

    bool isInWorld() const { return added; }
    /// Takes the joint out of the world and off both bodies.
    void remove();

private:
    friend class PhysicsWorld;

    WeakPtr<PhysicsBody> bodyA;
    WeakPtr<PhysicsBody> bodyB;
    Vec2 anchorA;
    Vec2 anchorB;
    float maxForce = 0;
    bool added = false;
    cpConstraint* handle = nullptr;
};

}  // namespace engine
