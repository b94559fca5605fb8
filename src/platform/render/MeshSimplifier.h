#pragma once

#include <cstdint>
#include <vector>

namespace velorun {

class Mesh;

// A low detail for a mesh over its own vertices, so every pose of a clip written for the mesh
// fits it too. Vertices joined along an edge shorter than `size` become one of them (which
// keeps its place), no group wider than `size`, and triangles left without area go. Joining
// only along edges keeps apart pieces that merely touch: a mesh merged from rigid parts stays
// whole in every pose of the parts.
class MeshSimplifier {
  public:
    static std::vector<std::vector<std::uint32_t>> joinAlongEdges(const Mesh& mesh, float size);

  private:
    struct Edge {
        float length;
        std::uint32_t a;
        std::uint32_t b;
    };
    static std::vector<Edge> edgesOf(const Mesh& mesh);
    static std::uint32_t root(std::vector<std::uint32_t>& parent, std::uint32_t v);
};

}  // namespace velorun
