/*
 * Answers whether a convex shape overlaps a triangle mesh when either body is a trigger.
 * CreateCollisionAlgorithm picks this algorithm or the fallback for each pair. In processCollision
 * the convex shape is brought into the mesh's space, MeshTriangles::find offers the triangles near
 * its box to a FirstOverlap, and the first one that touches becomes a single contact point of
 * depth zero. The manifold holding it is taken in the constructor, emptied before each search and
 * given back in the destructor, so a search that finds nothing leaves it empty.
 */
#include "platform/physics/TriggerMeshAlgorithm.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/BoxTriangleSeparation.h"
#include "platform/physics/MeshTriangles.h"
#include "platform/physics/TriangleDistance.h"

namespace velorun {

namespace {

bool isTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() &
            btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Walks the triangles under the convex shape's box until one overlaps it.
class FirstOverlap : public MeshTriangles::Finder {
  public:
    // Both references are kept, not copied, so the shape and the transform must outlive this
    // object. The inverse is worked out once here because the box test needs it for every
    // triangle.
    FirstOverlap(const btConvexShape& convex, const btTransform& convexToMesh)
        : convex_(convex), convexToMesh_(convexToMesh), meshToConvex_(convexToMesh.inverse()) {}

    // Returning true ends the walk, so the result fields describe one triangle: its centroid and
    // the normal given by its winding. Corners (0,0,0), (0,0,1), (1,0,0) give the normal (0,1,0)
    // and the point (1/3, 0, 1/3).
    bool found(btVector3* triangle, int partId, int triangleIndex) override {
        if (!touches(triangle)) return false;
        this->partId = partId;
        this->triangleIndex = triangleIndex;
        pointInMesh = (triangle[0] + triangle[1] + triangle[2]) / btScalar(3);
        normalInMesh = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
        // A triangle without area has no normal, and normalizing a zero vector would divide by
        // zero, so the mesh's own up axis stands in.
        if (normalInMesh.fuzzyZero()) {
            normalInMesh.setValue(0, 1, 0);
        } else {
            normalInMesh.normalize();
        }
        return true;
    }

    int partId = 0;
    int triangleIndex = 0;
    btVector3 pointInMesh{0, 0, 0};
    btVector3 normalInMesh{0, 1, 0};

  private:
    bool touches(btVector3* triangle) const {
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        const btScalar reach = convex_.getMargin() + shape.getMargin();
        // A sphere without its margin is its centre: the distance to the triangle is exact
        // and far cheaper than GJK (pickups are spheres).
        if (convex_.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            // A sphere's margin in Bullet is its radius, so a radius of 0.5 and a triangle margin
            // of 0.04 make a reach of 0.54, compared squared to spare a root.
            const btVector3& centre = convexToMesh_.getOrigin();
            const btVector3 closest =
                TriangleDistance::closestPoint(centre, triangle[0], triangle[1], triangle[2]);
            return closest.distance2(centre) <= reach * reach;
        }
        // A box (the cars' reach) is mostly settled by its separating axes; GJK answers
        // only what lies within rounding of touching.
        if (convex_.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            // The box goes in without its margin because reach already holds it; counting it twice
            // would report touches too early. The corners are moved into the box's own frame.
            const auto& box = static_cast<const btBoxShape&>(convex_);
            const auto verdict = BoxTriangleSeparation::classify(
                box.getHalfExtentsWithoutMargin(), meshToConvex_ * triangle[0],
                meshToConvex_ * triangle[1], meshToConvex_ * triangle[2], reach);
            if (verdict != BoxTriangleSeparation::Verdict::Unsure) {
                return verdict == BoxTriangleSeparation::Verdict::Touching;
            }
        }
        btGjkEpaSolver2::sResults results;
        const btVector3 guess = convexToMesh_.getOrigin() - triangle[0];
        // Distance() works on the shapes without their margins and fails when those
        // overlap; no depth is worked out. Within the margins counts as touching, as in
        // Bullet's own test.
        return !btGjkEpaSolver2::Distance(&convex_, convexToMesh_, &shape,
                                          btTransform::getIdentity(), guess, results) ||
               results.distance <= reach;
    }

    const btConvexShape& convex_;
    const btTransform& convexToMesh_;
    btTransform meshToConvex_;
};

}  // namespace

btCollisionAlgorithm* TriggerMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    if (!isTrigger(body0) && !isTrigger(body1)) {
        return fallback_->CreateCollisionAlgorithm(info, body0, body1);
    }
    // The memory belongs to the dispatcher, hence placement new; it goes back through the
    // dispatcher, not through delete.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerMeshAlgorithm));
    return new (memory) TriggerMeshAlgorithm(info, body0, body1, m_swapped);
}

TriggerMeshAlgorithm::TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                           const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), swapped_(swapped) {
    manifold_ =
        m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

TriggerMeshAlgorithm::~TriggerMeshAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1,
                                            const btDispatcherInfo&, btManifoldResult* result) {
    // The flag set by the create function says which body is the mesh. The static casts further
    // down rely on the shape checks that follow.
    const btCollisionObjectWrapper* convexWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* meshWrap = swapped_ ? body0 : body1;
    if (!convexWrap->getCollisionShape()->isConvex() ||
        !meshWrap->getCollisionShape()->isConcave()) {
        return;
    }
    result->setPersistentManifold(manifold_);
    // Only touching or not matters, so nothing is carried from one step to the next.
    manifold_->clearManifold();
    const auto* convex = static_cast<const btConvexShape*>(convexWrap->getCollisionShape());
    const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
    const btTransform& meshTransform = meshWrap->getWorldTransform();
    // With the mesh at x = 10 and the shape at x = 12, both unrotated, the shape sits at x = 2 in
    // mesh space.
    const btTransform convexToMesh = meshTransform.inverseTimes(convexWrap->getWorldTransform());
    btVector3 lo, hi;
    convex->getAabb(convexToMesh, lo, hi);
    FirstOverlap overlap(*convex, convexToMesh);
    if (!MeshTriangles::find(*mesh, lo, hi, overlap)) return;
    // The identifiers must be set before addContactPoint, which copies them into the new point.
    if (swapped_) {
        result->setShapeIdentifiersA(overlap.partId, overlap.triangleIndex);
    } else {
        result->setShapeIdentifiersB(overlap.partId, overlap.triangleIndex);
    }
    // Bullet's normal points from the second body to the first.
    btVector3 normal = meshTransform.getBasis() * overlap.normalInMesh;
    if (swapped_) normal = -normal;
    result->addContactPoint(normal, meshTransform * overlap.pointInMesh, btScalar(0));
}

void TriggerMeshAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

}  // namespace velorun
