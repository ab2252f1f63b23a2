/*
 * Runs the Chipmunk space for a scene. The space is locked during a step and callbacks may ask for
 * changes then, so bodies and joints are queued and `applyChanges` works the queues off before the
 * next step or query. A step takes the nodes' transforms, lets Chipmunk move the bodies and hands
 * the movement back. Contacts are judged during the step by listeners shared by all worlds, while
 * queries collect their hits first and call back afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Immortal.h"
#include "engine/physics/Chipmunk.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

struct ContactListener : Subscription::Slot {
    std::function<bool(const PhysicsContact&)> began;
};

struct ContactListeners {
    std::vector<std::weak_ptr<ContactListener>> list;
};

/// Queries gather first and call back afterwards, so that callbacks find the space unlocked.
using Hits = std::vector<std::pair<double, RefPtr<PhysicsBody>>>;

// Called once for each shape hit, so a body with several shapes can appear more than once. The hit
// holds a reference, which keeps the body alive until its callback.
void gather(cpShape* shape, double order, void* hits) {
    static_cast<Hits*>(hits)->emplace_back(order, &ownerOf(cpShapeGetBody(shape)));
}

void report(Hits& hits, const PhysicsWorld::QueryCallback& callback) {
    // Nearest first: hits at 0.7 and 0.2 are called back as 0.2, then 0.7. Equal orders keep the
    // order in which they were found.
    std::ranges::stable_sort(hits, {}, &Hits::value_type::first);
    for (const auto& [order, body] : hits) {
        // Tested at call time, because an earlier callback may have disabled the body or taken it
        // off its node. A false answer from the callback ends the query.
        if (body->getNode() && body->isEnabled() && !callback(*body)) return;
    }
}

}  // namespace

// The list keeps a weak pointer, so the returned `Listener` is the owner, and the listening ends
// when it goes.
Listener listenContacts(std::function<bool(const PhysicsContact&)> began) {
    auto listener = std::make_shared<ContactListener>();
    listener->began = std::move(began);
    immortal<ContactListeners>().list.push_back(listener);
    return Listener(std::move(listener));
}

PhysicsWorld::PhysicsWorld(Vec2 gravity) : space(cpSpaceNew()) {
    cpSpaceSetGravity(space, toCp(gravity));
    // A false result makes Chipmunk ignore this pair until the shapes separate.
    cpSpaceAddDefaultCollisionHandler(space)->beginFunc = [](cpArbiter* arbiter, cpSpace*, void*) -> cpBool {
        CP_ARBITER_GET_BODIES(arbiter, a, b);
        return onContactBegin(ownerOf(a), ownerOf(b));
    };
}

PhysicsWorld::~PhysicsWorld() {
    // Removed joints are no longer in any body's list, so `extract` would miss them; their
    // constraints must go before the bodies and the space.
    for (const auto& joint : changedJoints) disconnect(*joint);
    // A flag left set would keep the body from being queued in another world.
    for (const auto& body : changedBodies) body->syncRequested = false;
    for (const auto& body : bodies) extract(*body);
    cpSpaceFree(space);
}

bool PhysicsWorld::onContactBegin(PhysicsBody& a, PhysicsBody& b) {
    // A callback earlier in this step may have disabled a body that is still in the space, so this
    // is asked again here.
    if (!a.wantsToSimulate() || !b.wantsToSimulate() || (!a.dynamic && !b.dynamic)) return false;
    // The bodies still collide; just no listener hears of it.
    if (a.contactMask == 0 || b.contactMask == 0) return true;
    bool allowed = true;
    for (const auto& listener : activeEntries(immortal<ContactListeners>().list)) {
        // One refusal is enough to let the bodies pass, but the other listeners are still told.
        // The nodes are checked for each listener, since the one before may have detached a body.
        if (listener->active && a.node && b.node && !listener->began({&a, &b})) allowed = false;
    }
    return allowed;
}

void PhysicsWorld::addJoint(PhysicsJoint* joint) {
    // Null and already added joints are ignored. The joint is merely queued, so this may be called
    // during a step.
    if (joint && !std::exchange(joint->added, true)) changedJoints.emplace_back(joint);
}

// Does nothing while a condition is missing. The joint stays marked as added, and `insert` tries
// again when a missing body arrives.
void PhysicsWorld::connect(PhysicsJoint& joint) {
    const auto isHere = [this](const PhysicsBody* body) { return body && body->world == this; };
    if (joint.handle || !joint.added || !isHere(joint.bodyA) || !isHere(joint.bodyB)) return;
    // Two bodies that are not dynamic both count as infinitely heavy, and a constraint between
    // them has no solution.
    if (!joint.bodyA->dynamic && !joint.bodyB->dynamic) return;
    joint.handle = cpPivotJointNew2(joint.bodyA->handle, joint.bodyB->handle, toCp(joint.anchorA), toCp(joint.anchorB));
    cpConstraintSetMaxForce(joint.handle, joint.maxForce);
    cpSpaceAddConstraint(space, joint.handle);
}

void PhysicsWorld::disconnect(PhysicsJoint& joint) {
    if (!joint.handle) return;
    cpSpaceRemoveConstraint(space, joint.handle);
    cpConstraintFree(std::exchange(joint.handle, nullptr));
}

void PhysicsWorld::insert(PhysicsBody& body) {
    // The type is set before the mass and moment below, because Chipmunk changes both when the
    // type changes.
    cpBodySetType(body.handle, body.dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC);
    for (auto& shape : body.shapes) {
        shape.handle = shape.to ? cpSegmentShapeNew(body.handle, toCp(shape.from), toCp(*shape.to), shape.radius)
                                : cpCircleShapeNew(body.handle, shape.radius, toCp(shape.from));
        cpShapeSetElasticity(shape.handle, shape.material.restitution);
        cpShapeSetFriction(shape.handle, shape.material.friction);
        // Group -3 becomes 3; zero and positive groups become 0, which for Chipmunk means no
        // group.
        const auto group = static_cast<cpGroup>(std::max(-body.group, 0));
        cpShapeSetFilter(shape.handle, cpShapeFilterNew(group, CP_ALL_CATEGORIES, CP_ALL_CATEGORIES));
    }
    if (body.dynamic) {
        const double radius = body.shapes.empty() ? 0 : body.shapes.front().radius;
        cpBodySetMass(body.handle, body.mass);
        // The moment follows from the first shape's radius alone: mass 2 and radius 3 give 9.
        // Without a radius the body does not turn.
        cpBodySetMoment(body.handle, radius > 0 ? cpMomentForCircle(body.mass, 0, radius, cpvzero) : INFINITY);
    }
    // The new shapes have their unscaled sizes, so 1 is the true scale; `takeTransform` then
    // resizes them if the node's differs. Both happen before the space sees the shapes.
    body.shapeScale = 1;
    body.takeTransform(body.node->getParent()->getNodeToWorldTransform());
    cpSpaceAddBody(space, body.handle);
    for (const auto& shape : body.shapes) cpSpaceAddShape(space, shape.handle);
    // Must precede the joints, since `connect` asks whether both bodies are in this world.
    body.world = this;
    for (const auto& joint : body.joints) connect(*joint);
}

// Constraints go before the body they point to. The joints stay marked as added and the Chipmunk
// body is kept with its velocity, so a rebuilt body carries on as before.
void PhysicsWorld::extract(PhysicsBody& body) {
    for (const auto& joint : body.joints) disconnect(*joint);
    for (auto& shape : body.shapes) {
        cpSpaceRemoveShape(space, shape.handle);
        cpShapeFree(std::exchange(shape.handle, nullptr));
    }
    cpSpaceRemoveBody(space, body.handle);
    body.world = nullptr;
}

void PhysicsWorld::applyChanges() {
    // The space is locked during a step; the queues stay as they are for the next call.
    if (stepping) return;
    const auto joints = std::exchange(changedJoints, {});
    for (const auto& joint : joints) {
        // These joints are off their bodies' lists already, so they must be undone before those
        // bodies are extracted below.
        if (!joint->added) disconnect(*joint);
    }
    // Whatever changed about a body, it is taken out and built anew.
    for (const auto& body : std::exchange(changedBodies, {})) {
        body->syncRequested = false;
        const bool wasHere = body->world == this;
        // A parent is required because `insert` reads its transform. A body that was here and
        // still belongs is extracted and inserted again, while its place in `bodies` stays the
        // same.
        const bool belongsHere = body->wantsToSimulate() && body->node->getParent();
        if (wasHere) extract(*body);
        if (belongsHere) insert(*body);
        if (belongsHere && !wasHere) bodies.push_back(body);
        if (wasHere && !belongsHere) std::erase(bodies, body.get());
    }
    // By now every queued body is in place. Joints that `insert` has already connected are
    // skipped, because they have a handle.
    for (const auto& joint : joints) connect(*joint);
}

void PhysicsWorld::takeTransforms() {
    // Nearly all bodies are siblings.
    const Node* parent = nullptr;
    Affine parentToWorld;
    for (const auto& body : bodies) {
        if (body->node->getParent() != parent) {
            parent = body->node->getParent();
            // Computed when the parent differs from the previous body's: 200 siblings in a row
            // need it once.
            parentToWorld = parent->getNodeToWorldTransform();
        }
        body->takeTransform(parentToWorld);
    }
}

void PhysicsWorld::step(float dt) {
    applyChanges();
    takeTransforms();
    stepping = true;
    cpSpaceStep(space, dt);
    stepping = false;
    for (const auto& body : bodies) {
        // A callback during the step may have disabled the body or taken its node away, and
        // handing back needs the node.
        if (body->dynamic && body->wantsToSimulate()) body->handBackMovement();
    }
}

void PhysicsWorld::rayCast(Vec2 from, Vec2 to, const QueryCallback& callback) {
    applyChanges();
    Hits hits;
    // `along` is the fraction of the ray at the hit, from 0 at `from` to 1 at `to`. The hits
    // travel by pointer, as a C callback cannot capture them.
    const auto onHit = [](cpShape* shape, cpVect, cpVect, cpFloat along, void* list) { gather(shape, along, list); };
    cpSpaceSegmentQuery(space, toCp(from), toCp(to), 0, CP_SHAPE_FILTER_ALL, onHit, &hits);
    report(hits, callback);
}

void PhysicsWorld::queryRect(const Rect& area, const QueryCallback& callback) {
    applyChanges();
    Hits hits;
    const auto onHit = [](cpShape* shape, void* list) { gather(shape, 0, list); };
    // Chipmunk compares bounding boxes here: a circle of radius 5 at the origin is reported for an
    // area whose lower left corner is (4.5, 4.5), though the circle itself does not reach it.
    cpSpaceBBQuery(space, cpBBNew(area.minX(), area.minY(), area.maxX(), area.maxY()), CP_SHAPE_FILTER_ALL, onHit,
                   &hits);
    report(hits, callback);
}

}  // namespace engine
