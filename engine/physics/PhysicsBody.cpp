/*
 * Keeps a node and its Chipmunk body in agreement. Setters that change how a body is built store
 * the value and queue the body through `requestSync`; the world rebuilds it later, when the space
 * is unlocked. Around each step the world calls `takeTransform` and then `handBackMovement`, which
 * share the taken position and angle, so that only the difference made by physics reaches the
 * node. Joints are owned by the bodies' lists and refer back weakly.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/Chipmunk.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Movement below this is rounding, and handing it back would let a resting field creep.
constexpr float kRestDistance = 1e-3f;
constexpr double kRestAngle = 1e-5;

}  // namespace

// An infinite moment means the body does not turn until the world gives it another. The user data
// is what `ownerOf` reads, so it must be set before any callback can arrive.
PhysicsBody::PhysicsBody() : handle(cpBodyNew(1, INFINITY)) {
    cpBodySetUserData(handle, this);
    cpBodySetVelocityUpdateFunc(handle, [](cpBody* body, cpVect worldGravity, cpFloat, cpFloat dt) {
        ownerOf(body).integrateVelocity(fromCp(worldGravity), dt);
    });
}

PhysicsBody::~PhysicsBody() {
    removeAllJoints();
    cpBodyFree(handle);
}

PhysicsBody* PhysicsBody::createCircle(float radius, PhysicsMaterial material, Vec2 offset) {
    PhysicsBody* body = create();
    body->shapes.push_back({offset, {}, radius, material});
    // Area times density: radius 10 at density 0.1 gives a mass of about 31.4.
    body->setMass(material.density * kPi * radius * radius);
    return body;
}

PhysicsBody* PhysicsBody::createEdgeSegment(Vec2 from, Vec2 to, PhysicsMaterial material, float border) {
    PhysicsBody* body = create();
    body->dynamic = false;
    body->shapes.push_back({from, to, border, material});
    return body;
}

PhysicsBody* PhysicsBody::createEdgeBox(Size size, PhysicsMaterial material, float border, Vec2 offset) {
    PhysicsBody* body = create();
    body->dynamic = false;
    const Vec2 half = size.center();
    // The corners run around the box, (-2, -1), (2, -1), (2, 1), (-2, 1) for a half of (2, 1), and
    // the modulo below joins the last to the first.
    const std::array<Vec2, 4> corners{-half, {half.x, -half.y}, half, {-half.x, half.y}};
    for (size_t i = 0; i < corners.size(); ++i) {
        body->shapes.push_back({offset + corners[i], offset + corners[(i + 1) % corners.size()], border, material});
    }
    return body;
}

void PhysicsBody::setEnabled(bool value) {
    // The exchange stores the value and compares it with the old one, so setting the same value
    // again causes no rebuild.
    if (std::exchange(enabled, value) != value) requestSync();
}

void PhysicsBody::setDynamic(bool value) {
    if (std::exchange(dynamic, value) != value) requestSync();
}

void PhysicsBody::setMass(float value) {
    // Zero, negative and NaN masses are ignored; `applyImpulse` divides by the mass and relies on
    // that.
    if (value > 0 && std::exchange(mass, value) != value) requestSync();
}

void PhysicsBody::setGroup(int value) {
    if (std::exchange(group, value) != value) requestSync();
}

Vec2 PhysicsBody::getPosition() const {
    // Outside a world the Chipmunk position may be stale, so the node's centre is computed
    // instead. Without a node the stored position is all there is.
    return world || !node ? fromCp(cpBodyGetPosition(handle))
                          : node->convertToWorldSpace(node->getContentSize().center());
}

Vec2 PhysicsBody::getVelocity() const { return fromCp(cpBodyGetVelocity(handle)); }

void PhysicsBody::setVelocity(Vec2 velocity) {
    // A NaN or infinite velocity would spoil the position for good. The test is on the square, so
    // a speed whose square overflows is refused too.
    if (dynamic && std::isfinite(velocity.lengthSquared())) cpBodySetVelocity(handle, toCp(velocity));
}

void PhysicsBody::setAngularVelocity(float radiansPerSecond) {
    if (dynamic) cpBodySetAngularVelocity(handle, radiansPerSecond);
}

// An impulse of 10 on a mass of 2 adds 5 to the velocity. Going through `setVelocity`, it has no
// effect on a body that is not dynamic.
void PhysicsBody::applyImpulse(Vec2 impulse) { setVelocity(getVelocity() + impulse / mass); }
void PhysicsBody::resetForces() { cpBodySetForce(handle, cpvzero); }

void PhysicsBody::removeAllJoints() {
    // The list is emptied first because `remove` erases the joint from this same list, which would
    // break the loop.
    for (const auto& joint : std::exchange(joints, {})) joint->remove();
}

void PhysicsBody::attachTo(Node* owner) {
    node = owner;
    requestSync();
}

bool PhysicsBody::wantsToSimulate() const { return enabled && node && node->isRunning(); }

void PhysicsBody::requestSync() {
    // The world that holds the body comes first: it must hear of the change even when the node has
    // left its scene. The flag is set only when there is a world to tell, and keeps the body from
    // being queued twice before `applyChanges` clears it.
    PhysicsWorld* responsible = world;
    if (!responsible && wantsToSimulate()) {
        if (const Scene* scene = node->getScene()) responsible = scene->getPhysicsWorld();
    }
    if (responsible && !std::exchange(syncRequested, true)) responsible->changedBodies.emplace_back(this);
}

void PhysicsBody::takeTransform(const Affine& parentToWorld) {
    const Affine toWorld = parentToWorld * node->getNodeToParentTransform();
    takenPosition = toWorld.apply(node->getContentSize().center());
    // The angle of the transformed x axis: a = 0, b = 1 gives a quarter turn, about 1.571. The
    // common unrotated case skips the arctangent.
    takenAngle = toWorld.b == 0 && toWorld.a >= 0 ? 0 : std::atan2(toWorld.b, toWorld.a);
    if (cpBodyGetAngle(handle) != takenAngle) cpBodySetAngle(handle, takenAngle);
    cpBodySetPosition(handle, toCp(takenPosition));

    const float scale = toWorld.scale();
    // Sizes are recomputed from the unscaled ones, so repeated scaling gathers no error: radius 10
    // at scale 2 becomes 20. Shapes need their handles by now.
    if (std::exchange(shapeScale, scale) == scale) return;
    for (const Shape& shape : shapes) {
        if (shape.to) {
            cpSegmentShapeSetEndpoints(shape.handle, toCp(shape.from * scale), toCp(*shape.to * scale));
            cpSegmentShapeSetRadius(shape.handle, shape.radius * scale);
        } else {
            cpCircleShapeSetOffset(shape.handle, toCp(shape.from * scale));
            cpCircleShapeSetRadius(shape.handle, shape.radius * scale);
        }
    }
}

void PhysicsBody::handBackMovement() {
    // Subtracted in double precision before narrowing, so that small movements far from the origin
    // are not lost.
    const Vec2 moved = fromCp(cpvsub(cpBodyGetPosition(handle), toCp(takenPosition)));
    if (moved.lengthSquared() > kRestDistance * kRestDistance) {
        // The parent may be another since the step began.
        const Affine toParent = node->getParent() ? node->getParent()->getWorldToNodeTransform() : Affine();
        // Only direction and length are converted, not the parent's offset: under a parent scaled
        // by 2, a world movement of 4 moves the node by 2.
        node->setPosition(node->getPosition() + toParent.applyToVector(moved));
    }
    if (const double turned = cpBodyGetAngle(handle) - takenAngle; std::abs(turned) > kRestAngle) {
        // Node rotation runs in degrees and opposite to the physics angle: a turn of +0.1 radians
        // lowers it by about 5.73.
        node->setRotation(node->getRotation() - toDegrees(static_cast<float>(turned)));
    }
}

void PhysicsBody::integrateVelocity(Vec2 worldGravity, double dt) {
    if (cpBodyGetType(handle) != CP_BODY_TYPE_DYNAMIC) return;
    // The share of speed left after the step: damping 0.5 over 0.02 seconds keeps 0.99. The clamp
    // stops strong damping from reversing the movement.
    const auto kept = [dt](float damping) { return std::clamp(1 - dt * damping, 0.0, 1.0); };
    cpVect velocity = cpvmult(cpBodyGetVelocity(handle), kept(linearDamping));
    if (gravity) velocity = cpvadd(velocity, cpvmult(toCp(worldGravity), dt));
    // The limit comes last, so gravity cannot push the speed past it.
    cpBodySetVelocity(handle, cpvclamp(velocity, velocityLimit));
    if (angularDamping > 0) cpBodySetAngularVelocity(handle, cpBodyGetAngularVelocity(handle) * kept(angularDamping));
}

// Either body may be null; the joint then stays without effect. It starts to act after `addJoint`.
PhysicsJoint* PhysicsJoint::createPin(PhysicsBody* a, PhysicsBody* b, Vec2 anchorA, Vec2 anchorB, float maxForce) {
    auto* joint = make<PhysicsJoint>();
    joint->bodyA = a;
    joint->bodyB = b;
    joint->anchorA = anchorA;
    joint->anchorB = anchorB;
    joint->maxForce = maxForce;
    for (PhysicsBody* body : {a, b}) {
        if (body) body->joints.emplace_back(joint);
    }
    return joint;
}

void PhysicsJoint::remove() {
    // Erasing the joint from the lists below can drop the last references to it while this method
    // still runs.
    keepForFrame();
    added = false;
    // A joint that acts has both its bodies in one world, and that world holds them.
    if (handle) bodyA->world->changedJoints.emplace_back(this);
    for (PhysicsBody* body : {bodyA.get(), bodyB.get()}) {
        if (body) std::erase(body->joints, this);
    }
}

}  // namespace engine
