#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiAlignment.h"

namespace velorun {

// Places the glyphs of a UTF-8 text in a box, all in pixels with y growing
// downwards from the box's top-left corner: hard line breaks at '\n', word
// wrap at spaces and between Chinese characters, alignment at one of nine
// anchors. Its buffers are reused from one text to the next.
class TextLayout {
  public:
    struct Settings {
        int pixelSize = 14;
        FontAtlas::Style style = FontAtlas::Style::Regular;
        UiAlignment alignment = UiAlignment::UpperLeft;
        glm::vec2 box{0.0f};  // width and height
        bool wrap = true;
        float lineSpacing = 1.0f;
    };
    struct PlacedGlyph {
        const FontAtlas::Glyph* glyph;
        glm::vec2 pen;  // x from the box's left edge, baseline y from its top
    };

    // False without fonts (nothing placed). Without rasterise only the
    // metrics are looked up (for trying sizes).
    bool run(std::string_view text, const Settings& settings, FontAtlas& fonts, bool rasterise);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    std::size_t lineCount() const { return lines_.size(); }
    // Widest line and the height from the first line's top to the last one's bottom.
    glm::vec2 extent() const { return extent_; }

  private:
    struct Line {
        std::size_t first;
        std::size_t end;
        float width;
    };
    struct Pending {
        float x;
        float advance;
        char32_t codePoint;
    };

    void endLine(std::size_t end);
    void wrapBefore(std::size_t breakAt);
    void align(const Settings& settings, const FontAtlas::LineMetrics& metrics);

    std::vector<PlacedGlyph> glyphs_;
    std::vector<Pending> pending_;  // per glyph, for line breaking
    std::vector<Line> lines_;
    std::size_t lineStart_ = 0;
    float penX_ = 0.0f;
    glm::vec2 extent_{0.0f};
};

}  // namespace velorun
