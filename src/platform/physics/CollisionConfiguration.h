#pragma once

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "platform/physics/TriggerMeshAlgorithm.h"

namespace velorun {

// Bullet's collision set-up, except that a trigger meeting a triangle mesh takes the cheap
// touching-or-not test of TriggerMeshAlgorithm.
class CollisionConfiguration : public btDefaultCollisionConfiguration {
  public:
    CollisionConfiguration();
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                    int proxyType1) override;

  private:
    TriggerMeshAlgorithm::CreateFunc convexMesh_;
    TriggerMeshAlgorithm::CreateFunc meshConvex_;
};

}  // namespace velorun
