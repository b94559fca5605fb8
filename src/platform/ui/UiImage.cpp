/*
 * Paints a sprite or plain colour as a whole quad, a cropped bar or a pie. The paint method
 * settles the colour, the rectangle and the aspect fit, then picks one of the three shapes. Bars
 * and pies are worked out in a unit square and mapped to both the rectangle and the sprite's uvs,
 * so a partial fill crops the picture instead of squeezing it. Vertices leave in local units, and
 * UiGeometry takes them to the screen.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiPaintContext.h"

namespace velorun {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kHalfPi = 0.5f * std::numbers::pi_v<float>;
constexpr std::size_t kCorners = 4;
// Centre, start, end and up to four corners between them.
constexpr std::size_t kMaxRadialPoints = 2 + 1 + kCorners;
const glm::vec2 kCentre{0.5f, 0.5f};

float originAngle(UiImage::FillOrigin o) {
    switch (o) {
        case UiImage::FillOrigin::Bottom:
            return -kHalfPi;
        case UiImage::FillOrigin::Right:
            return 0.0f;
        case UiImage::FillOrigin::Top:
            return kHalfPi;
        case UiImage::FillOrigin::Left:
            return 2.0f * kHalfPi;
    }
    return -kHalfPi;
}

// Where a ray from the centre of the unit square at `angle` leaves it.
glm::vec2 squareEdge(float angle) {
    const glm::vec2 dir(std::cos(angle), std::sin(angle));
    // The larger component reaches the edge first. At 45 degrees both are about 0.707, so t is
    // about 0.707 and the point is the corner (1, 1). The larger one is never near zero, so the
    // division holds.
    const float t = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return kCentre + dir * t;
}

// Angle of `a` past `from` in the sweep direction, in [0, 2 pi).
float sweepOffset(float from, float a, bool clockwise) {
    float d = clockwise ? from - a : a - from;
    d = std::fmod(d, kTwoPi);
    // fmod keeps the sign of its input, so a negative remainder is moved up by one turn: -45
    // degrees becomes 315.
    return d < 0.0f ? d + kTwoPi : d;
}

}  // namespace

void UiImage::setFillAmount(float amount) {
    // NaN is tested first because clamp would pass it through, as its comparisons with NaN are
    // false.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::fitAspect(glm::vec2& min, glm::vec2& max) const {
    const glm::vec2 texels = sprite_.pixelSize();
    const glm::vec2 size = max - min;
    // An empty sprite or rectangle has no usable ratio; the rectangle then stays as it was.
    if (texels.x <= 0.0f || texels.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    const float spriteAspect = texels.x / texels.y;
    glm::vec2 fitted = size;
    // The rectangle is wider than the sprite, so height limits the size. A square sprite in a 200
    // x 100 rectangle becomes 100 x 100, with 50 units free on either side.
    if (size.x / size.y > spriteAspect) {
        fitted.x = size.y * spriteAspect;
    } else {
        fitted.y = size.x / spriteAspect;
    }
    const glm::vec2 centre = (min + max) * 0.5f;
    min = centre - fitted * 0.5f;
    max = centre + fitted * 0.5f;
}

void UiImage::paint(UiPaintContext& context, const UiLayout& layout) {
    const glm::vec4 colour = drawColor();
    if (colour.a <= 0.0f) return;
    glm::vec2 min = layout.rectMin;
    glm::vec2 max = layout.rectMax();
    if (preserveAspect_ && sprite_.valid()) fitAspect(min, max);
    const glm::u8vec4 bytes = UiGeometry::toBytes(colour);
    // Simple images ignore the fill amount, and a full Filled image is drawn as an ordinary quad.
    // The bar and pie code therefore gets amounts strictly between 0 and 1.
    const bool partial = type_ == Type::Filled && fillAmount_ < 1.0f;
    if (partial && fillAmount_ <= 0.0f) return;
    if (!partial) {
        UiGeometry::quad(context.list, sprite_.texture.get(), layout, min, max, sprite_.uvMin(),
                         sprite_.uvMax(), bytes);
    } else if (fillMethod_ == FillMethod::Radial360) {
        paintRadial(context, layout, min, max, bytes);
    } else {
        paintBar(context, layout, min, max, bytes);
    }
}

void UiImage::paintBar(UiPaintContext& context, const UiLayout& layout, glm::vec2 min,
                       glm::vec2 max, glm::u8vec4 color) const {
    // The shown part as a fraction of the unit square, then mapped to the rect and the uvs.
    glm::vec2 lo(0.0f);
    glm::vec2 hi(1.0f);
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    // Any origin other than Right or Top for its axis counts as the near side, left or bottom.
    const bool fromFar =
        axis == 0 ? fillOrigin_ == FillOrigin::Right : fillOrigin_ == FillOrigin::Top;
    if (fromFar) {
        // With 0.25 filled from the right, lo.x is 0.75 and hi.x stays 1, so the right quarter
        // shows.
        lo[axis] = 1.0f - fillAmount_;
    } else {
        hi[axis] = fillAmount_;
    }
    const glm::vec2 uvMin = sprite_.uvMin();
    const glm::vec2 uvSize = sprite_.uvMax() - uvMin;
    UiGeometry::quad(context.list, sprite_.texture.get(), layout, glm::mix(min, max, lo),
                     glm::mix(min, max, hi), uvMin + uvSize * lo, uvMin + uvSize * hi, color);
}

void UiImage::paintRadial(UiPaintContext& context, const UiLayout& layout, glm::vec2 min,
                          glm::vec2 max, glm::u8vec4 color) const {
    // Angles run counter-clockwise from the positive x axis, but offsets are measured along the
    // sweep and so are positive in both directions.
    const float start = originAngle(fillOrigin_);
    const float sweep = fillAmount_ * kTwoPi;
    const float direction = fillClockwise_ ? -1.0f : 1.0f;

    // Boundary points of the pie in sweep order: start, the square's corners
    // passed on the way, end. The fan over them stays inside the square.
    std::array<float, kMaxRadialPoints> offsets{};
    std::size_t count = 0;
    offsets[count++] = 0.0f;
    // The corners lie at 45, 135, 225 and 315 degrees. Half a turn clockwise from the bottom meets
    // them at offsets 225, 135, 45 and 315, so 135 and 45 are kept and sorted to give 0, 45, 135,
    // 180.
    for (std::size_t k = 0; k < kCorners; ++k) {
        const float corner = kHalfPi * (0.5f + static_cast<float>(k));
        const float off = sweepOffset(start, corner, fillClockwise_);
        // Strict limits keep a corner from repeating the start or end point, which would add an
        // empty triangle.
        if (off > 0.0f && off < sweep) {
            std::size_t j = count++;
            // Insertion sort that stops at slot 1, so the start offset keeps slot 0.
            for (; j > 1 && offsets[j - 1] > off; --j) offsets[j] = offsets[j - 1];
            offsets[j] = off;
        }
    }
    offsets[count++] = sweep;

    const glm::vec2 uvMin = sprite_.uvMin();
    const glm::vec2 uvSize = sprite_.uvMax() - uvMin;
    // Angles belong to the unit square and stretch with the rectangle, so a 45 degree edge meets
    // the rectangle's corner whatever its proportions.
    auto vertexAt = [&](glm::vec2 unit) {
        return UiDrawList::Vertex{glm::mix(min, max, unit), uvMin + uvSize * unit, color};
    };
    std::array<UiDrawList::Vertex, kMaxRadialPoints + 1> vertices{};
    std::array<std::uint32_t, 3 * kMaxRadialPoints> indices{};
    vertices[0] = vertexAt(kCentre);
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i + 1] = vertexAt(squareEdge(start + direction * offsets[i]));
    }
    std::size_t indexCount = 0;
    // Each neighbouring pair of boundary points forms a triangle with the centre, vertex 0. A
    // clockwise sweep gives clockwise triangles here, which UiGeometry::triangles turns round.
    for (std::size_t i = 1; i < count; ++i) {
        indices[indexCount++] = 0;
        indices[indexCount++] = static_cast<std::uint32_t>(i);
        indices[indexCount++] = static_cast<std::uint32_t>(i + 1);
    }
    UiGeometry::triangles(context.list, sprite_.texture.get(), layout, vertices.data(), count + 1,
                          indices.data(), indexCount);
}

}  // namespace velorun
