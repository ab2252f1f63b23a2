// The physics library and the conversions to its types. For the sources of this folder only.
#pragma once

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>

#include "engine/physics/PhysicsBody.h"

namespace engine {

inline cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }
inline Vec2 fromCp(cpVect v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
inline PhysicsBody& ownerOf(const cpBody* body) { return *static_cast<PhysicsBody*>(cpBodyGetUserData(body)); }

}  // namespace engine
