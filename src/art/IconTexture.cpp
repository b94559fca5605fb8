/*
 * Draws small square pictures by asking, for sample points of a unit square, whether each lies in
 * a shape, and turning the share of hits into alpha. The shape functions build point tests with
 * bounding boxes, and both() and either() join them into figures. The figures go in back-to-front
 * lists of coloured layers, which IconCanvas composites in floats and finally rounds into a
 * texture. make() and stageType() draw afresh at every call; get(), prepare() and
 * registerStageTypes() hand ArtAssets a resource name and a callback that draws.
 */
#include "art/IconTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "art/ArtAssets.h"

namespace velorun {

namespace {

// Samples per pixel side: 4 x 4 gives 16 coverage levels on every edge.
constexpr int kSamples = 4;
constexpr float kPi = 3.14159265f;
// Far beyond the unit square: a side a shape does not limit.
constexpr float kUnbounded = 1.0e6f;
// Under a tenth of a sample's spacing (1/256), and far above float rounding near 1.
constexpr float kBoxMargin = 1.0e-4f;
// How many pixels round a pixel must agree with its centre before it is taken as wholly in or
// out: one missed the sharp star points.
constexpr int kReach = 2;
// In units of the square with y up: on 64 pixels this is about 1.2 pixels right and 1.8 down.
constexpr glm::vec2 kShadowOffset{0.018f, -0.028f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLight{0.82f, 0.82f, 0.82f, 1.0f};
constexpr glm::vec4 kMid{0.68f, 0.68f, 0.68f, 1.0f};
constexpr glm::vec4 kDeep{0.22f, 0.22f, 0.24f, 1.0f};
constexpr glm::vec4 kSlash{0.92f, 0.26f, 0.22f, 1.0f};
// Indexed by stage type, in the same order as the cases of stageFigure(). A list shorter than
// kStageTypes would still compile, so extend both together.
constexpr std::array<glm::vec4, IconTexture::kStageTypes> kStageColours = {
    glm::vec4{0.3f, 0.72f, 0.36f, 1.0f}, glm::vec4{0.93f, 0.62f, 0.16f, 1.0f},
    glm::vec4{0.86f, 0.28f, 0.24f, 1.0f}, glm::vec4{0.3f, 0.55f, 0.95f, 1.0f}};

// A point of the unit square (y up) is in the shape or not. The box holds every point that
// is in, so painting skips the pixels outside it.
struct Shape {
    std::function<bool(glm::vec2)> test;
    // Left at these defaults the box limits nothing, and painting visits the whole canvas. A box
    // that is too small cuts the figure off, while one too large only costs extra tests.
    glm::vec2 lo{-kUnbounded};
    glm::vec2 hi{kUnbounded};

    bool operator()(glm::vec2 p) const { return test(p); }
};

// A box a little wider than the shape, so rounding at its edges cannot leave it.
Shape bounded(std::function<bool(glm::vec2)> test, glm::vec2 lo, glm::vec2 hi) {
    return {std::move(test), lo - kBoxMargin, hi + kBoxMargin};
}

Shape circle(glm::vec2 c, float r) {
    return bounded([c, r](glm::vec2 p) { return glm::dot(p - c, p - c) <= r * r; }, c - r, c + r);
}
Shape ring(glm::vec2 c, float outer, float inner) {
    // The box needs the outer radius only, since the hole lies within it. Points exactly on either
    // radius count as in.
    return bounded(
        [c, outer, inner](glm::vec2 p) {
            const float d = glm::length(p - c);
            return d <= outer && d >= inner;
        },
        c - outer, c + outer);
}
Shape ellipse(glm::vec2 c, glm::vec2 radii, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    // The longer radius reaches in both directions, so the box holds the ellipse at any angle. It
    // is loose for a thin ellipse, which costs time but changes no pixel.
    const float reach = std::max(radii.x, radii.y);
    return bounded(
        [=](glm::vec2 p) {
            const glm::vec2 d = p - c;
            // Turns the offset back by the angle into the ellipse's own axes and divides by the
            // radii, which makes the ellipse a unit circle. Neither radius may be zero.
            const glm::vec2 q{(d.x * cs + d.y * sn) / radii.x, (-d.x * sn + d.y * cs) / radii.y};
            return glm::dot(q, q) <= 1.0f;
        },
        c - reach, c + reach);
}
Shape roundRect(glm::vec2 lo, glm::vec2 hi, float radius) {
    return bounded(
        [=](glm::vec2 p) {
            // The nearest point of the rectangle shrunk by the radius; a point is in when it lies
            // within the radius of it. With corners 0 and 1 and radius 0.1, the point (0.02, 0.02)
            // has (0.1, 0.1) as nearest, and 0.0128 exceeds 0.01, so the corner is cut. The radius
            // may be at most half the shorter side, where the ends become half circles.
            const glm::vec2 inner = glm::clamp(p, lo + radius, hi - radius);
            return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y &&
                   glm::dot(p - inner, p - inner) <= radius * radius;
        },
        lo, hi);
}
Shape rect(glm::vec2 lo, glm::vec2 hi) {
    return roundRect(lo, hi, 0.0f);
}
// A stroke of rounded ends from a to b.
Shape capsule(glm::vec2 a, glm::vec2 b, float halfWidth) {
    return bounded(
        [=](glm::vec2 p) {
            const glm::vec2 ab = b - a;
            // How far along the stroke the nearest point lies, 0 at a and 1 at b. Clamping it
            // makes the ends round, as points past an end are measured from that end. The two ends
            // must differ, because their squared distance is the divisor.
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            const glm::vec2 d = p - (a + ab * t);
            return glm::dot(d, d) <= halfWidth * halfWidth;
        },
        glm::min(a, b) - halfWidth, glm::max(a, b) + halfWidth);
}
// Even-odd rule, so a polygon may be concave.
Shape polygon(std::vector<glm::vec2> points) {
    // Starts inside out so that the first point sets both corners. The box must be complete before
    // the lambda below is made, since its capture moves the points away.
    glm::vec2 lo{kUnbounded}, hi{-kUnbounded};
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return bounded(
        [pts = std::move(points)](glm::vec2 p) {
            bool inside = false;
            // j trails i by one and starts at the last point, so the edge that closes the outline
            // is tested too.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const glm::vec2 a = pts[i], b = pts[j];
                // Counts the edges crossed by a ray going right from p. Comparing with > at both
                // ends gives a corner shared by two edges to just one of them when the outline
                // passes through it, and skips level edges, which keeps the divisor from being
                // zero.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            return inside;
        },
        lo, hi);
}
Shape both(Shape a, Shape b) {
    // A point in both shapes is in both boxes, so the overlap is enough: a disc of radius 0.23 at
    // height 0.6 cut by below(0.6) has its box from 0.37 to 0.6. The corners are read before the
    // shapes are moved into the lambda.
    const glm::vec2 lo = glm::max(a.lo, b.lo), hi = glm::min(a.hi, b.hi);
    return {[a = std::move(a), b = std::move(b)](glm::vec2 p) { return a(p) && b(p); }, lo, hi};
}
Shape either(Shape a, Shape b) {
    // The joint box also spans any gap between the two shapes; pixels there are tested and found
    // empty.
    const glm::vec2 lo = glm::min(a.lo, b.lo), hi = glm::max(a.hi, b.hi);
    return {[a = std::move(a), b = std::move(b)](glm::vec2 p) { return a(p) || b(p); }, lo, hi};
}
Shape above(float y) {
    // The limit is the very number the test compares with, so it needs no rounding margin. The
    // other three sides stay open, and both() takes them from the shape being cut.
    return {[y](glm::vec2 p) { return p.y >= y; }, {-kUnbounded, y}, glm::vec2(kUnbounded)};
}
Shape below(float y) {
    return {[y](glm::vec2 p) { return p.y <= y; }, glm::vec2(-kUnbounded), {kUnbounded, y}};
}
std::vector<glm::vec2> starPoints(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> pts;
    for (int k = 0; k < 10; ++k) {
        // Starts straight up and goes round in steps of 36 degrees, with even points as tips and
        // odd ones as notches. So k = 0 lies at c.y + outer, and k = 1 is the notch to its left.
        const float a = kPi / 2.0f + static_cast<float>(k) * kPi / 5.0f;
        const float r = k % 2 == 0 ? outer : inner;
        pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return pts;
}

// One flat-coloured figure. In a list, later layers cover earlier ones.
struct Layer {
    Shape shape;
    glm::vec4 colour;
};

// Straight-alpha RGBA in floats, composited layer over layer.
class IconCanvas {
  public:
    // blend() weighs the old colour by its alpha, so the starting white remains only in pixels
    // that no shape touches.
    IconCanvas(int size, bool everyPixel)
        : size_(size),
          everyPixel_(everyPixel),
          pixels_(static_cast<std::size_t>(size * size), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)) {}

    // Pixels wholly outside the shape's box have no sample in it, and a pixel whose centre
    // agrees with the centres of the pixels within kReach is wholly in or out (tested for every
    // icon), so only the others take the 16 samples. `everyPixel` samples all of them:
    // the slow way the tests compare with.
    void paint(const Shape& shape, glm::vec4 colour, glm::vec2 offset = glm::vec2(0.0f)) {
        // The box moves by the offset, while the sample points are moved back by it before the
        // test. The two must agree, or a shifted shape would be clipped.
        const PixelRange xs = range(shape.lo.x + offset.x, shape.hi.x + offset.x);
        const PixelRange ys = range(shape.lo.y + offset.y, shape.hi.y + offset.y);
        const CentreGrid centres = everyPixel_ ? CentreGrid{} : centreGrid(shape, offset, xs, ys);
        for (int y = ys.first; y < ys.end; ++y) {
            for (int x = xs.first; x < xs.end; ++x) {
                // The grid is empty when every pixel is sampled, so hitsNear() may only be called
                // in the other mode.
                const int hits = everyPixel_ ? sampleHits(shape, offset, x, y)
                                             : hitsNear(centres, shape, offset, x, y);
                if (hits > 0) {
                    blend(pixels_[static_cast<std::size_t>(y * size_ + x)], colour,
                          static_cast<float>(hits) / (kSamples * kSamples));
                }
            }
        }
    }

    // The layers over a soft shadow of their outline.
    void paintWithShadow(const std::vector<Layer>& layers) {
        // The shadows are finished before the first colour goes down, so no layer casts a shadow
        // on another. Where two shadows fully overlap they deepen: 0.45 over 0.45 gives an alpha
        // of 0.6975.
        for (const Layer& l : layers) paint(l.shape, kShadow, kShadowOffset);
        for (const Layer& l : layers) paint(l.shape, l.colour);
    }

    std::shared_ptr<Texture> toTexture(std::string_view name) const {
        auto t = std::make_shared<Texture>(size_, size_);
        t->setName(std::string(name));
        t->setWrap(Texture::Wrap::Clamp);
        auto& out = t->mutablePixels();
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            // The conversion cuts off the fraction, so adding a half rounds to nearest: 0.45
            // becomes 115.25 and is stored as 115. Clamping first keeps 1.0 at 255. Rows keep the
            // canvas order, bottom row first.
            out[i] = glm::u8vec4(glm::clamp(pixels_[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        return t;
    }

  private:
    // Half-open: end is one past the last pixel, and first == end is an empty range.
    struct PixelRange {
        int first;
        int end;
    };

    // Whether each pixel centre of the range, and of kReach pixels round it, is in the shape.
    struct CentreGrid {
        // x0 and y0 are canvas coordinates and can be negative, as the border reaches past the
        // canvas edge. at() takes canvas coordinates too and does no bounds check.
        int x0 = 0, y0 = 0, width = 0;
        std::vector<unsigned char> inside;

        bool at(int x, int y) const {
            return inside[static_cast<std::size_t>((y - y0) * width + (x - x0))] != 0;
        }
    };

    CentreGrid centreGrid(const Shape& shape, glm::vec2 offset, PixelRange xs,
                          PixelRange ys) const {
        // Pixels 10 up to 20 give x0 = 8 and a width of 14. Shapes can be tested outside the
        // canvas, so pixels at its edge have a full set of neighbours as well.
        CentreGrid g{xs.first - kReach, ys.first - kReach, xs.end - xs.first + 2 * kReach, {}};
        const int height = ys.end - ys.first + 2 * kReach;
        g.inside.resize(static_cast<std::size_t>(std::max(g.width * height, 0)));
        const float n = static_cast<float>(size_);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const glm::vec2 p{(static_cast<float>(g.x0 + x) + 0.5f) / n,
                                  (static_cast<float>(g.y0 + y) + 0.5f) / n};
                g.inside[static_cast<std::size_t>(y * g.width + x)] = shape(p - offset) ? 1 : 0;
            }
        }
        return g;
    }

    int hitsNear(const CentreGrid& g, const Shape& shape, glm::vec2 offset, int x, int y) const {
        const bool centre = g.at(x, y);
        for (int dy = -kReach; dy <= kReach; ++dy) {
            for (int dx = -kReach; dx <= kReach; ++dx) {
                // A single disagreement in the 5 x 5 block means an edge may pass through this
                // pixel, so it is sampled in full. Otherwise the answer is 16 or 0 without another
                // shape test.
                if (g.at(x + dx, y + dy) != centre) return sampleHits(shape, offset, x, y);
            }
        }
        return centre ? kSamples * kSamples : 0;
    }

    int sampleHits(const Shape& shape, glm::vec2 offset, int x, int y) const {
        const float step = 1.0f / static_cast<float>(size_ * kSamples);
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
            for (int sx = 0; sx < kSamples; ++sx) {
                // Samples sit at the middle of their sub-cells: on 64 pixels, the first sample of
                // pixel 10 is at 40.5 / 256.
                const glm::vec2 p{(static_cast<float>(x * kSamples + sx) + 0.5f) * step,
                                  (static_cast<float>(y * kSamples + sy) + 0.5f) * step};
                if (shape(p - offset)) ++hits;
            }
        }
        return hits;
    }

    // The pixels that may hold a sample in [lo, hi], with a pixel to spare on each side.
    PixelRange range(float lo, float hi) const {
        if (everyPixel_) return {0, size_};
        const float n = static_cast<float>(size_);
        // With 64 pixels, 0.25 to 0.75 gives first = 15 and end = 49. Shapes that do not meet can
        // have a box with lo above hi; the std::max below then keeps the range from having a
        // negative length, which the loops and the grid size rely on.
        const float first = std::clamp(std::floor(lo * n) - 1.0f, 0.0f, n);
        const float end = std::clamp(std::ceil(hi * n) + 1.0f, 0.0f, n);
        return {static_cast<int>(first), std::max(static_cast<int>(end), static_cast<int>(first))};
    }

    // Puts src over dst with straight alpha. White at half coverage over a shadow of alpha 0.45
    // gives outA = 0.5 + 0.225 = 0.725 and a grey of 0.5 / 0.725, about 0.69. The early return
    // avoids dividing by zero when both are transparent.
    static void blend(glm::vec4& dst, glm::vec4 src, float coverage) {
        const float a = src.a * coverage;
        const float outA = a + dst.a * (1.0f - a);
        if (outA <= 0.0f) return;
        const glm::vec3 rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
        dst = glm::vec4(rgb, outA);
    }

    int size_;
    bool everyPixel_;
    std::vector<glm::vec4> pixels_;
};

std::vector<Layer> starLayers() {
    // The lower tips reach less far down than the top tip reaches up, so a centre below the middle
    // balances the star: it spans about 0.09 to 0.94.
    const glm::vec2 c{0.5f, 0.47f};
    return {{polygon(starPoints(c, 0.47f, 0.2f)), kLight},
            {polygon(starPoints(c, 0.33f, 0.14f)), kWhite}};
}

std::vector<Layer> cupLayers() {
    // The half disc is as wide as the rectangle above it, 0.5 plus or minus 0.23, so the sides run
    // on without a step. The handle rings are centred on those sides and painted first, which lets
    // the bowl hide their inner halves.
    const Shape bowl =
        either(rect({0.27f, 0.6f}, {0.73f, 0.88f}), both(circle({0.5f, 0.6f}, 0.23f), below(0.6f)));
    const Shape handles =
        either(ring({0.27f, 0.7f}, 0.14f, 0.08f), ring({0.73f, 0.7f}, 0.14f, 0.08f));
    return {{handles, kLight},
            {bowl, kWhite},
            {rect({0.45f, 0.26f}, {0.55f, 0.4f}), kLight},
            {roundRect({0.36f, 0.19f}, {0.64f, 0.28f}, 0.02f), kWhite},
            {roundRect({0.28f, 0.08f}, {0.72f, 0.2f}, 0.03f), kWhite},
            {capsule({0.36f, 0.82f}, {0.36f, 0.64f}, 0.03f), kLight}};
}

std::vector<Layer> coinLayers() {
    const glm::vec2 c{0.5f, 0.5f};
    return {{circle(c, 0.46f), kMid},
            {circle(c, 0.37f), kWhite},
            {ring(c, 0.37f, 0.33f), kLight},
            {polygon(starPoints(c, 0.2f, 0.085f)), kLight}};
}

std::vector<Layer> padlockLayers() {
    // The half ring's band runs from 0.15 to 0.25 off centre, which matches the legs' x ranges, so
    // they join at 0.6. The legs go on down to 0.45, behind the body whose top is at 0.55.
    const Shape arch = both(ring({0.5f, 0.6f}, 0.25f, 0.15f), above(0.6f));
    const Shape legs =
        either(rect({0.25f, 0.45f}, {0.35f, 0.6f}), rect({0.65f, 0.45f}, {0.75f, 0.6f}));
    const Shape keyhole =
        either(circle({0.5f, 0.38f}, 0.07f),
               polygon({{0.46f, 0.36f}, {0.54f, 0.36f}, {0.57f, 0.2f}, {0.43f, 0.2f}}));
    return {{either(arch, legs), kLight},
            {roundRect({0.16f, 0.08f}, {0.84f, 0.55f}, 0.07f), kWhite},
            {keyhole, kDeep}};
}

std::vector<Layer> playLayers() {
    return {{polygon({{0.28f, 0.16f}, {0.28f, 0.84f}, {0.86f, 0.5f}}), kWhite}};
}

std::vector<Layer> noteLayers(glm::vec4 colour) {
    const Shape head = ellipse({0.36f, 0.26f}, {0.16f, 0.115f}, 0.35f);
    const Shape stem = rect({0.455f, 0.27f}, {0.52f, 0.86f});
    const Shape flag =
        polygon({{0.48f, 0.86f}, {0.56f, 0.86f}, {0.8f, 0.66f}, {0.76f, 0.52f}, {0.52f, 0.7f}});
    // One joined shape rather than three layers, so the shadow does not darken where head, stem
    // and flag overlap.
    return {{either(head, either(stem, flag)), colour}};
}

std::vector<Layer> iconLayers(IconTexture::Icon icon) {
    using I = IconTexture::Icon;
    switch (icon) {
        case I::Star:
            return starLayers();
        case I::Cup:
            return cupLayers();
        case I::Coin:
            return coinLayers();
        case I::Padlock:
            return padlockLayers();
        case I::Play:
            return playLayers();
        case I::Note:
            return noteLayers(kWhite);
        case I::Ring:
            return {{ring({0.5f, 0.5f}, 0.47f, 0.38f), kWhite}};
        case I::NoteOff: {
            auto layers = noteLayers(kMid);
            // Added last so that it lies over the grey note; being a layer, it casts a shadow too.
            layers.push_back({capsule({0.18f, 0.18f}, {0.82f, 0.82f}, 0.055f), kSlash});
            return layers;
        }
    }
    // Reached only by a value outside the enum, which then gives a fully transparent image.
    return {};
}

// The white figure on a badge of each stage type.
Shape stageFigure(int type) {
    switch (type) {
        case 1:
            return both(either(circle({0.36f, 0.3f}, 0.24f), circle({0.68f, 0.26f}, 0.19f)),
                        above(0.28f));
        case 2:
            // Two polygons joined, because one outline crossing itself would be hollow where the
            // peaks overlap under the even-odd rule.
            return either(polygon({{0.14f, 0.28f}, {0.44f, 0.78f}, {0.72f, 0.28f}}),
                          polygon({{0.46f, 0.28f}, {0.67f, 0.62f}, {0.88f, 0.28f}}));
        case 3:
            return either(
                either(ring({0.5f, 0.46f}, 0.29f, 0.21f), rect({0.45f, 0.74f}, {0.55f, 0.86f})),
                capsule({0.5f, 0.46f}, {0.6f, 0.6f}, 0.04f));
        default:
            return roundRect({0.14f, 0.42f}, {0.86f, 0.56f}, 0.07f);
    }
}

}  // namespace

// Also the resource key in get() and prepare(), so two icons must not share a name. The views
// point at string literals and stay valid.
std::string_view IconTexture::name(Icon icon) {
    switch (icon) {
        case Icon::Star:
            return "Icon-Star";
        case Icon::Cup:
            return "Icon-Cup";
        case Icon::Coin:
            return "Icon-Coin";
        case Icon::Padlock:
            return "Icon-Padlock";
        case Icon::Play:
            return "Icon-Play";
        case Icon::Note:
            return "Icon-Note";
        case Icon::NoteOff:
            return "Icon-NoteOff";
        case Icon::Ring:
            return "Icon-Ring";
    }
    return "Icon";
}

std::shared_ptr<Texture> IconTexture::make(Icon icon, Sampling sampling) {
    IconCanvas canvas(kSize, sampling == Sampling::EveryPixel);
    canvas.paintWithShadow(iconLayers(icon));
    return canvas.toTexture(name(icon));
}

std::shared_ptr<Texture> IconTexture::stageType(int type, Sampling sampling) {
    // Colour, figure and name all use the clamped number, so -1 draws badge 0 and 9 draws badge 3.
    const int t = std::clamp(type, 0, kStageTypes - 1);
    const glm::vec4 colour = kStageColours[static_cast<std::size_t>(t)];
    IconCanvas canvas(kSize, sampling == Sampling::EveryPixel);
    // The darker disc shows as a rim of 0.05, about 3 pixels. The alpha factor of 1 keeps it
    // opaque.
    canvas.paint(circle({0.5f, 0.5f}, 0.48f), colour * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    canvas.paint(circle({0.5f, 0.5f}, 0.43f), colour);
    canvas.paint(stageFigure(t), kWhite);
    return canvas.toTexture("Stage-" + std::to_string(t));
}

std::shared_ptr<Texture> IconTexture::get(Resources& resources, Icon icon) {
    return ArtAssets::texture(resources, std::string(name(icon)), [icon] { return make(icon); });
}

void IconTexture::prepare(Resources& resources, const std::vector<Icon>& icons) {
    std::vector<std::string> names;
    for (Icon icon : icons) names.emplace_back(name(icon));
    // The index ties each name to its icon, so both lists must keep the same order. The callback
    // refers to the caller's vector and must not be used after that is gone. Each make() works on
    // a canvas of its own, so the calls share no changing state.
    ArtAssets::textures(resources, names, [&icons](std::size_t i) { return make(icons[i]); });
}

void IconTexture::registerStageTypes(Resources& resources) {
    for (int t = 0; t < kStageTypes; ++t) {
        // The key is the bare number, whereas the texture is given the name "Stage-0" and so on by
        // stageType().
        ArtAssets::texture(resources, std::to_string(t), [t] { return stageType(t); });
    }
}

}  // namespace velorun
