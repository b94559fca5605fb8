/*
 * Picks the collision algorithm for a pair of shape types: convex against mesh goes to one of two
 * TriggerMeshAlgorithm creators, one for each order, and other pairs get Bullet's default. The
 * constructor passes the pool sizes to Bullet's base class first, then wraps that class's box and
 * mesh creators.
 */
#include "platform/physics/CollisionConfiguration.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace velorun {

namespace {
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = CollisionConfiguration::kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = CollisionConfiguration::kAlgorithmPool;
    return info;
}

// True for the concave types other than the plane, so a height field counts as a mesh too.
bool isMesh(int proxyType) {
    // A plane is "concave" to Bullet but has its own cheap test.
    return btBroadphaseProxy::isConcave(proxyType) && proxyType != STATIC_PLANE_PROXYTYPE;
}
}  // namespace

// The base class's lookup is named outright because the override would hand back these very
// members instead of Bullet's creators.
CollisionConfiguration::CollisionConfiguration()
    : btDefaultCollisionConfiguration(poolSizes()),
      convexMesh_(btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(
                      BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE),
                  false),
      meshConvex_(btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(
                      TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE),
                  true) {}

btCollisionAlgorithmCreateFunc* CollisionConfiguration::getCollisionAlgorithmCreateFunc(
    int proxyType0, int proxyType1) {
    if (btBroadphaseProxy::isConvex(proxyType0) && isMesh(proxyType1)) return &convexMesh_;
    if (isMesh(proxyType0) && btBroadphaseProxy::isConvex(proxyType1)) return &meshConvex_;
    return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

}  // namespace velorun
