/*
 * Checks the path of a string to the screen: UTF-8 decoding, line layout, glyph lookup in the font
 * atlas, and the quads the painter emits. The UiTextTest fixture bundles a scene, a painter with
 * its fonts, and a draw list; its tests create a label, call build(), and measure the textured
 * quads through glyphBounds(). Fonts come from the machine, so tests skip when the one they need
 * is absent, and positions are compared with tolerances rather than exact values. Two further
 * tests use temporary folders to control which fonts can be found.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiText.h"
#include "platform/ui/Utf8.h"

namespace velorun {
namespace {

namespace fs = std::filesystem;
using uitest::UiScene;

TEST(Utf8Test, DecodesAndReplacesBadBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // A malformed sequence yields one U+FFFD for each of its bytes, not one for the whole: the
    // encoded surrogate gives three. "Overlong" is a slash spelled in two bytes, which must not
    // decode to a slash.
    const Case cases[] = {
        {"ascii", "Go!", U"Go!"},
        {"latin", "ACCI\xC3\x93N", U"ACCIÓN"},
        {"chinese", "\xE6\x9A\x82\xE5\x81\x9C", U"暂停"},
        {"four bytes", "\xF0\x9F\x9A\xB2", U"\U0001F6B2"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"cut short", "\xE6\x9A", U"\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u32string got;
        // next() moves `pos` itself, which is why the loop has no increment. It must consume at
        // least one byte even on bad input, or the loop would never end.
        for (std::size_t pos = 0; pos < c.bytes.size();) got += Utf8::next(c.bytes, pos);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Bounds of every glyph quad of a draw list.
struct GlyphBounds {
    std::size_t quads = 0;
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

GlyphBounds glyphBounds(const UiDrawList& list) {
    GlyphBounds b;
    for (const UiDrawList::Batch& batch : list.batches()) {
        // Plain-coloured widgets have no texture and are left out, so panels in the same scene do
        // not count as glyphs.
        if (!batch.texture) continue;
        b.quads += batch.indexCount / 6;
        for (std::uint32_t i = 0; i < batch.indexCount; ++i) {
            // Indices of all batches lie in one array, so the batch's own start has to be added.
            const glm::vec2 p = list.vertices()[list.indices()[batch.firstIndex + i]].position;
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
    }
    return b;
}

// Each test gets its own scene, painter and list, as gtest constructs the fixture anew every time.
class UiTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so the bodies may assume a
        // Latin font.
        if (!painter.fonts().available()) GTEST_SKIP() << "no font installed";
    }
    UiText& label(std::string_view text, glm::vec2 size, UiAlignment a = UiAlignment::UpperLeft) {
        return scene.ui.text("Label", scene.canvas.gameObject(),
                             UiPlacement::centered({0, 0}, size), text, 28, a);
    }
    // Replaces the list's contents with the scene's current state; call it after every change and
    // before measuring.
    void build() { painter.build(scene.world, scene.engine.screen(), list); }

    UiScene scene;
    UiPainter painter;
    UiDrawList list;
};

TEST_F(UiTextTest, ChineseTextProducesGlyphQuads) {
    if (!painter.fonts().hasCjk()) GTEST_SKIP() << "no Chinese font installed";
    label("请在规定时间内赢得比赛", {1000, 100});
    build();
    const GlyphBounds b = glyphBounds(list);
    EXPECT_EQ(b.quads, 11u);
    // The glyphs are really in the atlas: some texel under the first quad is covered.
    const UiDrawList::Batch& batch = list.batches().front();
    ASSERT_NE(batch.texture, nullptr);
    const UiDrawList::Vertex& lo = list.vertices()[list.indices()[batch.firstIndex]];
    // The third index of a quad leads to the corner opposite the first, so the two vertices give
    // the glyph's whole texture region. Multiplying by the texture's size turns it into texels.
    const UiDrawList::Vertex& hi = list.vertices()[list.indices()[batch.firstIndex + 2]];
    int covered = 0;
    for (int y = int(lo.uv.y * batch.texture->height()); y < int(hi.uv.y * batch.texture->height());
         ++y) {
        for (int x = int(lo.uv.x * batch.texture->width());
             x < int(hi.uv.x * batch.texture->width()); ++x) {
            covered += batch.texture->pixel(x, y).a > 128;
        }
    }
    EXPECT_GT(covered, 10);
}

TEST_F(UiTextTest, MixedLatinAndChineseShareOneBatch) {
    if (!painter.fonts().hasCjk()) GTEST_SKIP() << "no Chinese font installed";
    label("State 3 开始 3", {1000, 100});
    build();
    // Five letters of "State", two digits and two Chinese characters make nine. A batch has a
    // single texture, so one batch means glyphs of both fonts come from the same one.
    EXPECT_EQ(glyphBounds(list).quads, 9u);  // spaces draw nothing
    EXPECT_EQ(list.batches().size(), 1u);
}

TEST_F(UiTextTest, AlignmentPlacesTheTextInTheRectangle) {
    struct Case {
        UiAlignment alignment;
        glm::vec2 anchor;  // where the text's bounds sit in the 600x200 rectangle
    };
    const Case cases[] = {
        {UiAlignment::UpperLeft, {0, 1}},  {UiAlignment::MiddleCenter, {0.5f, 0.5f}},
        {UiAlignment::LowerRight, {1, 0}}, {UiAlignment::UpperRight, {1, 1}},
        {UiAlignment::LowerLeft, {0, 0}},
    };
    const glm::vec2 rectMin(340, 260);
    const glm::vec2 rectSize(600, 200);
    UiText& text = label("WINNER", rectSize);
    for (const Case& c : cases) {
        text.setAlignment(c.alignment);
        build();
        const GlyphBounds b = glyphBounds(list);
        ASSERT_EQ(b.quads, 6u);
        // The room left around the text, shared out by the anchor: 0 leaves none of it before the
        // text, 0.5 half, and 1 all of it. Measuring it from the glyphs keeps the test independent
        // of the font's widths.
        const glm::vec2 free = rectSize - (b.max - b.min);
        const glm::vec2 offset = b.min - rectMin;
        // Within a few pixels: glyph ink sits inside the line box.
        EXPECT_NEAR(offset.x, free.x * c.anchor.x, 6.0f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(offset.y, free.y * c.anchor.y, 10.0f) << static_cast<int>(c.alignment);
    }
}

TEST_F(UiTextTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    TextLayout layout;
    TextLayout::Settings s;
    s.pixelSize = 20;
    s.box = {120, 400};
    // Wrapping is on by default; nothing has set it yet. The lines must break often enough to fit
    // the 120-pixel box.
    ASSERT_TRUE(layout.run("ONE TWO THREE FOUR", s, painter.fonts(), false));
    EXPECT_GT(layout.lineCount(), 1u);
    EXPECT_LE(layout.extent().x, 120.0f);

    s.wrap = false;
    layout.run("ONE TWO THREE FOUR", s, painter.fonts(), false);
    EXPECT_EQ(layout.lineCount(), 1u);
    EXPECT_GT(layout.extent().x, 120.0f);

    s.wrap = true;
    // Line breaks in the text always count, and the empty line between B and C is a line too,
    // hence four.
    layout.run("A\nB\n\nC", s, painter.fonts(), false);
    EXPECT_EQ(layout.lineCount(), 4u);

    if (painter.fonts().hasCjk()) {
        // Contains no spaces, so it can only fit the box by breaking between characters.
        layout.run("你需要500个金币来保存颜色.", s, painter.fonts(), false);
        EXPECT_GT(layout.lineCount(), 1u);
        EXPECT_LE(layout.extent().x, 120.0f);
    }
}

TEST_F(UiTextTest, BestFitShrinksLongTextToTheRectangle) {
    UiText& text = label("OR WATCH AN AD AND SAVE COLORS FOR FREE", {300, 60});
    text.setBestFit(true, 10, 40);
    build();
    // The size is chosen during build(), so it is read afterwards. The long text must end up below
    // the maximum of 40 without going under the minimum of 10.
    EXPECT_LT(text.shownFontSize(), 40);
    EXPECT_GE(text.shownFontSize(), 10);
    const GlyphBounds b = glyphBounds(list);
    EXPECT_LE(b.max.y - b.min.y, 60.0f);
    EXPECT_LE(b.max.x - b.min.x, 300.0f);

    // The size must grow back for short text. It reaches 40, although the label was created with
    // 28: best fit uses its own range, not the font size.
    text.setText("GO");
    build();
    EXPECT_EQ(text.shownFontSize(), 40);
}

TEST_F(UiTextTest, TextScalesWithTheScreen) {
    label("PAUSE", {600, 100});
    build();
    const GlyphBounds small = glyphBounds(list);
    scene.engine.screen() = Screen{2560, 1440};
    build();
    const GlyphBounds large = glyphBounds(list);
    // Doubling both screen dimensions doubles the canvas scale, so the ink should be twice as
    // wide; the ratio makes the check independent of the font.
    EXPECT_NEAR((large.max.x - large.min.x) / (small.max.x - small.min.x), 2.0f, 0.1f);
}

TEST(UiTextNoFontTest, WithoutFontsLogsOnceAndDrawsNothing) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path empty =
        fs::temp_directory_path() / ("velorun-nofonts-" + std::to_string(getpid()));
    fs::create_directories(empty);
    UiScene scene;
    scene.ui.text("Label", scene.canvas.gameObject(), UiPlacement::fill(), "PAUSE 暂停");
    scene.ui.panel("Panel", scene.canvas.gameObject(), UiPlacement::fill());
    // Capturing starts before the painter exists, so an error logged while it is constructed
    // counts as well as one from a build.
    Log::Capture log;
    UiPainter painter({empty});
    UiDrawList list;
    painter.build(scene.world, scene.engine.screen(), list);
    // A second frame must not repeat the error, or a machine without fonts would log it on every
    // frame.
    painter.build(scene.world, scene.engine.screen(), list);
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_TRUE(log.contains(Log::Level::Error, FontAtlas::kFontDirVariable));
    EXPECT_EQ(glyphBounds(list).quads, 0u);
    EXPECT_EQ(list.batches().size(), 1u);  // the panel still draws
    fs::remove_all(empty);
}

TEST(FontAtlasTest, FindsFontsUnderTheGivenFolder) {
    const FontAtlas::Files system = FontAtlas::findFiles({"/usr/share/fonts"});
    if (system.regular.empty()) GTEST_SKIP() << "DejaVu Sans not installed";
    const fs::path dir = fs::temp_directory_path() / ("velorun-fonts-" + std::to_string(getpid()));
    fs::create_directories(dir / "nested");
    // Placed one level down to show that the search goes into subfolders.
    fs::copy_file(system.regular, dir / "nested" / FontAtlas::kRegularFile,
                  fs::copy_options::overwrite_existing);
    const FontAtlas::Files found = FontAtlas::findFiles({dir});
    EXPECT_EQ(found.regular, dir / "nested" / FontAtlas::kRegularFile);
    // Holds even on a machine with a Chinese font installed: only the folders passed in are
    // searched.
    EXPECT_TRUE(found.cjk.empty());

    FontAtlas atlas({dir});
    EXPECT_TRUE(atlas.available());
    EXPECT_FALSE(atlas.hasCjk());
    // A character no font has still lays out (as the Latin font's missing-glyph box).
    EXPECT_NE(atlas.glyph(U'开', FontAtlas::Style::Regular, 20, true), nullptr);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace velorun

namespace velorun {
namespace {

// The outline comes first in the list (behind), in its own colour, a little past the glyphs.
TEST_F(UiTextTest, AnOutlineIsDrawnBehindTheGlyphsAndJustOutsideThem) {
    UiText& plain = label("Go", {300, 80});
    build();
    const GlyphBounds bare = glyphBounds(list);
    ASSERT_GT(bare.quads, 0u);

    plain.setOutline({0, 0, 0, 1}, 3.0f);
    build();
    const GlyphBounds outlined = glyphBounds(list);
    // Each glyph is drawn eight times in the outline's colour and once in its own: the two letters
    // of "Go" go from 2 quads to 18.
    EXPECT_EQ(outlined.quads, bare.quads * 9);
    // The first vertex belongs to the outline and the last to the white text, which is what puts
    // the outline behind.
    EXPECT_EQ(list.vertices().front().color, (glm::u8vec4{0, 0, 0, 255}));
    EXPECT_EQ(list.vertices().back().color, (glm::u8vec4{255, 255, 255, 255}));
    for (int axis = 0; axis < 2; ++axis) {
        // The text must grow by the outline's width of 3 on all four sides, give or take a pixel.
        EXPECT_NEAR(bare.min[axis] - outlined.min[axis], 3.0f, 1.0f);
        EXPECT_NEAR(outlined.max[axis] - bare.max[axis], 3.0f, 1.0f);
    }

    // Zero alpha turns the outline off although the width is still 3, so no invisible quads are
    // emitted.
    plain.setOutline({0, 0, 0, 0}, 3.0f);
    build();
    EXPECT_EQ(glyphBounds(list).quads, bare.quads) << "a clear outline draws nothing";
}

}  // namespace
}  // namespace velorun
