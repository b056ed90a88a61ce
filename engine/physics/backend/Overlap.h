#pragma once
// Exact overlap tests between the primitive shapes colliders use, for trigger pairs: a trigger only
// needs to know whether two shapes intersect, never contact points, so no contact solver runs.
#include <btBulletCollisionCommon.h>

namespace Engine::PhysicsDetail {

struct WorldShape {
    enum Kind { None, Sphere, Box, Capsule } kind = None;
    btVector3 center{0, 0, 0};
    btMatrix3x3 basis = btMatrix3x3::getIdentity();  // box axes
    btVector3 half{0, 0, 0};                         // box half extents
    btScalar radius = 0;                             // sphere, capsule
    btVector3 a{0, 0, 0}, b{0, 0, 0};                // capsule segment ends
};

// The world placement of a sphere, box or capsule shape; None for anything else.
WorldShape DescribeShape(const btCollisionShape& shape, const btTransform& pose);
// True when the two shapes share interior points (touching is not overlapping).
bool ShapesOverlap(const WorldShape& x, const WorldShape& y);

}  // namespace Engine::PhysicsDetail
