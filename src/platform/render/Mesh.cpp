/*
 * Builds triangle meshes in parallel vertex arrays, computes their normals and bounds, and
 * converts normals and colours to and from their packed forms. Code that edits the arrays finishes
 * with markChanged, which raises the version and marks the bounds stale for the next reader. A
 * draw-only mesh can move through further states: trimmed, then optionally packed, then released
 * once it is uploaded and no array reader remains. The packed and released flags tell which arrays
 * still hold data, so the methods that change state test them first.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velorun {

namespace {
constexpr float kSnorm10Max = 511.0f;
constexpr std::uint32_t kField10 = 0x3ff;
constexpr std::uint32_t kField10Bits = 10;
constexpr std::int32_t kField10Sign = 0x200;
constexpr std::int32_t kField10Span = 0x400;
constexpr float kByteMax = 255.0f;

// One signed 10-bit field, rounded half away from zero as lround does, in float alone so
// that whole arrays pack fast: the fraction left by truncating is exact, so comparing it
// with a half rounds as adding the half in double did (every float checked).
std::uint32_t packField(float v) {
    const float held = std::abs(v) <= std::numeric_limits<float>::max()
                           ? std::min(std::max(v, -1.0f), 1.0f)
                           : 0.0f;  // NaN and infinities
    const float scaled = held * kSnorm10Max;
    const auto whole = static_cast<std::int32_t>(scaled);
    const float fraction = scaled - static_cast<float>(whole);
    // At most one of the two corrections applies: 0.5 scales to 255.5 and becomes 256, and -0.5
    // becomes -256.
    const std::int32_t i = whole + (fraction >= 0.5f ? 1 : 0) - (fraction <= -0.5f ? 1 : 0);
    // Keeping the low ten bits leaves the two's complement form of a negative value: -256 becomes
    // 0x300 and -511 becomes 0x201.
    return static_cast<std::uint32_t>(i) & kField10;
}
#if defined(__SSE2__)
// packField on four floats.
__m128i packFields(__m128 v) {
    // Clearing the sign bit gives the absolute value. The comparison after it is false for NaN, so
    // NaN lanes get a zero mask just as infinities do.
    const __m128 magnitude = _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
    const __m128 finite = _mm_cmple_ps(magnitude, _mm_set1_ps(std::numeric_limits<float>::max()));
    // max and min give their second operand for NaN, and the mask then gives 0.
    const __m128 held =
        _mm_and_ps(_mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-1.0f)), _mm_set1_ps(1.0f)), finite);
    const __m128 scaled = _mm_mul_ps(held, _mm_set1_ps(kSnorm10Max));
    const __m128i whole = _mm_cvttps_epi32(scaled);
    const __m128 fraction = _mm_sub_ps(scaled, _mm_cvtepi32_ps(whole));
    // The masks are -1 where true.
    const __m128i up = _mm_castps_si128(_mm_cmpge_ps(fraction, _mm_set1_ps(0.5f)));
    const __m128i down = _mm_castps_si128(_mm_cmple_ps(fraction, _mm_set1_ps(-0.5f)));
    // Subtracting the -1 of a true mask adds one, and adding it takes one away, so both
    // corrections need no branch.
    const __m128i rounded = _mm_add_epi32(_mm_sub_epi32(whole, up), down);
    return _mm_and_si128(rounded, _mm_set1_epi32(static_cast<int>(kField10)));
}
#endif

}  // namespace

// x takes bits 0 to 9, y bits 10 to 19 and z bits 20 to 29, and the top two bits stay zero: (0, 0,
// 1) packs to 511 << 20, which is 0x1ff00000.
std::uint32_t Mesh::packNormal(const glm::vec3& n) {
    return packField(n.x) | (packField(n.y) << kField10Bits) |
           (packField(n.z) << (2 * kField10Bits));
}

void Mesh::packNormals(const std::vector<glm::vec3>& from, std::vector<std::uint32_t>& to) {
    to.resize(from.size());
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four normals at a time (a baked clip packs hundreds of thousands): packField's steps
    // over four fields at once, the same numbers (every float checked against it).
    constexpr std::size_t kNormals = 4;
    // Twelve fields fill three registers exactly, and the aligned stores below need the 16-byte
    // alignment.
    alignas(16) std::uint32_t fields[3 * kNormals];
    auto* block = reinterpret_cast<__m128i*>(fields);
    for (; i + kNormals <= from.size(); i += kNormals) {
        // Reads four normals as twelve floats in a row, which relies on glm::vec3 being three
        // floats without padding.
        const float* in = &from[i].x;
        _mm_store_si128(block, packFields(_mm_loadu_ps(in)));
        _mm_store_si128(block + 1, packFields(_mm_loadu_ps(in + 4)));
        _mm_store_si128(block + 2, packFields(_mm_loadu_ps(in + 8)));
        for (std::size_t k = 0; k < kNormals; ++k) {
            // Registers do not line up with normals, so the fields are regrouped by threes: normal
            // 1 takes fields 3, 4 and 5, the first from one register and the others from the next.
            to[i + k] = fields[3 * k] | (fields[3 * k + 1] << kField10Bits) |
                        (fields[3 * k + 2] << (2 * kField10Bits));
        }
    }
#endif
    // Packs what the blocks of four left over, or the whole array without SSE2: of 10 normals,
    // numbers 8 and 9 come here.
    for (; i < from.size(); ++i) to[i] = packNormal(from[i]);
}

glm::vec3 Mesh::unpackNormal(std::uint32_t packed) {
    auto field = [packed](std::uint32_t shift) {
        auto i = static_cast<std::int32_t>((packed >> shift) & kField10);
        // Restores the sign of a ten-bit value: 0x201 is 513, and 513 - 1024 gives -511, which
        // unpacks to -1.
        if (i >= kField10Sign) i -= kField10Span;
        // The field can also hold -512, which would come out slightly below -1 without the limit.
        return std::max(static_cast<float>(i) / kSnorm10Max, -1.0f);
    };
    return {field(0), field(kField10Bits), field(2 * kField10Bits)};
}

glm::u8vec4 Mesh::packColor(const glm::vec4& color) {
    // The added half makes the truncating conversion round to nearest: 0.5 gives 127.5 + 0.5 =
    // 128, while 1 gives 255.5 and stays 255.
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * kByteMax + 0.5f;
    return glm::u8vec4(c);
}

std::size_t Mesh::triangleCount() const {
    if (released_) return releasedTriangles_;
    std::size_t n = 0;
    for (const auto& s : submeshes) n += s.size() / 3;
    return n;
}

std::vector<std::uint32_t>& Mesh::indices(std::size_t submesh) {
    // Growing the list can move the sub-meshes, so a reference from an earlier call may no longer
    // hold after this one.
    if (submesh >= submeshes.size()) submeshes.resize(submesh + 1);
    return submeshes[submesh];
}

std::uint32_t Mesh::addVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                              const glm::vec4& color) {
    // Code may have pushed positions alone; padding the other arrays first puts the new normal, uv
    // and colour at the new vertex's index.
    fillMissingAttributes();
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::size_t submesh) {
    auto& idx = indices(submesh);
    idx.push_back(a);
    idx.push_back(b);
    idx.push_back(c);
}

void Mesh::append(const Mesh& other, const glm::mat4& transform, std::size_t submesh) {
    const std::uint32_t base = appendVertices(other, transform);
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // The other mesh's sub-meshes all end up in the one target sub-mesh, so their division is
    // lost; use the two halves directly to keep it.
    for (const auto& s : other.submeshes) appendTriangles(s, base, mirrored, submesh);
    markChanged();
}

std::uint32_t Mesh::appendVertices(const Mesh& other, const glm::mat4& transform) {
    fillMissingAttributes();
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const std::size_t count = other.positions.size();
    // Written in place into arrays grown once: merging static scenery copies a great many.
    positions.resize(base + count);
    normals.resize(base + count);
    uvs.resize(base + count);
    colors.resize(base + count);
    // These pointers are taken after the resize, which may have moved the arrays.
    glm::vec3* const p = positions.data() + base;
    glm::vec3* const n = normals.data() + base;
    for (std::size_t i = 0; i < count; ++i) {
        p[i] = glm::vec3(transform * glm::vec4(other.positions[i], 1.0f));
    }
    const std::size_t withNormal = std::min(count, other.normals.size());
    for (std::size_t i = 0; i < withNormal; ++i) {
        const glm::vec3 v = normalMatrix * other.normals[i];
        const float len = glm::length(v);
        n[i] = len > 0.0f ? v / len : glm::vec3(0, 1, 0);
    }
    // Vertices without a normal count as facing +Y in the source mesh, so that default is turned
    // by the transform too, once for all of them.
    if (withNormal < count) {
        const glm::vec3 v = normalMatrix * glm::vec3(0, 1, 0);
        const float len = glm::length(v);
        std::fill(n + withNormal, n + count, len > 0.0f ? v / len : glm::vec3(0, 1, 0));
    }
    const std::size_t withUv = std::min(count, other.uvs.size());
    std::copy_n(other.uvs.begin(), withUv, uvs.begin() + base);
    // A source with 10 positions and 6 uvs has its 6 copied and the last 4 set to zero; colours
    // work alike, with white as the default.
    std::fill(uvs.begin() + base + withUv, uvs.end(), glm::vec2(0));
    const std::size_t withColour = std::min(count, other.colors.size());
    std::copy_n(other.colors.begin(), withColour, colors.begin() + base);
    std::fill(colors.begin() + base + withColour, colors.end(), glm::vec4(1));
    return base;
}

void Mesh::appendTriangles(const std::vector<std::uint32_t>& triangles, std::uint32_t base,
                           bool reverseWinding, std::size_t submesh) {
    auto& idx = indices(submesh);
    // Rounds down to whole triangles, so 7 indices give 6.
    const std::size_t count = triangles.size() / 3 * 3;
    const std::size_t at = idx.size();
    idx.resize(at + count);
    std::uint32_t* const out = idx.data() + at;
    const std::uint32_t* const in = triangles.data();
    if (!reverseWinding) {
        for (std::size_t i = 0; i < count; ++i) out[i] = base + in[i];
        return;
    }
    for (std::size_t i = 0; i < count; i += 3) {
        out[i] = base + in[i];
        // Swapping the last two corners turns the winding round and keeps the first: (0, 1, 2)
        // becomes (0, 2, 1).
        out[i + 1] = base + in[i + 2];
        out[i + 2] = base + in[i + 1];
    }
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (const auto& s : submeshes) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const glm::vec3& a = positions[s[i]];
            const glm::vec3& b = positions[s[i + 1]];
            const glm::vec3& c = positions[s[i + 2]];
            // Left-handed world: clockwise (seen from the front) triangles face the viewer.
            glm::vec3 n = glm::cross(b - a, c - a);
            // The cross product is left at its full length, twice the triangle's area, so larger
            // triangles weigh more in the shared normal.
            normals[s[i]] += n;
            normals[s[i + 1]] += n;
            normals[s[i + 2]] += n;
        }
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex used by no triangle, or whose face normals cancel out, has no direction to
        // normalize and faces +Y.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    // Positions have not moved, so the version rises but the bounds stay valid.
    ++version_;
}

const glm::vec3& Mesh::boundsMin() const {
    refreshBounds();
    return boundsMin_;
}

const glm::vec3& Mesh::boundsMax() const {
    refreshBounds();
    return boundsMax_;
}

void Mesh::refreshBounds() const {
    // addVertex, addTriangle and the two halves of append do not set this flag, so without a
    // markChanged after them the old bounds would be returned.
    if (!boundsDirty_) return;
    boundsDirty_ = false;
    if (positions.empty()) {
        boundsMin_ = boundsMax_ = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    boundsMin_ = boundsMax_ = positions.front();
    for (const auto& p : positions) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
}

void Mesh::setDrawOnly(bool drawOnly) {
    drawOnly_ = drawOnly;
    if (!drawOnly) {
        // Packed normals and colours can be restored, but arrays already released cannot be.
        unpackAttributes();
        return;
    }
    if (released_) return;
    // A mesh grown vertex by vertex holds up to twice its size; one not in view yet (a block
    // of the course further on) keeps its arrays until it is first drawn.
    positions.shrink_to_fit();
    uvs.shrink_to_fit();
    for (auto& s : submeshes) s.shrink_to_fit();
    if (packed_) return;
    normals.shrink_to_fit();
    colors.shrink_to_fit();
}

void Mesh::packAttributes() {
    if (packed_ || released_ || !drawOnly_) return;
    const std::size_t n = positions.size();
    packedNormals_.resize(n);
    packedColors_.resize(n);
    // Most meshes are one colour, or a few in runs.
    glm::vec4 last(1.0f);
    // This pair must agree with packColor, as white vertices at the start use it without a call.
    glm::u8vec4 lastPacked(255);
    for (std::size_t i = 0; i < n; ++i) {
        packedNormals_[i] = packNormal(i < normals.size() ? normals[i] : glm::vec3(0, 1, 0));
        if (i >= colors.size()) {
            packedColors_[i] = glm::u8vec4(255);
            continue;
        }
        if (colors[i] != last) {
            last = colors[i];
            lastPacked = packColor(last);
        }
        packedColors_[i] = lastPacked;
    }
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<glm::vec3>().swap(normals);
    std::vector<glm::vec4>().swap(colors);
    packed_ = true;
}

void Mesh::unpackAttributes() {
    if (!packed_) return;
    packed_ = false;
    normals.resize(packedNormals_.size());
    colors.resize(packedColors_.size());
    for (std::size_t i = 0; i < packedNormals_.size(); ++i) {
        // Packing rounds, so values return only nearly the same: 0.5 was stored as 256 and comes
        // back as 256 / 511, about 0.501.
        normals[i] = unpackNormal(packedNormals_[i]);
        colors[i] = glm::vec4(packedColors_[i]) / kByteMax;
    }
    std::vector<std::uint32_t>().swap(packedNormals_);
    std::vector<glm::u8vec4>().swap(packedColors_);
}

void Mesh::arrayReaderDone() {
    if (arrayReaders_ > 0) --arrayReaders_;
    // The last reader may finish before or after the upload, so both events try the release and
    // the later one succeeds.
    releaseWhenUnread();
}

void Mesh::markUploaded() {
    uploaded_ = true;
    releaseWhenUnread();
}

void Mesh::releaseWhenUnread() {
    // setDrawOnly does not come through here: a mesh made draw-only after its upload keeps its
    // arrays until the next upload or finished reader.
    if (drawOnly_ && uploaded_ && arrayReaders_ == 0) releaseArrays();
}

void Mesh::releaseArrays() {
    if (released_) return;
    // Bounds and counts must be taken while the arrays are full and before released_ is set, since
    // triangleCount() then returns the stored number.
    refreshBounds();
    releasedVertices_ = positions.size();
    releasedTriangles_ = triangleCount();
    released_ = true;
    // Swapped with empty ones so the memory goes, not just the size.
    std::vector<glm::vec3>().swap(positions);
    std::vector<glm::vec3>().swap(normals);
    std::vector<glm::vec2>().swap(uvs);
    std::vector<glm::vec4>().swap(colors);
    const std::size_t count = submeshes.size();
    // As many empty lists go back in, so the sub-mesh count still matches a renderer's material
    // list.
    std::vector<std::vector<std::uint32_t>>(count).swap(submeshes);
    std::vector<std::vector<std::uint32_t>>().swap(lowDetail);
    std::vector<std::uint32_t>().swap(packedNormals_);
    std::vector<glm::u8vec4>().swap(packedColors_);
    packed_ = false;
}

// Emptying the vertex arrays keeps their capacity, so a mesh rebuilt often can reuse it. The
// draw-only flag and the count of array readers are left as they were.
void Mesh::clear() {
    released_ = false;
    packed_ = false;
    packedNormals_.clear();
    packedColors_.clear();
    uploaded_ = false;
    releasedVertices_ = releasedTriangles_ = 0;
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    submeshes.assign(1, {});
    lowDetail.clear();
    markChanged();
}

void Mesh::markChanged() {
    ++version_;
    boundsDirty_ = true;
}

void Mesh::fillMissingAttributes() {
    // resize also cuts an attribute array that is longer than positions, so all four end up the
    // same length.
    normals.resize(positions.size(), glm::vec3(0, 1, 0));
    uvs.resize(positions.size(), glm::vec2(0));
    colors.resize(positions.size(), glm::vec4(1));
}

}  // namespace velorun
