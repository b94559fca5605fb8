/*
 * Turns primitive calls into vertices and index triples in one mesh. Flat shapes end in triangle
 * or quad; round ones are described as rings of ellipses and handed to MeshLoft, which calls back
 * into this builder. Both routes meet in vertex and triangleIndices, where placement, colour,
 * sub-mesh and mirroring are applied. That state is read as each vertex or triangle is added, so
 * it must be set beforehand, and it outlives finish, which replaces only the mesh.
 */
#include "art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <numbers>
#include <vector>

#include "art/MeshLoft.h"
#include "art/PolygonTriangulator.h"

namespace velorun {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Two unit vectors perpendicular to a direction and to each other.
void perpendiculars(const glm::vec3& direction, glm::vec3& a, glm::vec3& b) {
    // The direction must have length, or the normalising divides by zero; cone and ellipticTube
    // test for that before they call.
    glm::vec3 d = glm::normalize(direction);
    // Within about 8 degrees of vertical the cross product with +Y gets too short to trust, so +X
    // takes over. For d = (0, 1, 0) this gives a = (0, 0, 1) and b = (1, 0, 0).
    glm::vec3 reference = std::abs(d.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    a = glm::normalize(glm::cross(reference, d));
    // No normalising needed: d and a are already unit length and at right angles. The order makes
    // cross(a, b) point along d.
    b = glm::cross(d, a);
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name)
    : mesh_(std::make_shared<Mesh>()), name_(std::move(name)) {
    // Reads the member, since the parameter has been moved from by now.
    mesh_->setName(name_);
}

std::shared_ptr<Mesh> MeshBuilder::finish() {
    mesh_->markChanged();
    auto done = std::move(mesh_);
    // The move left mesh_ null, and mesh() and every primitive dereference it, so a new one must
    // be in place before returning. Vertex indices obtained earlier belong to the mesh handed out,
    // not to this one.
    mesh_ = std::make_shared<Mesh>();
    mesh_->setName(name_);
    return done;
}

MeshBuilder& MeshBuilder::submesh(std::size_t index) {
    submesh_ = index;
    mesh_->indices(index);
    return *this;
}

MeshBuilder& MeshBuilder::color(const glm::vec4& rgba) {
    color_ = rgba;
    return *this;
}

MeshBuilder& MeshBuilder::transform(const glm::mat4& placement) {
    transform_ = placement;
    // Only the upper 3x3 part matters for directions; translation must not touch normals.
    glm::mat3 linear(placement);
    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0), while the plain matrix would give (2, 1, 0) and
    // lean the wrong way. A placement that scales an axis to zero has no inverse.
    normalMatrix_ = glm::transpose(glm::inverse(linear));
    mirrored_ = glm::determinant(linear) < 0.0f;
    return *this;
}

glm::mat4 MeshBuilder::placement(const glm::vec3& position, const glm::quat& rotation,
                                 const glm::vec3& scale) {
    // Points are scaled first, then rotated, then moved. With scale 2, a quarter turn about +Y and
    // position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), then (0, 0, -2), then (5, 0, -2).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

glm::quat MeshBuilder::rotationFromUp(const glm::vec3& direction) {
    float len = glm::length(direction);
    // A direction without length has no rotation to give, so the result is the identity (w comes
    // first).
    if (len < 1e-9f) return {1, 0, 0, 0};
    return glm::rotation(glm::vec3(0, 1, 0), direction / len);
}

std::uint32_t MeshBuilder::vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    glm::vec3 worldN = normalMatrix_ * n;
    float len = glm::length(worldN);
    // The normal matrix changes lengths, for instance a uniform scale of 10 shrinks normals to a
    // tenth, so they are brought back to unit length here. A zero normal falls back to +Y rather
    // than dividing by zero.
    worldN = len > 1e-12f ? worldN / len : glm::vec3(0, 1, 0);
    return mesh_->addVertex(glm::vec3(transform_ * glm::vec4(p, 1.0f)), worldN, uv, color_);
}

void MeshBuilder::triangleIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A mirroring placement reverses the turn of a triangle while its normal still points outward.
    // Swapping two corners makes winding and normal agree again, so callers can work in local
    // space and ignore mirroring.
    if (mirrored_) {
        mesh_->addTriangle(a, c, b, submesh_);
    } else {
        mesh_->addTriangle(a, b, c, submesh_);
    }
}

void MeshBuilder::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec2& uvA, const glm::vec2& uvB, const glm::vec2& uvC) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // The cross product is twice the area long and dot squares it, so the limit of 1e-12 drops
    // triangles below an area of about 5e-7. Sizes are judged in local space, before the placement
    // scales them.
    if (glm::dot(n, n) < degenerateArea) return;
    n = glm::normalize(n);
    std::uint32_t ia = vertex(a, n, uvA);
    std::uint32_t ib = vertex(b, n, uvB);
    std::uint32_t ic = vertex(c, n, uvC);
    triangleIndices(ia, ib, ic);
}

void MeshBuilder::quad(const glm::vec3& bl, const glm::vec3& tl, const glm::vec3& tr,
                       const glm::vec3& br, const glm::vec2& uvMin, const glm::vec2& uvMax) {
    // Sums the normals of both halves, so a quad with two corners in the same place, or one
    // slightly out of plane, still gets a usable shared normal. The split runs from bottom-left to
    // top-right.
    glm::vec3 n = glm::cross(tl - bl, tr - bl) + glm::cross(tr - bl, br - bl);
    if (glm::dot(n, n) < degenerateArea) return;
    n = glm::normalize(n);
    std::uint32_t a = vertex(bl, n, uvMin);
    std::uint32_t b = vertex(tl, n, {uvMin.x, uvMax.y});
    std::uint32_t c = vertex(tr, n, uvMax);
    std::uint32_t d = vertex(br, n, {uvMax.x, uvMin.y});
    triangleIndices(a, b, c);
    triangleIndices(a, c, d);
}

void MeshBuilder::doubleSidedQuad(const glm::vec3& bl, const glm::vec3& tl, const glm::vec3& tr,
                                  const glm::vec3& br, const glm::vec2& uvMin,
                                  const glm::vec2& uvMax) {
    quad(bl, tl, tr, br, uvMin, uvMax);
    // The back seen from behind: its bottom-left is the front's bottom-right.
    quad(br, tr, tl, bl, {uvMax.x, uvMin.y}, {uvMin.x, uvMax.y});
}

void MeshBuilder::faceTowards(const glm::vec3& outward, const glm::vec3& a, const glm::vec3& b,
                              const glm::vec3& c) {
    // Only the sign counts, so outward need not be unit length. When the corners are swapped, b
    // and c also trade their default uvs.
    if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f) {
        triangle(a, b, c);
    } else {
        triangle(a, c, b);
    }
}

void MeshBuilder::faceTowards(const glm::vec3& outward, const glm::vec3& a, const glm::vec3& b,
                              const glm::vec3& c, const glm::vec3& d) {
    glm::vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    if (glm::dot(n, outward) >= 0.0f) {
        quad(a, b, c, d);
    } else {
        // Reversing the corners together with the u limits keeps each corner's uv: a stays at (0,
        // 0) and c at (1, 1), whichever way the quad is turned.
        quad(d, c, b, a, {1, 0}, {0, 1});
    }
}

void MeshBuilder::box(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 normal, right, up;
    };
    // In each row cross(up, right) equals normal, which is the winding quad expects; a new or
    // edited row must keep to that.
    static constexpr Face kFaces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Face& f : kFaces) {
        // Every face vector lies along one axis, so multiplying by h picks out that half-size. For
        // size (2, 4, 6) the +X face has c = center + (1, 0, 0), and its first corner is center +
        // (1, -2, -3).
        glm::vec3 c = center + f.normal * h;
        glm::vec3 r = f.right * h;
        glm::vec3 u = f.up * h;
        quad(c - r - u, c - r + u, c + r + u, c + r - u);
    }
}

void MeshBuilder::cylinder(const glm::vec3& from, const glm::vec3& to, float radius, int segments,
                           bool caps) {
    cone(from, to, radius, radius, segments, caps);
}

void MeshBuilder::cone(const glm::vec3& from, const glm::vec3& to, float radiusFrom, float radiusTo,
                       int segments, bool caps) {
    // Without length there is no axis, and perpendiculars would produce NaNs.
    if (glm::length(to - from) < 1e-6f) return;
    glm::vec3 a, b;
    perpendiculars(to - from, a, b);
    // A zero radius turns that ring into a pole, which the loft leaves uncapped even when caps is
    // set.
    Ring rings[2] = {{from, a * radiusFrom, b * radiusFrom, 0.0f},
                     {to, a * radiusTo, b * radiusTo, 1.0f}};
    LoftOptions o;
    o.segments = segments;
    o.capStart = caps;
    o.capEnd = caps;
    loft(rings, o);
}

void MeshBuilder::ellipticTube(const glm::vec3& from, const glm::vec3& to, const glm::vec3& side,
                               float widthRadius, float depthRadius, int segments, bool caps) {
    glm::vec3 d = to - from;
    if (glm::length(d) < 1e-6f) return;
    d = glm::normalize(d);
    // Removes the part of side that runs along the tube, so side may be slanted and of any length:
    // (1, 1, 0) on a vertical tube gives (1, 0, 0).
    glm::vec3 a = side - d * glm::dot(side, d);
    // Nothing is left when side is parallel to the tube; any perpendicular then serves.
    if (glm::length(a) < 1e-6f) {
        glm::vec3 unused;
        perpendiculars(d, a, unused);
    }
    a = glm::normalize(a);
    glm::vec3 b = glm::cross(d, a);
    Ring rings[2] = {{from, a * widthRadius, b * depthRadius, 0.0f},
                     {to, a * widthRadius, b * depthRadius, 1.0f}};
    LoftOptions o;
    o.segments = segments;
    o.capStart = caps;
    o.capEnd = caps;
    loft(rings, o);
}

void MeshBuilder::sphere(const glm::vec3& center, const glm::vec3& radii, int rings, int segments,
                         bool faceted, float jitter, std::uint32_t seed) {
    rings = std::max(rings, 2);
    std::vector<Ring> r;
    r.reserve(static_cast<std::size_t>(rings) + 1);
    for (int k = 0; k <= rings; ++k) {
        // Runs from the bottom pole to the top one. Six bands need seven rings, 30 degrees apart.
        float phi = std::numbers::pi_v<float> * (static_cast<float>(k) / rings - 0.5f);
        // The ends are set to exactly zero because cos of a rounded pi/2 is not, and with large
        // radii the leftover could exceed the loft's pole limit.
        float c = (k == 0 || k == rings) ? 0.0f : std::cos(phi);
        r.push_back({center + glm::vec3(0, radii.y * std::sin(phi), 0),
                     glm::vec3(radii.x * c, 0, 0), glm::vec3(0, 0, radii.z * c),
                     static_cast<float>(k) / rings});
    }
    LoftOptions o;
    o.segments = segments;
    o.capStart = o.capEnd = false;
    o.faceted = faceted;
    o.jitter = jitter;
    o.seed = seed;
    loft(r, o);
}

void MeshBuilder::torus(const glm::vec3& center, const glm::vec3& axis, float majorRadius,
                        float minorRadius, int majorSegments, int minorSegments) {
    glm::vec3 e1, e2;
    perpendiculars(axis, e1, e2);
    glm::vec3 n = glm::normalize(axis);
    majorSegments = std::max(majorSegments, minSegments);
    std::vector<Ring> r;
    r.reserve(static_cast<std::size_t>(majorSegments));
    // Stops before the full turn, since closedPath joins the last ring to the first. Each section
    // lies in the plane of radial and the axis.
    for (int k = 0; k < majorSegments; ++k) {
        float t = kTwoPi * static_cast<float>(k) / majorSegments;
        glm::vec3 radial = e1 * std::cos(t) + e2 * std::sin(t);
        r.push_back({center + radial * majorRadius, radial * minorRadius, n * minorRadius,
                     static_cast<float>(k) / majorSegments});
    }
    LoftOptions o;
    o.segments = minorSegments;
    o.closedPath = true;
    o.capStart = o.capEnd = false;
    loft(r, o);
}

void MeshBuilder::ring(const glm::vec3& center, const glm::vec3& axis, float innerRadius,
                       float outerRadius, float width, int segments) {
    segments = std::max(segments, minSegments);
    glm::vec3 e1, e2;
    perpendiculars(axis, e1, e2);
    glm::vec3 n = glm::normalize(axis);
    glm::vec3 half = n * (width * 0.5f);
    // Each band: a start point and direction per column, plus its normal rule.
    auto band = [&](float radiusA, float radiusB, const glm::vec3& offsetA,
                    const glm::vec3& offsetB, int normalKind) {
        std::uint32_t base = static_cast<std::uint32_t>(mesh_->vertexCount());
        for (int k = 0; k <= segments; ++k) {
            // The last column wraps to angle zero, so it matches the first exactly while its u
            // reaches 1 instead of 0.
            float t = kTwoPi * static_cast<float>(k % segments) / segments;
            glm::vec3 radial = e1 * std::cos(t) + e2 * std::sin(t);
            glm::vec3 normal = normalKind == 0 ? radial : normalKind == 1 ? -radial : glm::vec3(0);
            // Flat sides take their normal from the offset, so width must not be zero.
            if (normalKind == 2) normal = glm::normalize(offsetA);
            float u = static_cast<float>(k) / segments;
            vertex(center + radial * radiusA + offsetA, normal, {u, 0});
            vertex(center + radial * radiusB + offsetB, normal, {u, 1});
        }
        // Orientation from the first quad, checked in local space.
        glm::vec3 p0 = center + e1 * radiusA + offsetA;
        glm::vec3 p1 = center + e1 * radiusB + offsetB;
        float t1 = kTwoPi / segments;
        glm::vec3 r1 = e1 * std::cos(t1) + e2 * std::sin(t1);
        glm::vec3 p2 = center + r1 * radiusA + offsetA;
        glm::vec3 want = normalKind == 0 ? e1 : normalKind == 1 ? -e1 : glm::normalize(offsetA);
        // One test settles the whole band, as all its quads turn the same way round the axis.
        bool forward = glm::dot(glm::cross(p1 - p0, p2 - p0), want) >= 0.0f;
        for (int k = 0; k < segments; ++k) {
            // Columns hold two vertices each, so quad 3 uses base + 6 to base + 9.
            std::uint32_t a = base + 2 * k, b = a + 1, c = a + 2, d = a + 3;
            if (forward) {
                triangleIndices(a, b, c);
                triangleIndices(c, b, d);
            } else {
                triangleIndices(a, c, b);
                triangleIndices(c, d, b);
            }
        }
    };
    // Outer wall, inner wall, then the two flat sides, which keep one offset and go from the inner
    // to the outer radius.
    band(outerRadius, outerRadius, half, -half, 0);
    band(innerRadius, innerRadius, half, -half, 1);
    band(innerRadius, outerRadius, half, half, 2);
    band(innerRadius, outerRadius, -half, -half, 2);
}

void MeshBuilder::loft(std::span<const Ring> rings, const LoftOptions& options) {
    // MeshLoft keeps a view of the rings, not a copy, but it lives only for this statement.
    MeshLoft(*this, rings, options).build();
}

void MeshBuilder::extrude(std::span<const glm::vec2> outline, float depth) {
    std::vector<glm::vec2> poly(outline.begin(), outline.end());
    // Accepts an outline that repeats its first point at the end. Four points closing a triangle
    // become three.
    if (poly.size() > 3 && glm::length(poly.front() - poly.back()) < 1e-6f) poly.pop_back();
    if (poly.size() < 3) return;
    // The wall normals below rely on counter-clockwise order.
    if (PolygonTriangulator::signedArea(poly) < 0.0f) std::reverse(poly.begin(), poly.end());
    // The end at zf is turned towards -Z, so depth must be positive for both ends to face out.
    const float zf = -depth * 0.5f;
    const float zb = depth * 0.5f;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& p = poly[i];
        const glm::vec2& q = poly[(i + 1) % n];
        glm::vec2 e = q - p;
        glm::vec3 outward(e.y, -e.x, 0.0f);  // right of a counter-clockwise edge
        faceTowards(outward, {p, zf}, {q, zf}, {q, zb}, {p, zb});
    }
    std::vector<int> tris = PolygonTriangulator::triangulate(poly);
    for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
        const glm::vec2 &a = poly[tris[k]], &b = poly[tris[k + 1]], &c = poly[tris[k + 2]];
        // Both ends reuse the same triangles, and faceTowards picks the winding for each. Every
        // triangle gets the default uvs, so a texture does not run across the whole end.
        faceTowards({0, 0, -1}, {a, zf}, {b, zf}, {c, zf});
        faceTowards({0, 0, 1}, {a, zb}, {b, zb}, {c, zb});
    }
}

}  // namespace velorun
