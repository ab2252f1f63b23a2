#pragma once

#include "engine/core/Subscription.h"
#include "engine/physics/PhysicsBody.h"

struct cpSpace;

namespace engine {

/// Two bodies that have begun to touch. Both have a node.
struct PhysicsContact {
    PhysicsBody* bodyA;
    PhysicsBody* bodyB;
};

/// Hears of every contact that begins; answering false lets the two bodies pass through each other.
/// Each listener is asked, also after another has vetoed.
Listener listenContacts(std::function<bool(const PhysicsContact&)> began);

/// The simulation of one scene. Bodies and joints come and go between steps, whenever they were asked to.
class PhysicsWorld {
public:
    /// Answers whether to go on.
    using QueryCallback = std::function<bool(PhysicsBody& body)>;

    explicit PhysicsWorld(Vec2 gravity);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void addJoint(PhysicsJoint* joint);
    /// In world coordinates, nearest first. Bodies are found where the last step left them; each has a node.
    void rayCast(Vec2 from, Vec2 to, const QueryCallback& callback);
    void queryRect(const Rect& area, const QueryCallback& callback);

    void step(float dt);

private:
    friend class PhysicsBody;
    friend class PhysicsJoint;

    void applyChanges();
    void insert(PhysicsBody& body);
    void extract(PhysicsBody& body);
    void connect(PhysicsJoint& joint);
    void disconnect(PhysicsJoint& joint);
    void takeTransforms();
    static bool onContactBegin(PhysicsBody& a, PhysicsBody& b);

    cpSpace* space;
    std::vector<RefPtr<PhysicsBody>> bodies;
    std::vector<RefPtr<PhysicsBody>> changedBodies;
    std::vector<RefPtr<PhysicsJoint>> changedJoints;
    bool stepping = false;
};

}  // namespace engine
