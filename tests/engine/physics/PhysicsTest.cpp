/*
 * Runs the physics world inside a scene and checks how bodies interact with actions, moving
 * parents, contact listeners and ray casts. The fixture turns physics on with gravity pointing
 * down, and its helpers attach a body to a new node and add that to the scene or another parent.
 * Tests then let simulated time pass and compare node positions, which are relative to the parent.
 */
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Physics : public EngineTest {
protected:
    Physics() { scene->enablePhysics({0, -700}); }

    static Node* addBody(Node* parent, PhysicsBody* body, Vec2 position) {
        Node* node = Node::create();
        node->setPosition(position);
        body->setContactTestBitmask(1);
        node->setPhysicsBody(body);
        parent->addChild(node);
        return node;
    }

    Node* addBall(Vec2 position) { return addBody(scene, PhysicsBody::createCircle(10), position); }
    void addFloor() { addBody(scene, PhysicsBody::createEdgeSegment({-500, 0}, {500, 0}, {}, 5), {}); }
};

}  // namespace

TEST_F(Physics, AVelocityAddsToAPositionThatCodeSetsEveryFrame) {
    Node* ball = addBall({});
    ball->getPhysicsBody()->setGravityEnable(false);
    ball->getPhysicsBody()->setVelocity({60, 0});
    ball->runAction(act::moveBy(1, {0, 100}));
    wait(1);
    // The action moves the node up by 100 while the velocity carries it 60 to the right. If either
    // overwrote the other, one of the two coordinates would fall short.
    EXPECT_LT(ball->getPosition().distance({60, 100}), 0.1f);
}

TEST_F(Physics, APinnedBodyFollowsItsScaledSpinningParentAndOnlyWobbles) {
    PhysicsBody* field = PhysicsBody::create();
    field->setDynamic(false);
    Node* holder = addBody(scene, field, {300, 500});
    holder->setScale(1.5f);
    const Vec2 cell{100, -50};
    PhysicsBody* body = PhysicsBody::createCircle(10);
    body->setGravityEnable(false);
    body->setMass(0.75f);
    Node* ball = addBody(holder, body, cell);
    // The anchor on the field is given in the body's unscaled units, so the cell is multiplied by
    // the holder's scale: (100, -50) becomes (150, -75).
    scene->getPhysicsWorld()->addJoint(PhysicsJoint::createPin(body, field, {}, cell * 1.5f, 200));

    holder->runAction(act::spawn(act::rotateBy(1, 270), act::moveBy(1, {0, 900})));
    wait(1);
    // Positions are local to the holder, so a ball that keeps up with the turning and rising
    // parent still reads as being in its cell.
    EXPECT_LT(ball->getPosition().distance(cell), 0.1f);

    // With a mass of 0.75 this changes the speed by about 53 units a second: enough to leave the
    // cell visibly, after which the joint pulls the ball back.
    body->applyImpulse({40, 0});
    wait(0.15f);
    EXPECT_GT(ball->getPosition().distance(cell), 1);
    wait(3);
    EXPECT_LT(ball->getPosition().distance(cell), 0.1f);
}

TEST_F(Physics, EitherListenerCanVetoAContact) {
    addFloor();
    Node* stopped = addBall({-100, 50});
    Node* ghost = addBall({100, 50});
    const Listener vetoes = listenContacts([&](const PhysicsContact& contact) {
        return contact.bodyA->getNode() != ghost && contact.bodyB->getNode() != ghost;
    });
    // Agrees to every contact, including the ghost's, so the ghost falls through only if a single
    // refusal outweighs this.
    const Listener allows = listenContacts([](const PhysicsContact&) { return true; });
    wait(2);
    // The ball's radius of 10 and the floor's of 5 put a resting centre at 15.
    EXPECT_NEAR(stopped->getPositionY(), 15, 1);
    EXPECT_LT(ghost->getPositionY(), -100);
}

TEST_F(Physics, BodiesMayComeAndGoInsideContactsAndQueries) {
    addFloor();
    const WeakPtr<Node> ball = addBall({0, 30});
    WeakPtr<Node> born;
    Listener listener;
    listener = listenContacts([&](const PhysicsContact&) {
        // Changes the world from inside a contact: the touching ball goes, a new one appears and
        // the listener removes itself, so this body runs once.
        ball->removeFromParent();
        born = addBall({200, 300});
        listener.reset();
        return true;
    });
    // The ball drops 15 units before touching, which takes about 0.2 seconds. The rest of the time
    // lets the new ball begin to fall.
    wait(0.4f);
    EXPECT_FALSE(ball);
    ASSERT_TRUE(born);
    EXPECT_LT(born->getPositionY(), 300);

    int hits = 0;
    scene->getPhysicsWorld()->rayCast({200, 400}, {200, -50}, [&](PhysicsBody& body) {
        if (++hits == 1) {
            EXPECT_EQ(body.getNode(), born.get());
        }
        // The ray meets the new ball first and then the floor. Each is removed during the query,
        // and returning true lets the cast go on to the next.
        body.getNode()->removeFromParent();
        return true;
    });
    steps(1);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}
