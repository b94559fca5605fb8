#pragma once

#include <filesystem>
#include <memory>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace velorun {

// One FreeType face at one pixel size at a time.
class FontFace {
  public:
    struct Bitmap {
        int width = 0;
        int rows = 0;
        int pitch = 0;
        const unsigned char* buffer = nullptr;  // 8-bit coverage, top row first
        int left = 0;                           // from the pen to the bitmap's left edge
        int top = 0;                            // from the baseline up to the bitmap's top
        float advance = 0.0f;                   // pixels
    };
    struct LineMetrics {
        float ascender = 0.0f;   // above the baseline
        float descender = 0.0f;  // below the baseline (negative)
        float lineHeight = 0.0f;
    };

    // Null (and one error line) when the file cannot be opened as a font.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library,
                                          const std::filesystem::path& path, int faceIndex = 0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // 0 when the face has no glyph for the code point.
    unsigned glyphIndex(char32_t codePoint) const;
    LineMetrics lineMetrics(int pixelSize);
    // Loads a glyph at a size; with render the bitmap is filled in too.
    bool load(unsigned glyphIndex, int pixelSize, bool render, Bitmap& out);

  private:
    FontFace(FT_FaceRec_* face, std::filesystem::path path);
    bool setPixelSize(int pixelSize);

    FT_FaceRec_* face_;
    std::filesystem::path path_;
    int pixelSize_ = 0;
};

}  // namespace velorun
