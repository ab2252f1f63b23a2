#pragma once

#include <optional>

#include "engine/Engine.h"

/// An empty node that copies the movement of another one. It looks ten times a second and glides in between.
class TrackingNode final : public engine::Node {
public:
    static TrackingNode* create();

    /// Both are ignored while the node already follows something.
    void StartFollowTarget(engine::Node* node);
    void StartFollowPointTrnsform(engine::Vec2 pointInNode, engine::Node* node);
    void StopFollowTarget();

private:
    void startFollowing(engine::Node* node, std::optional<engine::Vec2> pointInNode);
    std::optional<engine::Vec2> followedWorldPos() const;
    void followStep(float dt);

    engine::RefPtr<engine::Node> target;
    std::optional<engine::Vec2> point;  ///< in the target's space; without it the target's own position is followed
    engine::Vec2 lastWorldPos;
};
