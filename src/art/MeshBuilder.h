#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <string>

#include "platform/render/Mesh.h"

namespace velorun {

// Builds low-poly meshes out of primitives. Everything added goes through the current
// placement transform, into the current sub-mesh, with the current vertex colour. Faces point
// outward: a face normal is cross(b - a, c - a), so triangles are clockwise seen from the
// front. A mirroring placement (negative determinant) keeps faces pointing outward.
class MeshBuilder {
  public:
    // One cross-section of a loft: the ellipse center + axisA cos(t) + axisB sin(t). Both axes
    // zero make a pole (sphere ends, cone tips).
    struct Ring {
        glm::vec3 center{0.0f};
        glm::vec3 axisA{1.0f, 0.0f, 0.0f};
        glm::vec3 axisB{0.0f, 0.0f, 1.0f};
        float v = 0.0f;  // texture v of the ring
    };

    struct LoftOptions {
        int segments = 8;
        bool capStart = true;
        bool capEnd = true;
        bool closedPath = false;  // the last ring joins the first (a torus)
        bool faceted = false;     // flat-shaded faces instead of smooth sides
        float uStart = 0.0f;      // texture u at t = 0 ...
        float uEnd = 1.0f;        // ... and after a full turn
        float jitter = 0.0f;      // radial wobble as a fraction of the radius (foliage, rocks)
        std::uint32_t seed = 0;
    };

    // Fewest sides of anything round; triangles with less area than this are left out.
    static constexpr int minSegments = 3;
    static constexpr float degenerateArea = 1e-12f;

    explicit MeshBuilder(std::string name = {});

    Mesh& mesh() { return *mesh_; }
    // Bounds and version brought up to date; the builder starts a fresh mesh afterwards.
    std::shared_ptr<Mesh> finish();

    MeshBuilder& submesh(std::size_t index);
    MeshBuilder& color(const glm::vec4& rgba);
    MeshBuilder& transform(const glm::mat4& placement);
    MeshBuilder& resetTransform() { return transform(glm::mat4(1.0f)); }
    const glm::mat4& currentTransform() const { return transform_; }
    std::size_t currentSubmesh() const { return submesh_; }

    static glm::mat4 placement(const glm::vec3& position, const glm::quat& rotation = {1, 0, 0, 0},
                               const glm::vec3& scale = glm::vec3(1.0f));
    // A rotation taking +Y onto direction (any twist).
    static glm::quat rotationFromUp(const glm::vec3& direction);

    // Raw vertices and triangles in local (pre-placement) space.
    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv = {0, 0});
    void triangleIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // Flat primitives. quad corners: bottom-left, top-left, top-right, bottom-right as seen
    // from the side it faces.
    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                  const glm::vec2& uvA = {0, 0}, const glm::vec2& uvB = {0, 1},
                  const glm::vec2& uvC = {1, 1});
    void quad(const glm::vec3& bottomLeft, const glm::vec3& topLeft, const glm::vec3& topRight,
              const glm::vec3& bottomRight, const glm::vec2& uvMin = {0, 0},
              const glm::vec2& uvMax = {1, 1});
    // A quad visible from both sides (separate vertices, so normals stay right).
    void doubleSidedQuad(const glm::vec3& bottomLeft, const glm::vec3& topLeft,
                         const glm::vec3& topRight, const glm::vec3& bottomRight,
                         const glm::vec2& uvMin = {0, 0}, const glm::vec2& uvMax = {1, 1});
    // Triangle or quad turned so its face normal points along `outward`.
    void faceTowards(const glm::vec3& outward, const glm::vec3& a, const glm::vec3& b,
                     const glm::vec3& c);
    void faceTowards(const glm::vec3& outward, const glm::vec3& a, const glm::vec3& b,
                     const glm::vec3& c, const glm::vec3& d);

    // Solids (closed unless caps are turned off).
    void box(const glm::vec3& center, const glm::vec3& size);
    void cylinder(const glm::vec3& from, const glm::vec3& to, float radius, int segments = 10,
                  bool caps = true);
    // A frustum; a zero radius makes a cone tip.
    void cone(const glm::vec3& from, const glm::vec3& to, float radiusFrom, float radiusTo,
              int segments = 10, bool caps = true);
    // A tube of elliptic section: widthRadius across `side`, depthRadius across the other way.
    void ellipticTube(const glm::vec3& from, const glm::vec3& to, const glm::vec3& side,
                      float widthRadius, float depthRadius, int segments = 10, bool caps = true);
    void sphere(const glm::vec3& center, const glm::vec3& radii, int rings = 6, int segments = 10,
                bool faceted = false, float jitter = 0.0f, std::uint32_t seed = 0);
    void torus(const glm::vec3& center, const glm::vec3& axis, float majorRadius, float minorRadius,
               int majorSegments = 24, int minorSegments = 6);
    // A washer of rectangular section around `axis` (rims, chain rings, disc wheels).
    void ring(const glm::vec3& center, const glm::vec3& axis, float innerRadius, float outerRadius,
              float width, int segments = 24);
    void loft(std::span<const Ring> rings, const LoftOptions& options);
    // A prism: a simple polygon in local XY (either winding) extruded from z = -depth/2 to
    // z = +depth/2.
    void extrude(std::span<const glm::vec2> outline, float depth);

  private:
    std::shared_ptr<Mesh> mesh_;
    std::string name_;
    glm::mat4 transform_{1.0f};
    glm::mat3 normalMatrix_{1.0f};
    bool mirrored_ = false;
    std::size_t submesh_ = 0;
    glm::vec4 color_{1.0f};
};

}  // namespace velorun
