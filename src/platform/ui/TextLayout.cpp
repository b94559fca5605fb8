/*
 * Breaks a text into lines and gives each glyph a pen position inside a box. run() decodes the
 * text once, appending to pending_ and glyphs_ in step, so one index names the same glyph in both.
 * While it goes, x counts from the start of the current line, and endLine() and wrapBefore() close
 * lines as index ranges. Only when the line count and widths are known can align() turn these into
 * final pens.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8.h"

namespace velorun {

namespace {

constexpr std::size_t kNoBreak = static_cast<std::size_t>(-1);

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Ideographs, kana, hangul and full-width forms: a line may break on either side.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation stays at the end of the line it follows.
bool noBreakBefore(char32_t c) {
    switch (c) {
        case 0x3001:  // 、
        case 0x3002:  // 。
        case 0xFF0C:  // ，
        case 0xFF0E:  // ．
        case 0xFF01:  // ！
        case 0xFF1F:  // ？
        case 0xFF1A:  // ：
        case 0xFF1B:  // ；
        case 0xFF09:  // ）
        case 0x300B:  // 》
        case 0x300D:  // 」
        case U'.':
        case U',':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
            return true;
        default:
            return false;
    }
}

}  // namespace

// Closes the line [lineStart_, end) and starts the next one at end. A line that is empty or all
// spaces gets width 0 but still counts as a line.
void TextLayout::endLine(std::size_t end) {
    // Trailing spaces do not count toward the line's width.
    std::size_t last = end;
    while (last > lineStart_ && isSpace(pending_[last - 1].codePoint)) --last;
    const float width =
        last > lineStart_ ? pending_[last - 1].x + pending_[last - 1].advance : 0.0f;
    lines_.push_back({lineStart_, end, width});
    lineStart_ = end;
}

// Moves the glyphs from breakAt on to a new line. With breakAt at x = 60 and the pen at 90, a
// glyph at 70 goes to 10 and the pen to 30. When breakAt equals pending_.size() nothing moves and
// the pen returns to 0.
void TextLayout::wrapBefore(std::size_t breakAt) {
    endLine(breakAt);
    const float shift = breakAt < pending_.size() ? pending_[breakAt].x : penX_;
    for (std::size_t i = breakAt; i < pending_.size(); ++i) pending_[i].x -= shift;
    penX_ -= shift;
}

bool TextLayout::run(std::string_view text, const Settings& settings, FontAtlas& fonts,
                     bool rasterise) {
    glyphs_.clear();
    pending_.clear();
    lines_.clear();
    lineStart_ = 0;
    penX_ = 0.0f;
    extent_ = {0.0f, 0.0f};
    if (!fonts.available()) return false;

    const float maxWidth = settings.box.x;
    std::size_t breakAt = kNoBreak;  // first glyph of the next line if we wrap
    std::size_t earlierBreak = kNoBreak;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = Utf8::next(text, pos);
        // Dropping carriage returns makes CRLF text break once per line.
        if (c == U'\r') continue;
        if (c == U'\n') {
            endLine(pending_.size());
            penX_ = 0.0f;
            breakAt = earlierBreak = kNoBreak;
            continue;
        }
        const FontAtlas::Glyph* g = fonts.glyph(c, settings.style, settings.pixelSize, rasterise);
        if (!g) continue;
        // Closing punctuation may not start a line, so a break right before it gives way to the
        // previous one. After two ideographs at 0 and 1, breakAt is 2 and earlierBreak is 1; a
        // full stop next sets breakAt to 1, and a wrap takes the second ideograph along with it.
        if (noBreakBefore(c) && breakAt == pending_.size()) breakAt = earlierBreak;
        // Spaces may run past the edge, since endLine() leaves them out of the width. The first
        // glyph of a line is kept even when it is wider than the box, so a wrap never produces an
        // empty line.
        if (settings.wrap && pending_.size() > lineStart_ && !isSpace(c) &&
            penX_ + g->advance > maxWidth) {
            // Back to the last break opportunity, or inside one long word.
            wrapBefore(breakAt != kNoBreak && breakAt > lineStart_ ? breakAt : pending_.size());
            breakAt = earlierBreak = kNoBreak;
        }
        // Allows a break between a Latin word and the ideograph after it, where the word itself
        // left no break.
        if (isCjk(c) && !noBreakBefore(c) && pending_.size() > lineStart_) {
            earlierBreak = breakAt;
            breakAt = pending_.size();
        }
        pending_.push_back({penX_, g->advance, c});
        glyphs_.push_back({g, {0.0f, 0.0f}});
        penX_ += g->advance;
        if (isSpace(c) || c == U'-' || isCjk(c)) {
            earlierBreak = breakAt;
            breakAt = pending_.size();
        }
    }
    // The last line has no newline to close it; an empty text thus yields one line of width 0.
    endLine(pending_.size());
    align(settings, fonts.lineMetrics(settings.style, settings.pixelSize));
    return true;
}

void TextLayout::align(const Settings& settings, const FontAtlas::LineMetrics& metrics) {
    const float lineHeight = std::round(metrics.lineHeight * settings.lineSpacing);
    const float fontHeight = metrics.ascender - metrics.descender;
    const auto lineCount = static_cast<float>(lines_.size());
    const float height = lines_.empty() ? 0.0f : fontHeight + (lineCount - 1.0f) * lineHeight;
    const glm::vec2 anchor = alignmentPoint(settings.alignment);  // (0, 1) is upper-left

    // anchor.y counts upwards while the layout's y grows downwards, hence 1 - anchor.y. In a box
    // 100 high, text 40 high starts at 0, 30 or 60 for upper, middle and lower. Rounding keeps the
    // lines on whole pixels.
    const float top = std::round((settings.box.y - height) * (1.0f - anchor.y));
    float widest = 0.0f;
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        widest = std::max(widest, line.width);
        const float left = std::round((settings.box.x - line.width) * anchor.x);
        const float baseline =
            top + std::round(metrics.ascender) + static_cast<float>(li) * lineHeight;
        for (std::size_t i = line.first; i < line.end; ++i) {
            glyphs_[i].pen = {left + pending_[i].x, baseline};
        }
    }
    extent_ = {widest, height};
}

}  // namespace velorun
