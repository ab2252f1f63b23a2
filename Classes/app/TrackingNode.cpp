/*
 * Follows a node or a point in it by sampling its world position on a timer and gliding by the
 * difference.
 */
#include "app/TrackingNode.h"

using namespace engine;

namespace {

constexpr auto kFollowTimer = "follow";
constexpr float kStepInterval = 0.1f;

}  // namespace

TrackingNode* TrackingNode::create() { return make<TrackingNode>(); }

void TrackingNode::StartFollowTarget(Node* node) {
    if (node && node->getParent()) startFollowing(node, std::nullopt);
}

void TrackingNode::StartFollowPointTrnsform(Vec2 pointInNode, Node* node) {
    if (node) startFollowing(node, pointInNode);
}

void TrackingNode::startFollowing(Node* node, std::optional<Vec2> pointInNode) {
    // A second start is ignored until StopFollowTarget() is called.
    if (target) return;
    target = node;
    point = pointInNode;
    // Always has a value here: either a point is given or the caller has checked for a parent.
    lastWorldPos = *followedWorldPos();
    schedule(kFollowTimer, {.interval = kStepInterval}, [this](float dt) { followStep(dt); });
}

void TrackingNode::StopFollowTarget() {
    target.reset();
    unschedule(kFollowTimer);
}

std::optional<Vec2> TrackingNode::followedWorldPos() const {
    if (point) return target->convertToWorldSpace(*point);
    if (!target->getParent()) return std::nullopt;
    return target->getParent()->convertToWorldSpace(target->getPosition());
}

void TrackingNode::followStep(float dt) {
    if (const std::optional<Vec2> worldPos = followedWorldPos()) {
        // A relative move keeps the distance to the target. It lasts until about the next sample.
        runAction(act::moveBy(dt, *worldPos - lastWorldPos));
        lastWorldPos = *worldPos;
    }
}
