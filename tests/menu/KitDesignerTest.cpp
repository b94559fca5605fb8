/*
 * Tests the kit editor's static functions without a menu, along the path a colour takes: a point
 * on the picker image becomes a grid cell, the cell a pixel, and the finished kit is written to
 * prefs if the balance covers the price. Pattern stepping and colour copying are checked on plain
 * values. Only the saving tests need an Engine, for its prefs. The generated picker image and the
 * save dialog's texts are covered at the end.
 */
#include <gtest/gtest.h>

#include "art/ColorPickerTexture.h"
#include "menu/KitDesigner.h"
#include "menu/MenuTexts.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/render/Texture.h"
#include "shared/ColorString.h"
#include "shared/ProfileKeys.h"

namespace velorun::test {
namespace {

using K = KitDesigner;

TEST(KitDesigner, PatternArrowsWrapAtBothEnds) {
    struct Case {
        int pattern, count, previous, next;
    };
    // Patterns count from 1, so stepping past the last gives 1 and stepping back from 1 gives the
    // last. A number out of range is first brought to the nearest valid one: of 7 patterns, 0 acts
    // as 1 (previous 7, next 2) and 99 acts as 7 (previous 6, next 1).
    for (const Case c : {Case{1, K::kMaillotPatterns, 10, 2}, Case{10, K::kMaillotPatterns, 9, 1},
                         Case{7, K::kCulotePatterns, 6, 1}, Case{1, K::kCulotePatterns, 7, 2},
                         Case{0, K::kCulotePatterns, 7, 2}, Case{99, K::kCulotePatterns, 6, 1}}) {
        EXPECT_EQ(K::previous(c.pattern, c.count), c.previous) << c.pattern << "/" << c.count;
        EXPECT_EQ(K::next(c.pattern, c.count), c.next) << c.pattern << "/" << c.count;
    }
}

TEST(KitDesigner, CopyingMovesBothColoursOneWayOnly) {
    // Four different colours, so a copy that swapped the pair or ran the wrong way would show.
    K::Kit kit;
    kit.maillot1 = {1, 0, 0, 1};
    kit.maillot2 = {0, 1, 0, 1};
    kit.culote1 = {0, 0, 1, 1};
    kit.culote2 = {1, 1, 0, 1};
    K::Kit jersey = kit;
    // The name gives the source: copyCulote writes the culote colours over the maillot ones and
    // leaves its source alone. copyMaillot below does the reverse.
    K::copyCulote(jersey);
    EXPECT_EQ(jersey.maillot1, kit.culote1);
    EXPECT_EQ(jersey.maillot2, kit.culote2);
    EXPECT_EQ(jersey.culote1, kit.culote1);
    K::Kit shorts = kit;
    K::copyMaillot(shorts);
    EXPECT_EQ(shorts.culote1, kit.maillot1);
    EXPECT_EQ(shorts.culote2, kit.maillot2);
    EXPECT_EQ(shorts.maillot1, kit.maillot1);
}

class KitSave : public ::testing::Test {
  protected:
    Prefs& prefs() { return engine.prefs(); }
    // Colours are whole bytes divided by 255, so they turn into hex without rounding doubt: 16,
    // 32, 48 becomes "102030".
    static K::Kit sample() {
        K::Kit kit;
        kit.maillot = 4;
        kit.culote = 7;
        kit.maillot1 = glm::vec4(255, 128, 0, 255) / 255.0f;
        kit.maillot2 = {0, 0, 0, 1};
        kit.culote1 = {1, 1, 1, 1};
        kit.culote2 = glm::vec4(16, 32, 48, 255) / 255.0f;
        return kit;
    }
    Engine engine;
};

TEST_F(KitSave, TheKitIsStoredAsColourStringsAndPatternNumbers) {
    K::save(prefs(), sample());
    EXPECT_EQ(prefs().getString(ProfileKeys::M1), "FF8000");
    EXPECT_EQ(prefs().getString(ProfileKeys::M2), "000000");
    EXPECT_EQ(prefs().getString(ProfileKeys::C1), "FFFFFF");
    EXPECT_EQ(prefs().getString(ProfileKeys::C2), "102030");
    EXPECT_EQ(prefs().getInt(ProfileKeys::TipoMaillot), 4);
    EXPECT_EQ(prefs().getInt(ProfileKeys::TipoCulote), 7);
    const auto back = ColorString::parse(prefs().getString(ProfileKeys::M1));
    ASSERT_TRUE(back.has_value());
    // The stored string has six digits and no alpha; parsing fills alpha in as 255.
    EXPECT_EQ(*back, glm::u8vec4(255, 128, 0, 255));
}

TEST_F(KitSave, PayingNeedsThePriceAndNeverGoesNegative) {
    struct Case {
        int gold;
        bool saved;
        int left;
    };
    // The price is 500 and the balance must reach it: 1234 leaves 734, while 499 is refused and
    // left whole. A balance that is already negative is not touched either.
    for (const Case c : {Case{500, true, 0}, Case{1234, true, 734}, Case{499, false, 499},
                         Case{0, false, 0}, Case{-20, false, -20}}) {
        prefs().setInt(ProfileKeys::Gold, c.gold);
        // Reset on each round, so finding pattern 4 afterwards proves that this round saved, not
        // an earlier one.
        prefs().setInt(ProfileKeys::TipoMaillot, 1);
        // Asked before paying, because payment changes the balance the answer depends on.
        EXPECT_EQ(K::canPay(prefs()), c.saved) << c.gold;
        EXPECT_EQ(K::payAndSave(prefs(), sample()), c.saved) << c.gold;
        EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), c.left) << c.gold;
        EXPECT_EQ(prefs().getInt(ProfileKeys::TipoMaillot), c.saved ? 4 : 1) << c.gold;
    }
}

TEST(ColourPickerGrid, ThePointIsReadInA512Grid) {
    struct Case {
        glm::vec2 local, size;
        glm::ivec2 cell;
    };
    for (const Case c :
         {Case{{0, 0}, {400, 400}, {0, 0}}, Case{{399.9f, 399.9f}, {400, 400}, {511, 511}},
          Case{{200, 100}, {400, 400}, {256, 128}}, Case{{50, 50}, {100, 200}, {256, 128}},
          Case{{400, 400}, {400, 400}, {512, 512}}, Case{{-1, 5}, {400, 400}, {-2, 6}},
          Case{{10, 10}, {0, 400}, {0, 0}}}) {
        // Each axis is local * 512 / size, rounded down: 50 on a width of 100 gives 256, on a
        // height of 200 gives 128. Rounding is towards minus infinity, so -1 of 400 (-1.28) gives
        // -2. The far edge gives 512, one past the last cell, since nothing is clamped at this
        // stage. A zero width gives cell {0, 0} instead of dividing by it.
        EXPECT_EQ(K::pickerCell(c.local, c.size), c.cell) << c.local.x << "," << c.local.y;
    }
}

TEST(ColourPickerGrid, AnImageOfAnotherSizeIsAddressedAsItWraps) {
    Texture image(4, 2);
    for (int y = 0; y < 2; ++y) {
        // Each pixel stores its own coordinates, so the colour read back tells which one was
        // addressed.
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, glm::u8vec4(x, y, 0, 255));
    }
    struct Case {
        Texture::Wrap wrap;
        glm::ivec2 cell;
        glm::u8vec4 pixel;
    };
    for (const Case c : {Case{Texture::Wrap::Repeat, {5, 3}, {1, 1, 0, 255}},
                         Case{Texture::Wrap::Repeat, {-1, 0}, {3, 0, 0, 255}},
                         Case{Texture::Wrap::Clamp, {511, 300}, {3, 1, 0, 255}},
                         Case{Texture::Wrap::Clamp, {-4, -4}, {0, 0, 0, 255}}}) {
        image.setWrap(c.wrap);
        // Cells are pixel addresses and are not scaled to the image. On 4 by 2 pixels, Repeat
        // takes {5, 3} to {1, 1} and -1 to column 3, while Clamp takes {511, 300} to the last
        // pixel {3, 1} and negative cells to 0.
        EXPECT_EQ(K::pickerPixel(image, c.cell), c.pixel) << c.cell.x << "," << c.cell.y;
    }
    EXPECT_EQ(K::pickerPixel(Texture(), {1, 1}), glm::u8vec4(0, 0, 0, 255)) << "no image, no crash";
}

TEST(ColourPickerImage, HueRunsAcrossLightnessDownAndGreysAlongTheBottom) {
    const auto image = ColorPickerTexture::create();
    ASSERT_EQ(image->width(), K::kPickerGrid);
    ASSERT_EQ(image->height(), K::kPickerGrid);
    EXPECT_EQ(image->wrap(), Texture::Wrap::Clamp);
    // Halfway up the coloured area above the grey strip, where the hues are at full strength.
    const int mid =
        ColorPickerTexture::kGreyStrip + (K::kPickerGrid - ColorPickerTexture::kGreyStrip) / 2;
    EXPECT_EQ(image->pixel(0, mid), glm::u8vec4(255, 0, 0, 255));                     // red
    // Integer division gives column 170 of 512, just beside the exact third, so only the leading
    // channel is compared here and for blue.
    EXPECT_EQ(image->pixel(K::kPickerGrid / 3, mid).g, 255);                          // green
    EXPECT_EQ(image->pixel(2 * K::kPickerGrid / 3, mid).b, 255);                      // blue
    EXPECT_EQ(image->pixel(0, 0), glm::u8vec4(0, 0, 0, 255));                         // black
    EXPECT_EQ(image->pixel(K::kPickerGrid - 1, 0), glm::u8vec4(255, 255, 255, 255));  // white
    // Rows count upwards, so the last row is the light end and row kGreyStrip is the first
    // coloured one above the greys.
    const glm::u8vec4 top = image->pixel(100, K::kPickerGrid - 1);
    const glm::u8vec4 bottom = image->pixel(100, ColorPickerTexture::kGreyStrip);
    EXPECT_GT(top.r + top.g + top.b, 3 * 220) << "nearly white at the top";
    EXPECT_LT(bottom.r + bottom.g + bottom.b, 3 * 40) << "nearly black above the greys";
    // Every grey of the strip is a real grey.
    for (int x = 0; x < K::kPickerGrid; x += 37) {
        const glm::u8vec4 g = image->pixel(x, 10);
        EXPECT_TRUE(g.r == g.g && g.g == g.b) << x;
    }
}

TEST(KitSaveTexts, EachLanguageHasTheDialogTexts) {
    const auto english = MenuTexts::kitSaveTexts(0);
    ASSERT_TRUE(english.has_value());
    EXPECT_EQ(english->question, "SAVE EQUIPMENT FOR 500 TOKENS?");
    EXPECT_EQ(english->shortage, "YOU NEED 500 TOKEN TO SAVE COLORS.");
    const auto catalan = MenuTexts::kitSaveTexts(4);
    ASSERT_TRUE(catalan.has_value());
    EXPECT_EQ(catalan->shortage, "ET CALEN 500 TOKENS PER GUARDAR L’EQUIPAMENT.");
    const auto chinese = MenuTexts::kitSaveTexts(8);
    ASSERT_TRUE(chinese.has_value());
    EXPECT_EQ(chinese->videoOffer, "观看免费视频并免费保存颜色");
    // Languages run from 0 to 8; a number past the end gives no texts rather than falling back to
    // English.
    EXPECT_FALSE(MenuTexts::kitSaveTexts(9).has_value());
}

}  // namespace
}  // namespace velorun::test
