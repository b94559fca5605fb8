#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/FontFace.h"

namespace velorun {

// Glyphs rasterised on demand into a few atlas textures (white, coverage in
// alpha). Latin comes from DejaVu Sans (regular and bold), everything the
// Latin face lacks (Chinese) from WenQuanYi Micro Hei. The font files are
// searched under $VELORUN_FONT_DIR when set, else the system font folders.
// Without any font one error is logged and every lookup returns nothing.
// When all pages are full, the atlas is emptied at the start of the next
// frame and generation() changes, so cached glyph placements are redone.
class FontAtlas {
  public:
    enum class Style { Regular, Bold };

    struct Glyph {
        float advance = 0.0f;  // pixels
        int left = 0;          // bitmap offset from the pen
        int top = 0;           // bitmap top above the baseline
        int width = 0;
        int height = 0;
        int page = -1;  // atlas page; -1 when not rasterised yet or blank
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        bool rasterised = false;
    };
    using LineMetrics = FontFace::LineMetrics;

    struct Files {
        std::filesystem::path regular;
        std::filesystem::path bold;
        std::filesystem::path cjk;
    };

    // A race's or a menu's glyphs fill about half of one 512 page; a page costs its pixels
    // twice (here and on the GPU, with mipmaps), so pages are small and more may be added:
    // the same room in all as four pages of 1024.
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 16;
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    static constexpr const char* kCjkFile = "wqy-microhei.ttc";
    static constexpr const char* kFontDirVariable = "VELORUN_FONT_DIR";

    // $VELORUN_FONT_DIR alone when set, else the system font folders.
    static std::vector<std::filesystem::path> defaultSearchDirs();
    // The first file of each name found under the folders (recursively).
    static Files findFiles(const std::vector<std::filesystem::path>& dirs);

    explicit FontAtlas(std::vector<std::filesystem::path> searchDirs = defaultSearchDirs());
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Loads the fonts on first use; false when there are none.
    bool available();
    bool hasCjk();

    // The glyph for a code point (with fallback to the Chinese face), or null
    // without fonts. With rasterise the bitmap is placed in a page (unless it
    // is blank or the atlas is full this frame).
    const Glyph* glyph(char32_t codePoint, Style style, int pixelSize, bool rasterise);
    LineMetrics lineMetrics(Style style, int pixelSize);

    std::size_t pageCount() const { return pages_.size(); }
    const Texture* page(int index) const;
    std::uint64_t generation() const { return generation_; }
    // Empties a full atlas; call before laying out a frame's text.
    void beginFrame();

  private:
    struct LibraryDeleter {
        void operator()(struct FT_LibraryRec_* library) const;
    };
    struct Shelf {
        int x = 0;
        int y = 0;
        int height = 0;
    };

    void load();
    FontFace* primary(Style style) const;
    bool place(const FontFace::Bitmap& bitmap, Glyph& glyph);
    bool nextPage();
    void clear();

    std::vector<std::filesystem::path> searchDirs_;
    std::unique_ptr<struct FT_LibraryRec_, LibraryDeleter> library_;
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
    std::unique_ptr<FontFace> cjk_;
    bool loaded_ = false;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::unique_ptr<Texture>> pages_;
    int current_ = -1;  // page being filled
    Shelf shelf_;
    bool full_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace velorun
