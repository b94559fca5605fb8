/*
 * Finds fonts, rasterises glyphs on demand and packs them into texture pages. The first query
 * loads the faces; glyph() then looks in its cache, picks a face, and has place() copy the bitmap
 * into the current page, with nextPage() supplying another when it fills. Glyphs sit side by side
 * on shelves, rows as tall as their tallest glyph. When no page is left the atlas is only marked
 * full, and beginFrame() empties it, so call that before a frame's text is built.
 */
#include "platform/ui/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace velorun {

namespace fs = std::filesystem;

namespace {

constexpr int kPadding = 1;
constexpr std::size_t kInitialGlyphs = 512;
// White rather than black under zero alpha, so texture filtering at a glyph's edge does not darken
// its colour.
constexpr glm::u8vec4 kClear{255, 255, 255, 0};
const char* const kSystemFontDirs[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

// Code point in the low 32 bits, style from bit 32, size from bit 40. U+0041 at size 24 with style
// value 1 gives 0x180100000041. Sizes are clamped by the caller first, so requests that clamp to
// the same size share an entry.
std::uint64_t glyphKey(char32_t codePoint, FontAtlas::Style style, int pixelSize) {
    constexpr int kStyleShift = 32;
    constexpr int kSizeShift = 40;
    return static_cast<std::uint64_t>(codePoint) |
           (static_cast<std::uint64_t>(style) << kStyleShift) |
           (static_cast<std::uint64_t>(pixelSize) << kSizeShift);
}

// A slot already filled is left alone, so earlier folders win over later ones. A missing folder is
// skipped, and an error during the walk ends it with what was found so far.
void findIn(const fs::path& dir, FontAtlas::Files& files) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (files.regular.empty() && name == FontAtlas::kRegularFile) files.regular = p;
        if (files.bold.empty() && name == FontAtlas::kBoldFile) files.bold = p;
        if (files.cjk.empty() && name == FontAtlas::kCjkFile) files.cjk = p;
    }
}

}  // namespace

void FontAtlas::LibraryDeleter::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

std::vector<fs::path> FontAtlas::defaultSearchDirs() {
    const char* env = std::getenv(kFontDirVariable);
    // A non-empty variable replaces the system folders; it does not add to them.
    if (env && *env) return {fs::path(env)};
    return {std::begin(kSystemFontDirs), std::end(kSystemFontDirs)};
}

FontAtlas::Files FontAtlas::findFiles(const std::vector<fs::path>& dirs) {
    Files files;
    for (const fs::path& dir : dirs) findIn(dir, files);
    return files;
}

FontAtlas::FontAtlas(std::vector<fs::path> searchDirs) : searchDirs_(std::move(searchDirs)) {}

// FT_Done_FreeType also destroys any faces still open, so closing them afterwards would touch
// freed memory.
FontAtlas::~FontAtlas() {
    // Faces go before the library that owns them.
    regular_.reset();
    bold_.reset();
    cjk_.reset();
}

void FontAtlas::load() {
    // Set before anything can fail, so a failed load is logged once and not tried again at each
    // query.
    loaded_ = true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::error("font: FreeType could not start; text will not be drawn");
        return;
    }
    library_.reset(library);
    const Files files = findFiles(searchDirs_);
    if (!files.regular.empty()) regular_ = FontFace::open(library, files.regular);
    if (!files.bold.empty()) bold_ = FontFace::open(library, files.bold);
    if (!files.cjk.empty()) cjk_ = FontFace::open(library, files.cjk);
    // One face of any kind is enough to go on, since primary() falls back among them.
    if (!regular_ && !bold_ && !cjk_) {
        std::string where;
        for (const fs::path& d : searchDirs_) where += (where.empty() ? "" : ", ") + d.string();
        Log::error("font: none of {}, {}, {} found in {} (set {}); text will not be drawn",
                   kRegularFile, kBoldFile, kCjkFile, where.empty() ? "no folder" : where,
                   kFontDirVariable);
        return;
    }
    glyphs_.reserve(kInitialGlyphs);
}

bool FontAtlas::available() {
    if (!loaded_) load();
    return regular_ || bold_ || cjk_;
}

bool FontAtlas::hasCjk() {
    return available() && cjk_ != nullptr;
}

// Falls back from bold to regular, then to bold for regular text, then to the CJK face. The result
// is non-null only once available() has returned true, which callers check first.
FontFace* FontAtlas::primary(Style style) const {
    if (style == Style::Bold && bold_) return bold_.get();
    if (regular_) return regular_.get();
    if (bold_) return bold_.get();
    return cjk_.get();
}

const Texture* FontAtlas::page(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

FontAtlas::LineMetrics FontAtlas::lineMetrics(Style style, int pixelSize) {
    if (!available()) return {};
    return primary(style)->lineMetrics(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
}

const FontAtlas::Glyph* FontAtlas::glyph(char32_t codePoint, Style style, int pixelSize,
                                         bool rasterise) {
    if (!available()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const std::uint64_t key = glyphKey(codePoint, style, pixelSize);
    auto found = glyphs_.find(key);
    // An entry made for measuring holds only the advance. It satisfies further measuring, but a
    // request for pixels goes on and completes the same entry.
    if (found != glyphs_.end() && (found->second.rasterised || !rasterise)) return &found->second;

    FontFace* face = primary(style);
    unsigned index = face->glyphIndex(codePoint);
    // FreeType uses index 0 for a character the face lacks. The CJK face is then tried; if it
    // lacks the character too, the first face's index 0 is loaded, its missing-glyph shape.
    if (index == 0 && cjk_ && face != cjk_.get()) {
        if (unsigned cjkIndex = cjk_->glyphIndex(codePoint)) {
            face = cjk_.get();
            index = cjkIndex;
        }
    }
    FontFace::Bitmap bitmap;
    Glyph& g = found != glyphs_.end() ? found->second : glyphs_[key];
    if (!face->load(index, pixelSize, rasterise, bitmap)) {
        // A failed measurement leaves this false, so a later request for pixels still gets its
        // try.
        g.rasterised = rasterise;  // drawn as nothing, not retried
        return &g;
    }
    g.advance = bitmap.advance;
    // Measuring text stops here and takes no room in the atlas.
    if (!rasterise) return &g;
    g.left = bitmap.left;
    g.top = bitmap.top;
    g.width = bitmap.width;
    g.height = bitmap.rows;
    // False when the atlas is full: the advance still holds, so text keeps its spacing, and the
    // pixels are tried again at the next request.
    g.rasterised = place(bitmap, g);
    return &g;
}

bool FontAtlas::nextPage() {
    const std::size_t next = static_cast<std::size_t>(current_ + 1);
    if (next >= static_cast<std::size_t>(kMaxPages)) return false;
    // After clear() the old pages still exist and are filled again from the first; a texture is
    // created only past the last one.
    if (next == pages_.size()) {
        pages_.push_back(std::make_unique<Texture>(kPageSize, kPageSize, kClear));
        pages_.back()->setName("font-atlas-" + std::to_string(next));
        pages_.back()->setWrap(Texture::Wrap::Clamp);
    }
    current_ = static_cast<int>(next);
    shelf_ = Shelf{};
    return true;
}

bool FontAtlas::place(const FontFace::Bitmap& bitmap, Glyph& glyph) {
    // True means finished, not drawn: with nothing to copy, the glyph gets no page.
    if (bitmap.width <= 0 || bitmap.rows <= 0 || !bitmap.buffer) return true;  // a space
    // The clear pixel to the right and above keeps filtering from picking up a neighbouring glyph.
    const int w = bitmap.width + kPadding;
    const int h = bitmap.rows + kPadding;
    if (w > kPageSize || h > kPageSize) return true;  // cannot be drawn; do not retry
    // With x at kPageSize - 5 and w = 12 the glyph does not fit, so a new shelf starts at x = 0,
    // above the tallest glyph of the old one.
    if (current_ >= 0 && shelf_.x + w > kPageSize) {
        shelf_.x = 0;
        shelf_.y += shelf_.height;
        shelf_.height = 0;
    }
    // Before the first glyph current_ is -1, so the first page is created here as well.
    if (current_ < 0 || shelf_.y + h > kPageSize) {
        if (!nextPage()) {
            full_ = true;
            return false;
        }
    }
    Texture& page = *pages_[static_cast<std::size_t>(current_)];
    std::vector<glm::u8vec4>& pixels = page.mutablePixels();
    // Texture rows run bottom-up; the bitmap's top row goes highest.
    for (int r = 0; r < bitmap.rows; ++r) {
        const unsigned char* src = bitmap.pitch >= 0
                                       ? bitmap.buffer + r * bitmap.pitch
                                       : bitmap.buffer + (bitmap.rows - 1 - r) * -bitmap.pitch;
        // With 10 rows and the shelf at y = 20, bitmap row 0 goes to y = 29 and row 9 to y = 20.
        const int y = shelf_.y + bitmap.rows - 1 - r;
        glm::u8vec4* dst = &pixels[static_cast<std::size_t>(y) * kPageSize + shelf_.x];
        // Coverage goes into alpha only; the colour stays white.
        for (int x = 0; x < bitmap.width; ++x) dst[x] = {255, 255, 255, src[x]};
    }
    const float size = static_cast<float>(kPageSize);
    glyph.page = current_;
    // The rectangle spans the bitmap without its padding.
    glyph.uvMin = glm::vec2(static_cast<float>(shelf_.x), static_cast<float>(shelf_.y)) / size;
    glyph.uvMax = glm::vec2(static_cast<float>(shelf_.x + bitmap.width),
                            static_cast<float>(shelf_.y + bitmap.rows)) /
                  size;
    shelf_.x += w;
    // The tallest glyph sets the shelf's height, so the next shelf clears all of them.
    shelf_.height = std::max(shelf_.height, h);
    return true;
}

// Pages are wiped but kept, and the faces stay open. Pointers returned by glyph() are invalid
// after this, and old texture coordinates no longer match; the raised generation lets their
// holders notice.
void FontAtlas::clear() {
    glyphs_.clear();
    for (auto& p : pages_) p->fill(kClear);
    current_ = -1;
    shelf_ = Shelf{};
    full_ = false;
    ++generation_;
}

void FontAtlas::beginFrame() {
    // Clearing waits for a frame boundary because glyphs handed out during a frame still refer to
    // their places in the pages.
    if (full_) clear();
}

}  // namespace velorun
