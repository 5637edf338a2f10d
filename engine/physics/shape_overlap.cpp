/*
 * Decides whether two placed Bullet collision objects overlap, using squared distances for spheres
 * and capsules, separating axes for two boxes and GJK for other pairs. Touching hands the pair to
 * Ordered, which knows each mixed pair in one order only, then tries again with the two swapped,
 * and turns to Gjk when both attempts decline. The direct tests use full sizes, margins included,
 * and compare squares so that no root is needed. Nothing is kept between calls.
 */
#include "engine/physics/shape_overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A capsule as its core line in world space: the solid is every point within radius of the line
// from a to b.
struct Segment {
  btVector3 a, b;
  btScalar radius;
};

Segment CapsuleSegment(const btCapsuleShape& capsule, const btTransform& pose) {
  // The half height covers only the straight part, so the ends of the segment are the centres of
  // the round caps.
  const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
  return {pose.getOrigin() - axis, pose.getOrigin() + axis, capsule.getRadius()};
}

btScalar PointSegmentSq(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar len = ab.length2();
  // The clamp keeps the nearest point on the segment: from a = 0 to b = 2 on x, a point at x = 5
  // gives 10 / 4 = 2.5, clamped to 1, so the squared distance is 9. A segment of no length would
  // divide by zero, so it counts as the point a.
  const btScalar t = len > 0.f ? btClamped((p - a).dot(ab) / len, btScalar(0), btScalar(1)) : 0.f;
  return (a + ab * t - p).length2();
}

// Closest distance between two segments, squared.
btScalar SegmentSegmentSq(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2) {
  // The nearest points are p1 + d1 * s and p2 + d2 * t, with s and t both kept in 0..1. A segment
  // shorter than the eps test allows is treated as a point.
  const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0.f, t = 0.f;
  constexpr btScalar eps = 1e-12f;
  if (a <= eps && e <= eps) return r.length2();
  if (a <= eps) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= eps) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      // Parallel segments give denom 0; s may then start anywhere, and the steps for t below put
      // it right.
      s = denom != 0.f ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0.f;
      t = (b * s + f) / e;
      // When t leaves its segment it is pinned to that end and s is solved again for it. Segments
      // x 0..2 at y 0 and x 3..5 at y 1 start with s = 0 and t = -1.5; t becomes 0, s becomes 1,
      // and the squared distance is 2.
      if (t < 0.f) {
        t = 0.f;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1.f) {
        t = 1.f;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Squared distance from a point in the box's own frame to the box.
btScalar PointBoxSq(const btVector3& local, const btVector3& half) {
  btScalar sq = 0.f;
  for (int i = 0; i < 3; ++i) {
    // Only the axes on which the point lies outside add to the sum, so a point inside gives 0.
    // With half extents of 1, the point (3, 0, -2) gives 4 + 0 + 1 = 5.
    const btScalar v = local[i];
    if (v < -half[i])
      sq += (v + half[i]) * (v + half[i]);
    else if (v > half[i])
      sq += (v - half[i]) * (v - half[i]);
  }
  return sq;
}

bool SphereBox(const btVector3& centre, btScalar radius, const btBoxShape& box, const btTransform& pose) {
  // The inverse pose only turns and shifts, so lengths survive and the radius can be used
  // unchanged in the box's frame.
  const btVector3 local = pose.invXform(centre);
  return PointBoxSq(local, box.getHalfExtentsWithMargin()) <= radius * radius;
}

// The distance from a segment to a box is convex along the segment: a golden-section search
// finds its minimum.
bool SegmentBox(const Segment& seg, const btBoxShape& box, const btTransform& pose) {
  const btVector3 a = pose.invXform(seg.a), b = pose.invXform(seg.b);
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btScalar r2 = seg.radius * seg.radius;
  auto at = [&](btScalar t) { return PointBoxSq(a + (b - a) * t, half); };
  // The search below probes only inside the segment, so the ends are tested here.
  if (at(0.f) <= r2 || at(1.f) <= r2) return true;
  constexpr btScalar g = 0.6180339887f;
  btScalar lo = 0.f, hi = 1.f;
  // The first probes sit at about 0.382 and 0.618. This ratio lets one probe and its value be
  // reused each round, so a round costs one new distance.
  btScalar x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  btScalar f1 = at(x1), f2 = at(x2);
  // Each round keeps about 0.618 of the interval, so 24 rounds narrow it to roughly a
  // hundred-thousandth of the segment. Any probe already within the radius settles the answer
  // early.
  for (int i = 0; i < 24; ++i) {
    if (f1 <= r2 || f2 <= r2) return true;
    // By convexity the minimum cannot lie beyond x2 when f1 is smaller, so that end is cut off;
    // otherwise the part before x1 goes.
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = at(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = at(x2);
    }
  }
  return std::min(f1, f2) <= r2;
}

// Separating axes of two oriented boxes.
bool BoxBox(const btBoxShape& boxA, const btTransform& poseA, const btBoxShape& boxB, const btTransform& poseB) {
  const btVector3 ea = boxA.getHalfExtentsWithMargin(), eb = boxB.getHalfExtentsWithMargin();
  const btMatrix3x3& A = poseA.getBasis();
  const btMatrix3x3& B = poseB.getBasis();
  btScalar R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = A.getColumn(i).dot(B.getColumn(j));
      // The small addition matters when two edges are almost parallel: their cross product is then
      // near zero, and rounding alone could look like a gap.
      AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;
    }
  }
  const btVector3 d = poseB.getOrigin() - poseA.getOrigin();
  const btScalar t[3] = {d.dot(A.getColumn(0)), d.dot(A.getColumn(1)), d.dot(A.getColumn(2))};
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    // A gap on any one axis proves the boxes apart. For aligned boxes with half extents of 1 and
    // centres 2.5 apart on x, 2.5 exceeds a reach of just over 2.
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    // The offset t is held in A's frame, so R turns it onto B's axis j.
    if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    // The last nine axes are cross products of an edge of A and an edge of B. Such an axis is at
    // right angles to both edges, so only the other two extents of each box count.
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      const btScalar rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// Both shapes must be convex, because the casts below are not checked.
bool Gjk(const btCollisionObject& a, const btCollisionObject& b) {
  const auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
  const auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
  // Distance returns false both for penetrating shapes and when the solver gives up; only the
  // status tells them apart, and giving up counts as no overlap.
  if (!btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(), guess, result)) {
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
  }
  // The distance is between the shapes' cores; their margins lie around them.
  return result.distance <= sa->getMargin() + sb->getMargin();
}

// Returns whether this order of shape types is handled, not whether they overlap; result is
// written only when it returns true.
bool Ordered(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b, const btTransform& pb,
             bool& result) {
  const int ta = a.getShapeType(), tb = b.getShapeType();
  if (ta == SPHERE_SHAPE_PROXYTYPE) {
    const auto& sphere = static_cast<const btSphereShape&>(a);
    const btVector3 c = pa.getOrigin();
    if (tb == SPHERE_SHAPE_PROXYTYPE) {
      const btScalar r = sphere.getRadius() + static_cast<const btSphereShape&>(b).getRadius();
      result = (pb.getOrigin() - c).length2() <= r * r;
      return true;
    }
    if (tb == BOX_SHAPE_PROXYTYPE) {
      result = SphereBox(c, sphere.getRadius(), static_cast<const btBoxShape&>(b), pb);
      return true;
    }
    if (tb == CAPSULE_SHAPE_PROXYTYPE) {
      const Segment s = CapsuleSegment(static_cast<const btCapsuleShape&>(b), pb);
      const btScalar r = sphere.getRadius() + s.radius;
      result = PointSegmentSq(c, s.a, s.b) <= r * r;
      return true;
    }
  }
  if (ta == CAPSULE_SHAPE_PROXYTYPE) {
    const Segment s = CapsuleSegment(static_cast<const btCapsuleShape&>(a), pa);
    if (tb == BOX_SHAPE_PROXYTYPE) {
      result = SegmentBox(s, static_cast<const btBoxShape&>(b), pb);
      return true;
    }
    if (tb == CAPSULE_SHAPE_PROXYTYPE) {
      const Segment o = CapsuleSegment(static_cast<const btCapsuleShape&>(b), pb);
      const btScalar r = s.radius + o.radius;
      result = SegmentSegmentSq(s.a, s.b, o.a, o.b) <= r * r;
      return true;
    }
  }
  if (ta == BOX_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE) {
    result = BoxBox(static_cast<const btBoxShape&>(a), pa, static_cast<const btBoxShape&>(b), pb);
    return true;
  }
  return false;
}

}  // namespace

bool ShapeOverlap::Touching(const btCollisionObject& a, const btCollisionObject& b) {
  const btCollisionShape& sa = *a.getCollisionShape();
  const btCollisionShape& sb = *b.getCollisionShape();
  bool result = false;
  if (Ordered(sa, a.getWorldTransform(), sb, b.getWorldTransform(), result)) return result;
  // A box given first with a sphere second finds its test only here. Overlap is symmetric, so the
  // answer needs no change after the swap.
  if (Ordered(sb, b.getWorldTransform(), sa, a.getWorldTransform(), result)) return result;
  return Gjk(a, b);
}

}  // namespace engine
