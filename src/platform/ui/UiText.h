#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiAlignment.h"
#include "platform/ui/UiGraphic.h"

namespace velorun {

// A UTF-8 label (Latin and Chinese) laid out in the rectangle. The font size
// is in reference units; glyphs are rasterised at the size they take on
// screen. With best fit the largest size between the bounds that fits the
// rectangle is used. The glyph placement is kept until the text, the size or
// the rectangle changes.
class UiText : public ComponentOf<UiText, UiGraphic> {
  public:
    using Style = FontAtlas::Style;

    static constexpr int kDefaultFontSize = 28;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    Style fontStyle() const { return style_; }
    void setFontStyle(Style style);
    UiAlignment alignment() const { return alignment_; }
    void setAlignment(UiAlignment a);
    // Wrap at the rectangle's width (else lines run past it).
    bool wrap() const { return wrap_; }
    void setWrap(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on, int minSize = 10, int maxSize = 40);
    int bestFitMinSize() const { return bestFitMin_; }
    int bestFitMaxSize() const { return bestFitMax_; }

    // A ring of this colour round every glyph, `width` reference units wide, so the text
    // reads on any background (a clear colour draws none).
    void setOutline(const glm::vec4& colour, float width);
    const glm::vec4& outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }

    // Size used by the last layout (the fitted one with best fit).
    int shownFontSize() const { return shownSize_; }

    void paint(UiPaintContext& context, const UiLayout& layout) override;

  private:
    struct GlyphQuad {
        int page;
        glm::vec2 min;  // local units
        glm::vec2 max;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
    };
    struct CacheKey {
        int pixelSize = 0;
        glm::vec2 boxPixels{-1.0f};
        float canvasScale = 0.0f;
        std::uint64_t atlasGeneration = 0;
        const FontAtlas* atlas = nullptr;
        friend bool operator==(const CacheKey&, const CacheKey&) = default;
    };

    void relayout(UiPaintContext& context, const UiLayout& layout, const CacheKey& key);
    void paintOutline(UiPaintContext& context, const UiLayout& layout, float alpha) const;
    // Largest size in the best-fit bounds whose layout fits the box.
    int fitSize(UiPaintContext& context, float canvasScale, glm::vec2 boxPixels) const;
    void settingsFor(int size, float canvasScale, glm::vec2 boxPixels,
                     TextLayout::Settings& out) const;

    std::string text_;
    int fontSize_ = kDefaultFontSize;
    Style style_ = Style::Regular;
    UiAlignment alignment_ = UiAlignment::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    glm::vec4 outlineColor_{0.0f};
    float outlineWidth_ = 0.0f;

    bool dirty_ = true;
    CacheKey cacheKey_;
    std::vector<GlyphQuad> quads_;
    glm::vec2 cachedRectMin_{0.0f};
    int shownSize_ = 0;
};

}  // namespace velorun
