#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node that can also turn about its x and y axes and stand out of the screen; z points at the player.
class Node3D : public Node {
public:
    void setPosition3D(const Vec3& position) {
        setPosition({position.x, position.y});
        positionZ = position.z;
    }
    Vec3 getPosition3D() const { return {getPosition().x, getPosition().y, positionZ}; }

    /// Degrees about x, then about y (both counter-clockwise); z is the node's ordinary rotation.
    void setRotation3D(const Vec3& degrees) {
        pitch = degrees.x;
        yaw = degrees.y;
        setRotation(degrees.z);
    }
    Vec3 getRotation3D() const { return {pitch, yaw, getRotation()}; }

private:
    float positionZ = 0;
    float pitch = 0;
    float yaw = 0;
};

}  // namespace engine
