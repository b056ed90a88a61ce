/*
 * Decides whether two placed collision shapes share interior space, without producing contacts.
 * DescribeShape first reduces a Bullet shape and its pose to a WorldShape; ShapesOverlap then
 * orders the pair by kind and picks one test. Pairs with a sphere or capsule compare a squared
 * core distance with a squared radius, or sum of radii, which avoids square roots, while two boxes
 * go through separating axes. The comparisons are strict, so shapes that exactly touch count as
 * apart. Nothing is kept between calls.
 */
#include "engine/physics/backend/Overlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::PhysicsDetail {

namespace {

btScalar PointSegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    // A zero-length segment would divide by zero here; t = 0 treats it as the point a.
    btScalar t = len2 > 0 ? (p - a).dot(ab) / len2 : 0;
    t = std::clamp(t, btScalar(0), btScalar(1));
    return (a + ab * t - p).length2();
}

// Squared distance between segments p1q1 and p2q2 (closest points of two segments).
btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                 const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    const btScalar eps = btScalar(1e-12);
    btScalar s = 0, t = 0;
    if (a <= eps && e <= eps) return r.length2();
    if (a <= eps) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= eps) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments make denom vanish, so s starts at 0 and t is solved from it. For
            // (0,0,0)-(2,0,0) against (5,1,0)-(7,1,0), t comes out as -2.5, is pinned to 0, s is
            // re-solved as 2.5 and clamped to 1, giving 9 + 1 = 10.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            // Once t is pinned to an end, the earlier s is no longer nearest to that end and must
            // be solved again.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

btScalar PointBoxDistance2(const btVector3& p, const WorldShape& box) {
    // The transpose undoes the rotation only because the basis is orthonormal; a scaled basis
    // would give wrong distances.
    const btVector3 local = box.basis.transpose() * (p - box.center);
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar excess = std::abs(local[i]) - box.half[i];
        // Only axes where the point lies outside the box add distance, so a point inside yields 0.
        // With half extents of 1, local (3, 0, -2) gives 4 + 1 = 5.
        if (excess > 0) d2 += excess * excess;
    }
    return d2;
}

// The distance from a point moving along a segment to a convex box is convex in the segment
// parameter, so a golden-section search finds its minimum.
btScalar SegmentBoxDistance2(const btVector3& a, const btVector3& b, const WorldShape& box) {
    auto f = [&](btScalar t) { return PointBoxDistance2(a + (b - a) * t, box); };
    btScalar lo = 0, hi = 1;
    const btScalar g = btScalar(0.6180339887498949);
    btScalar x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    btScalar f1 = f(x1), f2 = f(x2);
    // Each pass keeps about 0.618 of the interval and reuses one sample, so only one new
    // evaluation is needed. Some 34 passes reach 1e-7; the cap bounds the loop if rounding stalls
    // it.
    for (int i = 0; i < 48 && hi - lo > btScalar(1e-7); ++i) {
        if (f1 <= f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - g * (hi - lo), f1 = f(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + g * (hi - lo), f2 = f(x2);
        }
    }
    // The search samples only interior points, so the ends are tested separately for a minimum
    // lying exactly there.
    return std::min({f1, f2, f(btScalar(0)), f(btScalar(1))});
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const WorldShape& x, const WorldShape& y) {
    const btVector3 t = y.center - x.center;
    btVector3 ax[3], ay[3];
    for (int i = 0; i < 3; ++i) ax[i] = x.basis.getColumn(i), ay[i] = y.basis.getColumn(i);
    auto separated = [&](const btVector3& axis) {
        const btScalar len2 = axis.length2();
        // Parallel edges have a cross product near zero; without this skip, 0 >= 0 would report a
        // false separation.
        if (len2 < btScalar(1e-10)) return false;
        btScalar rx = 0, ry = 0;
        for (int i = 0; i < 3; ++i) {
            rx += x.half[i] * std::abs(ax[i].dot(axis));
            ry += y.half[i] * std::abs(ay[i].dot(axis));
        }
        // The axis need not be unit length, since both sides scale with it.
        return std::abs(t.dot(axis)) >= rx + ry;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(ax[i]) || separated(ay[i])) return false;
    // Face axes alone miss boxes separated edge to edge, hence the nine cross products.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(ax[i].cross(ay[j]))) return false;
    return true;
}

}  // namespace

WorldShape DescribeShape(const btCollisionShape& shape, const btTransform& pose) {
    WorldShape w;
    w.center = pose.getOrigin();
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            w.kind = WorldShape::Sphere;
            w.radius = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case BOX_SHAPE_PROXYTYPE:
            w.kind = WorldShape::Box;
            w.basis = pose.getBasis();
            w.half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            w.kind = WorldShape::Capsule;
            w.radius = c.getRadius();
            // Bullet's half height excludes the round caps, so a and b are the cap centres: half
            // height 1 and radius 0.5 put each tip 1.5 from the centre.
            const btVector3 axis = pose.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
            w.a = w.center - axis;
            w.b = w.center + axis;
            break;
        }
        // Other shape types keep kind None, which ShapesOverlap answers with false.
        default:
            break;
    }
    return w;
}

bool ShapesOverlap(const WorldShape& x, const WorldShape& y) {
    using K = WorldShape;
    if (x.kind == K::None || y.kind == K::None) return false;
    // Swapping leaves the pair ordered, so this recurses at most once and the branches below need
    // only cases where x.kind <= y.kind.
    if (x.kind > y.kind) return ShapesOverlap(y, x);  // Sphere < Box < Capsule
    if (x.kind == K::Sphere) {
        const btScalar r = x.radius;
        switch (y.kind) {
            case K::Sphere:
                return (x.center - y.center).length2() < (r + y.radius) * (r + y.radius);
            case K::Box:
                return PointBoxDistance2(x.center, y) < r * r;
            case K::Capsule:
                return PointSegmentDistance2(x.center, y.a, y.b) < (r + y.radius) * (r + y.radius);
            default:
                return false;
        }
    }
    if (x.kind == K::Box) {
        if (y.kind == K::Box) return BoxesOverlap(x, y);
        return SegmentBoxDistance2(y.a, y.b, x) < y.radius * y.radius;
    }
    return SegmentSegmentDistance2(x.a, x.b, y.a, y.b) < (x.radius + y.radius) * (x.radius + y.radius);
}

}  // namespace Engine::PhysicsDetail
