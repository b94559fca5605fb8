/*
 * Turns a string into glyph quads in the rectangle's local units and draws them from a cache.
 * Setters that affect placement mark dirty_, and paint lays out again when that is set or when the
 * scale, box, atlas or rectangle corner differs from the last layout. TextLayout works in screen
 * pixels, so relayout divides by the canvas scale on the way back. The outline reuses the same
 * quads, shifted.
 */
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiPaintContext.h"

namespace velorun {

namespace {
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 500;
constexpr float kMinLineSpacing = 0.1f;
constexpr float kMaxLineSpacing = 10.0f;

// Size 28 at canvas scale 1.5 gives 42 pixels, then held to the atlas limits.
int pixelSizeFor(int size, float canvasScale) {
    const float px = std::round(static_cast<float>(size) * canvasScale);
    return std::clamp(static_cast<int>(px), FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize);
}
}  // namespace

void UiText::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void UiText::setFontSize(int size) {
    size = std::clamp(size, kMinFontSize, kMaxFontSize);
    // The old flag is kept in the test, so setting an equal value does not cancel an earlier
    // change still waiting for layout.
    dirty_ = dirty_ || size != fontSize_;
    fontSize_ = size;
}

void UiText::setFontStyle(Style style) {
    dirty_ = dirty_ || style != style_;
    style_ = style;
}

void UiText::setAlignment(UiAlignment a) {
    dirty_ = dirty_ || a != alignment_;
    alignment_ = a;
}

void UiText::setWrap(bool on) {
    dirty_ = dirty_ || on != wrap_;
    wrap_ = on;
}

void UiText::setLineSpacing(float spacing) {
    // std::clamp would let NaN through.
    if (!std::isfinite(spacing)) spacing = 1.0f;
    spacing = std::clamp(spacing, kMinLineSpacing, kMaxLineSpacing);
    dirty_ = dirty_ || spacing != lineSpacing_;
    lineSpacing_ = spacing;
}

void UiText::setBestFit(bool on, int minSize, int maxSize) {
    minSize = std::clamp(minSize, kMinFontSize, kMaxFontSize);
    // Clamping from minSize up keeps the bounds in order: (30, 20) becomes 30..30.
    maxSize = std::clamp(maxSize, minSize, kMaxFontSize);
    dirty_ = dirty_ || on != bestFit_ || minSize != bestFitMin_ || maxSize != bestFitMax_;
    bestFit_ = on;
    bestFitMin_ = minSize;
    bestFitMax_ = maxSize;
}

void UiText::settingsFor(int size, float canvasScale, glm::vec2 boxPixels,
                         TextLayout::Settings& out) const {
    out.pixelSize = pixelSizeFor(size, canvasScale);
    out.style = style_;
    out.alignment = alignment_;
    out.box = boxPixels;
    out.wrap = wrap_;
    out.lineSpacing = lineSpacing_;
}

// Binary search over whole sizes, relying on a size above one that fails failing too. Each trial
// lays out the full text in the shared textLayout and overwrites its last result.
int UiText::fitSize(UiPaintContext& context, float canvasScale, glm::vec2 boxPixels) const {
    TextLayout::Settings settings;
    int low = bestFitMin_;  // answer when nothing fits
    int high = bestFitMax_;
    while (low < high) {
        // Rounds up so that low moves when mid fits: with 10 and 11 left it tries 11, where
        // rounding down would try 10 forever.
        const int mid = (low + high + 1) / 2;
        settingsFor(mid, canvasScale, boxPixels, settings);
        context.textLayout.run(text_, settings, context.fonts, false);
        const glm::vec2 extent = context.textLayout.extent();
        // With wrapping on, height alone decides.
        const bool fits = extent.y <= boxPixels.y && (wrap_ || extent.x <= boxPixels.x);
        if (fits) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

void UiText::relayout(UiPaintContext& context, const UiLayout& layout, const CacheKey& key) {
    const float s = key.canvasScale;
    shownSize_ = bestFit_ ? fitSize(context, s, key.boxPixels) : fontSize_;
    TextLayout::Settings settings;
    settingsFor(shownSize_, s, key.boxPixels, settings);
    // Needed after fitSize as well, because the last size tried may not be the one chosen.
    context.textLayout.run(text_, settings, context.fonts, true);

    // Pixels below the box's top-left corner to local units above the rect's bottom.
    const glm::vec2 topLeft(layout.rectMin.x, layout.rectMax().y);
    quads_.clear();
    for (const TextLayout::PlacedGlyph& placed : context.textLayout.glyphs()) {
        const FontAtlas::Glyph& g = *placed.glyph;
        // Such glyphs have nothing to draw.
        if (g.page < 0 || g.width <= 0 || g.height <= 0) continue;
        const float x0 = placed.pen.x + static_cast<float>(g.left);
        // Pixel y grows downwards and local y upwards, hence the subtractions. With the
        // rectangle's top at 50 and scale 2, a glyph from pixel 10 to 30 spans 45 down to 35.
        const float yTop = placed.pen.y - static_cast<float>(g.top);
        const float x1 = x0 + static_cast<float>(g.width);
        const float yBottom = yTop + static_cast<float>(g.height);
        quads_.push_back({g.page,
                          {topLeft.x + x0 / s, topLeft.y - yBottom / s},
                          {topLeft.x + x1 / s, topLeft.y - yTop / s},
                          g.uvMin,
                          g.uvMax});
    }
    // The key holds the atlas generation read before layout, so if layout itself advances it, the
    // next paint lays out again.
    cacheKey_ = key;
    cachedRectMin_ = layout.rectMin;
    dirty_ = false;
}

void UiText::paint(UiPaintContext& context, const UiLayout& layout) {
    if (text_.empty() || !context.fonts.available()) return;
    const glm::vec4 colour = drawColor();
    CacheKey key;
    key.canvasScale = layout.canvasScale;
    key.boxPixels = layout.rectSize * layout.canvasScale;
    key.pixelSize = pixelSizeFor(fontSize_, layout.canvasScale);
    key.atlasGeneration = context.fonts.generation();
    key.atlas = &context.fonts;
    // The corner is compared too because the quads' coordinates start from it.
    if (dirty_ || !(key == cacheKey_) || layout.rectMin != cachedRectMin_) {
        relayout(context, layout, key);
    }
    // Comes after the layout, so shownFontSize stays current for invisible text.
    if (colour.a <= 0.0f) return;
    // Goes into the list before the glyphs, so they land on top.
    paintOutline(context, layout, colour.a);
    const glm::u8vec4 bytes = UiGeometry::toBytes(colour);
    for (const GlyphQuad& q : quads_) {
        UiGeometry::quad(context.list, context.fonts.page(q.page), layout, q.min, q.max, q.uvMin,
                         q.uvMax, bytes);
    }
}

}  // namespace velorun

namespace velorun {

void UiText::setOutline(const glm::vec4& colour, float width) {
    // No dirty_ here: the outline is built from the cached quads at each paint.
    outlineColor_ = colour;
    outlineWidth_ = std::max(width, 0.0f);
}

// Eight copies of the glyphs pushed out round the text, faded with it.
void UiText::paintOutline(UiPaintContext& context, const UiLayout& layout, float alpha) const {
    if (outlineColor_.a <= 0.0f || outlineWidth_ <= 0.0f) return;
    static constexpr glm::vec2 kDirections[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                                {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const glm::u8vec4 bytes =
        UiGeometry::toBytes(glm::vec4(glm::vec3(outlineColor_), outlineColor_.a * alpha));
    for (glm::vec2 d : kDirections) {
        // Normalizing keeps diagonal copies at the same distance: width 2 moves them by about 1.41
        // on each axis, not 2.
        const glm::vec2 offset = glm::normalize(d) * outlineWidth_;
        for (const GlyphQuad& q : quads_) {
            UiGeometry::quad(context.list, context.fonts.page(q.page), layout, q.min + offset,
                             q.max + offset, q.uvMin, q.uvMax, bytes);
        }
    }
}

}  // namespace velorun
