#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace velorun {

// A trigger against a triangle mesh only needs to know whether they touch, not how deep:
// Bullet's own convex-versus-mesh test runs a penetration solver on every triangle under
// the trigger, which for a trigger spanning the road is most of a physics step. This one
// stops at the first triangle that overlaps and reports that single point.
class TriggerMeshAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    // Hands trigger pairs to this algorithm and every other pair to Bullet's own.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        CreateFunc(btCollisionAlgorithmCreateFunc* fallback, bool swapped) : fallback_(fallback) {
            m_swapped = swapped;
        }
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;

      private:
        btCollisionAlgorithmCreateFunc* fallback_;
    };

    TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                         const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, bool swapped);
    ~TriggerMeshAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

  private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;  // the mesh is body 0
};

}  // namespace velorun
