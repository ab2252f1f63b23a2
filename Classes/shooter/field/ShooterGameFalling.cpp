// The physical surroundings of the field, and what becomes of the bubbles that run into them.
#include "data/AudioData.h"
#include "shooter/field/OctopusSprite.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr int kBarrelCount = 5;
// The two masks share no bits, which lets a body ask for wall contacts, floor contacts or, like
// the barrel dividers, both.
constexpr uint32_t kWallMask = 0xF00;
constexpr uint32_t kFloorMask = 0x00F;
constexpr float kOctopusKick = 55;
constexpr float kStuckSpeed = 200;

/// A contact as the field sees it: one of its borders, and what has run into it.
struct Meeting {
    Node* border;
    Node* other;
    // Null when something other than a bubble has run into the border.
    BallItem* ball;
};

// Sorts the two bodies so that border is the one with a border tag, whichever order the contact
// names them in. Nothing is returned when a node is missing, neither is a border, or the other
// node has already lost its parent, as it does after onFloorContact.
std::optional<Meeting> meetingOf(const PhysicsContact& contact) {
    Node* border = contact.bodyA->getNode();
    Node* other = contact.bodyB->getNode();
    if (!border || !other) return std::nullopt;
    const auto isBorder = [](Node* node) {
        // This is a range test, so each border tag must lie between these two in the enum.
        return node->getTag() >= TAG_SIDE_WALL && node->getTag() <= TAG_BARREL_DIVIDER;
    };
    if (!isBorder(border)) std::swap(border, other);
    if (!isBorder(border) || !other->getParent()) return std::nullopt;
    return Meeting{border, other, dynamic_cast<BallItem*>(other)};
}

/// A shot keeps to its aim line and a hanging bubble to its cell, whatever stands below the field.
bool passesThrough(const Meeting& meeting) {
    return meeting.ball && !meeting.ball->lost && meeting.border->getTag() != TAG_SIDE_WALL;
}

}  // namespace

void ShooterGame::createBorders(const Node& layout) {
    const float left = visibleRect.minX();
    const float right = visibleRect.maxX();
    const float floor = visibleRect.minY();
    for (const float x : {right, left}) {
        addEdge(TAG_SIDE_WALL, {x, floor}, {x, floor + 2 * visibleRect.size.height}, kWallMask);
    }
    for (const float y : {FIELD_TOP_SCREEN + 15, lowerLimitY()}) {
        addEdge(TAG_LIMIT_LINE, {left, y}, {right, y}, kWallMask);
    }
    addEdge(TAG_FLOOR, {left, floor}, {right, floor}, kFloorMask);

    barrelEffects = layout.require("barrel_effects");
    for (int number = 1; number <= kBarrelCount; ++number) {
        // The barrel is stored before the break, so all five end up in barrels while just the
        // first four get a divider.
        Node* barrel = barrels.emplace_back(layout.require(format("barrel_%i", number)));
        if (number == kBarrelCount) break;  // the wall closes the last one
        PhysicsBody* divider =
            PhysicsBody::createEdgeBox({1, 100}, {.density = 1, .restitution = 0.98f, .friction = 0.3f}, 1, {0, -50});
        divider->setContactTestBitmask(kWallMask | kFloorMask);
        barrel->setPhysicsBody(divider);
        barrel->setTag(TAG_BARREL_DIVIDER);
    }
    // With the logic inactive this listener lets contacts stand without acting on them, so nothing
    // scores or drops.
    listeners.push_back(
        listenContacts([this](const auto& contact) { return !logicActive || onContactBegin(contact); }));
    listeners.push_back(listenContacts([this](const auto& contact) { return onOverlapBegin(contact); }));
}

void ShooterGame::addEdge(BorderTag tag, Vec2 from, Vec2 to, uint32_t contactMask) {
    Node* edge = Node::create();
    edge->setPhysicsBody(PhysicsBody::createEdgeSegment(from, to));
    edge->getPhysicsBody()->setContactTestBitmask(contactMask);
    addChild(edge, 0, tag);
}

// The floor is dealt with before the test for a bubble, because other nodes land there too. That
// call removes the node from its parent, but the tests after it look at the border alone and don't
// use the bubble again.
bool ShooterGame::onContactBegin(const PhysicsContact& contact) {
    const auto meeting = meetingOf(contact);
    if (!meeting || passesThrough(*meeting)) return true;
    const auto [border, other, ball] = *meeting;
    if (border->getTag() == TAG_FLOOR) onFloorContact(other);
    if (!ball) return true;
    if (auto* octopus = dynamic_cast<OctopusSprite*>(border)) onOctopusContact(octopus, ball);
    if (border->getTag() == TAG_BARREL_DIVIDER) onDividerContact(ball);
    return border->getTag() != TAG_SIDE_WALL || onWallContact(ball);
}

// The limit line never gives a solid contact. In boss mode it strips off a hanging bubble that the
// turning field carries across it; a shot in flight or a lost bubble just goes through.
bool ShooterGame::onOverlapBegin(const PhysicsContact& contact) {
    const auto meeting = meetingOf(contact);
    if (!meeting) return true;
    if (meeting->border->getTag() != TAG_LIMIT_LINE) return !passesThrough(*meeting);
    BallItem* ball = meeting->ball;
    if (isBossMode() && ball && !ball->lost && !ball->isFlying()) scrapeOff(ball);
    return false;
}

void ShooterGame::onFloorContact(Node* node) {
    // The points are worked out while the node is still in the scene, then it leaves and is no
    // longer counted as falling.
    addPointsFromBarrel(node);
    node->removeFromParent();
    --fallingCount;
}

void ShooterGame::onOctopusContact(OctopusSprite* octopus, BallItem* ball) {
    if (ball->isFlying()) return;
    const Vec2 center = octopus->getWorldPosition();
    addMovablePoints(octopus->getPointsForBall(ball), center);
    const Vec2 away = ball->getWorldCenter() - center;
    ball->getBody()->resetForces();
    ball->getBody()->applyImpulse(Vec2(away.x, -away.y).normalized() * kOctopusKick);
    octopus->hit(ball);
}

// Outside boss mode the wall contact simply stands. In boss mode the wall takes off whatever is
// not yet lost, be it the shot or a hanging bubble, and the contact is refused.
bool ShooterGame::onWallContact(BallItem* ball) {
    if (ball->lost || !isBossMode()) return true;
    // Remembered before the bubble is taken off. The turn ends for the shot alone, not for a
    // hanging bubble that brushes the wall.
    const bool wasTheShot = ball == flyingShot;
    scrapeOff(ball);
    if (wasTheShot) endShot();
    return false;
}

// A slow bubble could come to rest on the divider.
void ShooterGame::onDividerContact(BallItem* ball) {
    AudioData::playSnd("BubbleBarrelCollision");
    if (!ball->isFlying() && ball->getBody()->getVelocity().length() < kStuckSpeed) ball->kickUpwards();
}

void ShooterGame::scrapeOff(BallItem* ball) {
    // A shot that has not been placed is not part of ballCount, so it must not be subtracted.
    if (ball->isPlaced()) --ballCount;
    takeOffGrid(ball);
    ball->onLostRoot(false, false);
    // What hung from it alone goes with it, and the shot's combo is none of its business.
    dropHappened = true;
    // The old value is put back afterwards rather than false, so a guard that was already set by a
    // caller survives this call.
    const bool guarded = std::exchange(bonusGuard, true);
    checkField();
    bonusGuard = guarded;
}

void ShooterGame::cloneBall(const CloneRequest& request) {
    const float diameter = BallItem::BALL_DIAM;
    const Vec2 source = convertToNodeSpace(request.worldPoint);
    for (int i = 0; i < request.count; ++i) {
        // A random value of 0.5 leaves the clone straight above the source, and other values move
        // it to either side. The clamp then keeps the whole bubble between the walls: with a
        // diameter of 60 and a left edge at 0, an x of 20 becomes 30.
        const float x = source.x + (random::unit48() - 0.5f) * diameter;
        BallItem* clone = createShot({request.color, BALL_PLAIN});
        clone->setPosition(std::clamp(x, visibleRect.minX() + diameter / 2, visibleRect.maxX() - diameter / 2),
                           source.y + 1.5f * diameter);
        addChild(clone, 0, BallItem::TAG_FALLING_BALL);
        // onLostRoot reports how much to add to the count of falling bubbles. The clone is already
        // a child of the field by then.
        fallingCount += clone->onLostRoot(true, false);
    }
}

// Position and rotation are converted while the bubble still hangs from holder, so it doesn't jump
// when it changes parent. A bubble that has left holder already is passed over, and its rotation
// isn't added twice.
void ShooterGame::obtainFallingBall(BallItem* ball) {
    if (ball->getParent() != holder) return;
    ball->setPosition(convertToNodeSpace(ball->getWorldCenter()));
    ball->setRotation(ball->getRotation() + centerNode->getRotation());
    addChild(ball, ball->getLocalZOrder(), BallItem::TAG_FALLING_BALL);
}

// Takes out a bubble that has left the play area or has come to a stand, and lowers fallingCount
// just as the floor does, but without points from a barrel.
void ShooterGame::checkFlyingBall(BallItem* ball, bool standing) {
    const Rect playArea(visibleRect.origin, {visibleRect.maxX(), FIELD_TOP_SCREEN});
    if (playArea.contains(ball->getPosition()) && !standing) return;
    ball->removeFromParent();
    --fallingCount;
}

bool ShooterGame::hasFallingBalls() const { return getChildByTag(BallItem::TAG_FALLING_BALL) != nullptr; }
