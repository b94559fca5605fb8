/*
 * Opens a font file through FreeType and answers glyph, metric and bitmap queries for it. Queries
 * that depend on size go through setPixelSize first, because the face holds one current size that
 * they share. Loading a glyph overwrites the face's single glyph slot, so a bitmap must be copied
 * out before the next load on the same face.
 */
#include "platform/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/Log.h"

namespace velorun {

namespace {
constexpr float k26Dot6 = 64.0f;
// Light hinting pairs with the light render mode used in load(); embedded bitmaps are skipped so
// that glyphs come from outlines.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
}  // namespace

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::filesystem::path& path,
                                         int faceIndex) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex, &face) != 0 || !face) {
        Log::error("font: cannot open {} as a font", path.string());
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        Log::error("font: {} is not a scalable font", path.string());
        // No FontFace owns the face yet, so it has to be released by hand here.
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face, path));
}

FontFace::FontFace(FT_FaceRec_* face, std::filesystem::path path)
    : face_(face), path_(std::move(path)) {}

// FT_Done_Face needs a live library, so faces must go first; FontAtlas declares library_ ahead of
// its faces for that order.
FontFace::~FontFace() {
    FT_Done_Face(face_);
}

unsigned FontFace::glyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(face_, static_cast<FT_ULong>(codePoint));
}

bool FontFace::setPixelSize(int pixelSize) {
    if (pixelSize == pixelSize_) return true;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    // Recorded only on success, so a size that failed is tried again on the next call.
    pixelSize_ = pixelSize;
    return true;
}

FontFace::LineMetrics FontFace::lineMetrics(int pixelSize) {
    LineMetrics m;
    if (!setPixelSize(pixelSize)) return m;
    const FT_Size_Metrics& sm = face_->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / k26Dot6;
    m.descender = static_cast<float>(sm.descender) / k26Dot6;
    m.lineHeight = static_cast<float>(sm.height) / k26Dot6;
    return m;
}

bool FontFace::load(unsigned glyphIndex, int pixelSize, bool render, Bitmap& out) {
    if (!setPixelSize(pixelSize)) return false;
    if (FT_Load_Glyph(face_, glyphIndex, kLoadFlags) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    out = Bitmap{};
    // FreeType gives 26.6 fixed point: an advance of 832 means 832 / 64 = 13 pixels.
    out.advance = static_cast<float>(slot->advance.x) / k26Dot6;
    if (!render) return true;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return false;
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return true;  // nothing we can copy
    out.width = static_cast<int>(slot->bitmap.width);
    out.rows = static_cast<int>(slot->bitmap.rows);
    out.pitch = slot->bitmap.pitch;
    out.buffer = slot->bitmap.buffer;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    return true;
}

}  // namespace velorun
