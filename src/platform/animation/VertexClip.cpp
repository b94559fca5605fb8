#include "platform/animation/VertexClip.h"

#include <algorithm>
#include <glm/gtc/packing.hpp>

#include "platform/render/Mesh.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velorun {

namespace {

using HalfPosition = VertexClip::HalfPosition;

#if defined(__SSE2__)
constexpr int kHalfExponentShift = 112;  // float's exponent bias less half's
constexpr int kHalfExponentMax = 30;
constexpr int kHalfExponentZero = -10;  // below it a float is a half zero

// Four floats into halves as glm::packHalf rounds them (half up on the magnitude), in the
// low 16 bits of each lane; `outside` is set in the lanes that are no normal half nor zero
// (the smallest halves, huge values, not a number), which the caller packs one by one. A rounding
// that carries past the largest half gives infinity, as glm does.
__m128i fourHalves(__m128 v, __m128i& outside) {
    const __m128i bits = _mm_castps_si128(v);
    const __m128i exponent =
        _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(bits, 23), _mm_set1_epi32(0xff)),
                      _mm_set1_epi32(kHalfExponentShift));
    // Zero and what rounds to it (glm keeps the sign alone) are common in a model: kept here.
    const __m128i zero = _mm_cmplt_epi32(exponent, _mm_set1_epi32(kHalfExponentZero));
    const __m128i normal =
        _mm_and_si128(_mm_cmpgt_epi32(exponent, _mm_setzero_si128()),
                      _mm_cmplt_epi32(exponent, _mm_set1_epi32(kHalfExponentMax + 1)));
    outside = _mm_andnot_si128(_mm_or_si128(zero, normal), _mm_set1_epi32(-1));
    const __m128i mantissa = _mm_and_si128(bits, _mm_set1_epi32(0x007fffff));
    __m128i half = _mm_or_si128(_mm_slli_epi32(exponent, 10), _mm_srli_epi32(mantissa, 13));
    half = _mm_add_epi32(half, _mm_and_si128(_mm_srli_epi32(mantissa, 12), _mm_set1_epi32(1)));
    half = _mm_andnot_si128(zero, half);
    return _mm_or_si128(half, _mm_and_si128(_mm_srli_epi32(bits, 16), _mm_set1_epi32(0x8000)));
}

// Eight floats into halves; false, and nothing written, when one is outside.
bool eightHalves(const float* in, std::uint16_t* out) {
    __m128i outsideLow;
    __m128i outsideHigh;
    const __m128i low = fourHalves(_mm_loadu_ps(in), outsideLow);
    const __m128i high = fourHalves(_mm_loadu_ps(in + 4), outsideHigh);
    if (_mm_movemask_epi8(_mm_or_si128(outsideLow, outsideHigh)) != 0) return false;
    // The signed narrowing holds 16 bits exactly once moved down by 0x8000, and back after.
    const __m128i bias = _mm_set1_epi32(0x8000);
    const __m128i narrowed = _mm_packs_epi32(_mm_sub_epi32(low, bias), _mm_sub_epi32(high, bias));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_xor_si128(narrowed, _mm_set1_epi16(static_cast<short>(0x8000))));
    return true;
}
#endif

void packHalves(const std::vector<glm::vec3>& from, std::vector<HalfPosition>& to) {
    to.resize(from.size());
    static_assert(sizeof(HalfPosition) == 3 * sizeof(std::uint16_t));
    const float* in = from.empty() ? nullptr : &from[0].x;
    auto* out = reinterpret_cast<std::uint16_t*>(to.data());
    const std::size_t count = 3 * from.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t kFloats = 8;
    for (; i + kFloats <= count; i += kFloats) {
        if (!eightHalves(in + i, out + i)) {
            for (std::size_t k = i; k < i + kFloats; ++k) out[k] = glm::packHalf1x16(in[k]);
        }
    }
#endif
    for (; i < count; ++i) out[i] = glm::packHalf1x16(in[i]);
}

}  // namespace

std::size_t VertexClip::vertexCount(std::size_t frame) const {
    return packed() ? packedFrames[frame].size() : frames[frame].size();
}

glm::vec3 VertexClip::position(std::size_t frame, std::size_t vertex) const {
    if (!packed()) return frames[frame][vertex];
    const HalfPosition& h = packedFrames[frame][vertex];
    return {glm::unpackHalf1x16(h.x), glm::unpackHalf1x16(h.y), glm::unpackHalf1x16(h.z)};
}

bool VertexClip::bounds(glm::vec3& lo, glm::vec3& hi) const {
    if (packed()) {
        lo = packedMin_;
        hi = packedMax_;
        return packedBounds_;
    }
    bool first = true;
    for (const auto& frame : frames) {
        for (const glm::vec3& p : frame) {
            lo = first ? p : glm::min(lo, p);
            hi = first ? p : glm::max(hi, p);
            first = false;
        }
    }
    return !first;
}

void VertexClip::grow(const std::vector<glm::vec3>& positions) {
    if (positions.empty()) return;
    glm::vec3 lo = positions.front();
    glm::vec3 hi = positions.front();
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    packedMin_ = packedBounds_ ? glm::min(packedMin_, lo) : lo;
    packedMax_ = packedBounds_ ? glm::max(packedMax_, hi) : hi;
    packedBounds_ = true;
}

void VertexClip::addPackedFrame(const std::vector<glm::vec3>& positions,
                                const std::vector<glm::vec3>& frameNormals) {
    packHalves(positions, packedFrames.emplace_back());
    Mesh::packNormals(frameNormals, packedNormals.emplace_back());
    grow(positions);
}

bool VertexClip::hasNormals(std::size_t frame, std::size_t vertices) const {
    if (packed()) {
        return packedNormals.size() == packedFrames.size() && frame < packedNormals.size() &&
               packedNormals[frame].size() == vertices;
    }
    return normals.size() == frames.size() && frame < normals.size() &&
           normals[frame].size() == vertices;
}

void VertexClip::copyNormals(std::size_t frame, std::vector<glm::vec3>& out) const {
    if (!packed()) {
        std::copy(normals[frame].begin(), normals[frame].end(), out.begin());
        return;
    }
    const auto& packedFrame = packedNormals[frame];
    for (std::size_t i = 0; i < packedFrame.size(); ++i) {
        out[i] = Mesh::unpackNormal(packedFrame[i]);
    }
}

}  // namespace velorun
