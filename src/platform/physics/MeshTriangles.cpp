/*
 * Hands the triangles of a concave Bullet shape that may lie in a query box to a finder, one at a
 * time, until the finder answers true. A shape with a quantized tree is walked here node by node
 * and its triangles are read from the mesh's own arrays; other shapes go through Bullet's
 * processAllTriangles, which cannot be cut short. Box and corners are in the mesh's frame, with
 * the mesh's scaling already in the corners.
 */
#include "platform/physics/MeshTriangles.h"

#include <btBulletCollisionCommon.h>

namespace velorun {

namespace {

// Any other concave shape: Bullet's walk, with the finder asked until it has found.
class UntilFound : public btTriangleCallback {
  public:
    explicit UntilFound(MeshTriangles::Finder& finder) : finder_(finder) {}
    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        // The remaining triangles still arrive after a true, so the flag keeps the finder from
        // being asked again.
        if (!stopped) stopped = finder_.found(triangle, partId, triangleIndex);
    }
    bool stopped = false;

  private:
    MeshTriangles::Finder& finder_;
};

// A leaf's triangle read as btBvhTriangleMeshShape reads it (scaled, last corner first).
void readTriangle(const btStridingMeshInterface& mesh, int partId, int triangleIndex,
                  btVector3* triangle) {
    const unsigned char* vertexBase = nullptr;
    const unsigned char* indexBase = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType = PHY_FLOAT, indexType = PHY_INTEGER;
    mesh.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride,
                                          &indexBase, indexStride, faceCount, indexType, partId);
    // Only a start address at this point: it is cast again below when the indices are 16 or 8 bits
    // wide.
    const auto* face =
        reinterpret_cast<const unsigned int*>(indexBase + triangleIndex * indexStride);
    const btVector3& scaling = mesh.getScaling();
    for (int j = 2; j >= 0; --j) {
        const int index = indexType == PHY_SHORT ? reinterpret_cast<const unsigned short*>(face)[j]
                          : indexType == PHY_INTEGER
                              ? static_cast<int>(face[j])
                              : reinterpret_cast<const unsigned char*>(face)[j];
        if (vertexType == PHY_FLOAT) {
            const auto* v = reinterpret_cast<const float*>(vertexBase + index * vertexStride);
            triangle[j] =
                btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
        } else {
            const auto* v = reinterpret_cast<const double*>(vertexBase + index * vertexStride);
            triangle[j] =
                btVector3(btScalar(v[0] * scaling.getX()), btScalar(v[1] * scaling.getY()),
                          btScalar(v[2] * scaling.getZ()));
        }
    }
    mesh.unLockReadOnlyVertexBase(partId);
}

}  // namespace

bool MeshTriangles::find(const btConcaveShape& mesh, const btVector3& lo, const btVector3& hi,
                         Finder& finder) {
    auto* shape = dynamic_cast<btBvhTriangleMeshShape*>(const_cast<btConcaveShape*>(&mesh));
    btOptimizedBvh* tree = shape ? shape->getOptimizedBvh() : nullptr;
    if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) {
        UntilFound walk(finder);
        mesh.processAllTriangles(&walk, lo, hi);
        return walk.stopped;
    }
    // Bullet's stackless walk over the quantized nodes, stopping when the finder says so.
    unsigned short queryLo[3], queryHi[3];
    // The last argument picks the rounding: the low corner goes down and the high one up, so the
    // quantized box never loses a triangle the real one holds.
    tree->quantizeWithClamp(queryLo, lo, 0);
    tree->quantizeWithClamp(queryHi, hi, 1);
    const btQuantizedBvhNode* node = &tree->getQuantizedNodeArray()[0];
    // A leaf stores its triangle where an inner node stores its escape index, so a one-leaf tree
    // needs its own case. An inner root's escape index spans the whole tree: 3 leaves make 5
    // nodes.
    const int end = node->isLeafNode() ? 1 : node->getEscapeIndex();
    const btStridingMeshInterface& triangles = *shape->getMeshInterface();
    btVector3 triangle[3];
    for (int index = 0; index < end;) {
        const bool overlaps = testQuantizedAabbAgainstQuantizedAabb(
            queryLo, queryHi, node->m_quantizedAabbMin, node->m_quantizedAabbMax);
        const bool leaf = node->isLeafNode();
        if (leaf && overlaps) {
            readTriangle(triangles, node->getPartId(), node->getTriangleIndex(), triangle);
            if (finder.found(triangle, node->getPartId(), node->getTriangleIndex())) return true;
        }
        // Nodes lie depth first, so 1 enters the children or leaves a leaf. A missed inner node at
        // index 1 with escape index 3 continues at 4, past its subtree.
        const int step = overlaps || leaf ? 1 : node->getEscapeIndex();
        node += step;
        index += step;
    }
    return false;
}

}  // namespace velorun
