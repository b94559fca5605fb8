#pragma once

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "platform/physics/TriggerMeshAlgorithm.h"

namespace velorun {

// Bullet's collision set-up, except that a trigger meeting a triangle mesh takes the cheap
// touching-or-not test of TriggerMeshAlgorithm, and the pools of contact manifolds and
// collision algorithms are sized for what a race holds (Bullet's own 4096 of each take 4.4 MB,
// every block written at start-up, for the few dozen the busiest stage holds at once).
class CollisionConfiguration : public btDefaultCollisionConfiguration {
  public:
    // Over four times the most any stage, Endless or Survival held at once (55 of each). Past
    // the pool Bullet takes blocks from BulletAllocator's free lists, which hold more again.
    static constexpr int kManifoldPool = 256;
    static constexpr int kAlgorithmPool = 256;

    CollisionConfiguration();
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                    int proxyType1) override;

  private:
    TriggerMeshAlgorithm::CreateFunc convexMesh_;
    TriggerMeshAlgorithm::CreateFunc meshConvex_;
};

}  // namespace velorun
