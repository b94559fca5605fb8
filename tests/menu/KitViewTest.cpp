/*
 * Works the kit screen inside an open menu, by direct calls, button presses, touches and engine
 * frames, and checks prefs, widgets and the model's materials. The edited kit stays in menu.kit()
 * until a payment or a finished video writes it to prefs; going back reloads the saved one.
 * KitSaving prepares a known unsaved kit, and ColourPicker builds on it with an image that reveals
 * where it was read. Materials 1 and 2 take the two maillot colours and 3 and 4 the two culote
 * colours.
 */
#include <gtest/gtest.h>

#include <memory>

#include "menu/MenuFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiImage.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/PublisherServices.h"
#include "shared/ColorString.h"
#include "shared/ProfileKeys.h"

namespace velorun::test {
namespace {

using KitView = MenuFixture;

TEST_F(KitView, PatternArrowsWrapAndDressTheModel) {
    MenuController& menu = open();
    // Index 4 is the highest material used below, so a shorter list must stop the test here.
    ASSERT_GE(menu.widgets.materialArray.size(), 5u);
    menu.widgets.maillotArray.clear();
    menu.widgets.culoteArray.clear();
    // The textures look alike but are separate objects, and the checks below compare pointers, so
    // each pattern can be told apart.
    for (int k = 0; k < 10; ++k)
        menu.widgets.maillotArray.push_back(std::make_shared<Texture>(2, 2));
    for (int k = 0; k < 7; ++k) menu.widgets.culoteArray.push_back(std::make_shared<Texture>(2, 2));
    menu.kit().edited().maillot = 1;
    menu.MaillotLeft();
    EXPECT_EQ(menu.kit().edited().maillot, 10);
    // Patterns count from 1 and the textures from 0, so pattern 10 wears texture 9.
    EXPECT_EQ(menu.widgets.materialArray[2]->mainTexture(), menu.widgets.maillotArray[9]);
    menu.MaillotRight();
    EXPECT_EQ(menu.kit().edited().maillot, 1);
    EXPECT_EQ(menu.widgets.materialArray[2]->mainTexture(), menu.widgets.maillotArray[0]);
    menu.kit().edited().culote = 7;
    menu.CuloteRight();
    EXPECT_EQ(menu.kit().edited().culote, 1);
    EXPECT_EQ(menu.widgets.materialArray[4]->mainTexture(), menu.widgets.culoteArray[0]);
}

TEST_F(KitView, CopyingRecoloursTheModel) {
    MenuController& menu = open();
    menu.kit().edited().culote1 = {1, 0, 0, 1};
    menu.kit().edited().culote2 = {0, 0, 1, 1};
    menu.CopyCulote();
    EXPECT_EQ(menu.kit().edited().maillot1, menu.kit().edited().culote1);
    // The edited values alone are not enough: the copied pair must also reach materials 1 and 2,
    // or the model would show the old colours.
    EXPECT_EQ(menu.widgets.materialArray[1]->color(), menu.kit().edited().culote1);
    EXPECT_EQ(menu.widgets.materialArray[2]->color(), menu.kit().edited().culote2);
}

TEST_F(KitView, PayingSavesOnlyWithEnoughTokensAndUnsavedEditsAreDropped) {
    MenuController& menu = open();
    prefs().setInt(ProfileKeys::Gold, 499);
    menu.Clothes();
    menu.kit().edited().maillot = 5;
    menu.kit().edited().maillot1 = glm::vec4(255, 128, 0, 255) / 255.0f;
    // One token short: neither the balance nor the stored pattern may change.
    menu.PayColor();
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 499);
    EXPECT_NE(prefs().getInt(ProfileKeys::TipoMaillot), 5);

    prefs().setInt(ProfileKeys::Gold, 500);
    // Nothing is edited again before this call, so the refused payment must have left the edited
    // kit in place.
    menu.PayColor();
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 0);
    // The menu keeps its own copy of the balance, which has to follow the one in prefs.
    EXPECT_EQ(menu.context().gold, 0);
    EXPECT_EQ(prefs().getInt(ProfileKeys::TipoMaillot), 5);
    EXPECT_EQ(prefs().getString(ProfileKeys::M1), "FF8000");
    EXPECT_TRUE(menu.widgets.mainPanel->activeSelf());

    menu.kit().edited().maillot = 2;
    // Pattern 2 was never paid for, so leaving drops it and loads the saved pattern 5 again.
    menu.BackMenu();
    EXPECT_EQ(menu.kit().edited().maillot, 5);
}

// Fixture for the save dialog. It supplies a kit in which every value differs from the first-run
// kit, and the two matching checks: all of it stored, or none.
class KitSaving : public MenuFixture {
  protected:
    // Opens the kit view with an edited kit that differs from the first-run one.
    // English, and the balance given (the first run writes its own before).
    MenuController& editedKit(int gold = 50) {
        prefs().setInt(ProfileKeys::Lang, 0);
        MenuController& menu = open();
        prefs().setInt(ProfileKeys::Gold, gold);
        ASSERT_TRUE_OR_THROW(press("Kit"));
        menu.kit().edited().maillot = 4;
        menu.kit().edited().culote = 7;
        menu.kit().edited().maillot1 = glm::vec4(255, 128, 0, 255) / 255.0f;
        menu.kit().edited().maillot2 = glm::vec4(16, 32, 48, 255) / 255.0f;
        menu.kit().edited().culote1 = {1, 1, 1, 1};
        menu.kit().edited().culote2 = {0, 0, 1, 1};
        return menu;
    }
    // The strings are the bytes of the colours set in editedKit: 255, 128, 0 gives "FF8000" and
    // 16, 32, 48 gives "102030".
    void expectSaved() {
        EXPECT_EQ(prefs().getString(ProfileKeys::M1), "FF8000");
        EXPECT_EQ(prefs().getString(ProfileKeys::M2), "102030");
        EXPECT_EQ(prefs().getString(ProfileKeys::C1), "FFFFFF");
        EXPECT_EQ(prefs().getString(ProfileKeys::C2), "0000FF");
        EXPECT_EQ(prefs().getInt(ProfileKeys::TipoMaillot), 4);
        EXPECT_EQ(prefs().getInt(ProfileKeys::TipoCulote), 7);
    }
    // Three values suffice to show that nothing was written, since editedKit changes each of them:
    // "FF8000" against "000000", 4 against 1 and 7 against 1.
    void expectFirstRunKit() {
        EXPECT_EQ(prefs().getString(ProfileKeys::M1), "000000");
        EXPECT_EQ(prefs().getInt(ProfileKeys::TipoMaillot), 1);
        EXPECT_EQ(prefs().getInt(ProfileKeys::TipoCulote), 1);
    }
    // The pay button is the first child of the text that asks the question, so it is reached
    // through that text.
    UiButton& payButton(MenuController& menu) {
        return *menu.widgets.unlockColorGoldText->transform()
                    .child(0)
                    .gameObject()
                    .getComponent<UiButton>();
    }
    // The gtest ASSERT macros leave a function with a plain return, which does not compile in
    // editedKit because it returns a reference. Throwing ends the test instead, and gtest reports
    // it as a failure.
    static void ASSERT_TRUE_OR_THROW(bool ok) {
        if (!ok) throw std::runtime_error("the kit button is missing");
    }
};

TEST_F(KitSaving, TheKitScreenOpensFromTheMainMenuWithItsOwnRider) {
    MenuController& menu = open();
    ASSERT_TRUE(press("Kit"));
    EXPECT_TRUE(menu.widgets.customPanel->activeSelf());
    EXPECT_TRUE(menu.widgets.customZone->activeSelf());
    EXPECT_FALSE(menu.widgets.mainZone->activeSelf());
    EXPECT_NE(engine.world().find("KitRider"), nullptr);
    EXPECT_EQ(menu.widgets.maillotArray.size(), 10u);
    EXPECT_EQ(menu.widgets.culoteArray.size(), 7u);
    // The label counts from 1, as the patterns do, and follows each arrow press: stepping left
    // from the first pattern wraps to "10 / 10".
    EXPECT_EQ(text(menu.widgets.texts[3]), "1 / 10");
    ASSERT_TRUE(press("MaillotLeft"));
    EXPECT_EQ(text(menu.widgets.texts[3]), "10 / 10");
    EXPECT_EQ(menu.widgets.materialArray[2]->mainTexture(), menu.widgets.maillotArray[9]);
    ASSERT_TRUE(press("CuloteRight"));
    EXPECT_EQ(text(menu.widgets.texts[4]), "2 / 7");
    EXPECT_EQ(menu.widgets.materialArray[4]->mainTexture(), menu.widgets.culoteArray[1]);
}

TEST_F(KitSaving, TooFewTokensShowTheShortageAGreyPayButtonAndWriteNothing) {
    MenuController& menu = editedKit(499);
    // The dialog opens even with too few tokens, because the video is still a way to save.
    ASSERT_TRUE(press("Save"));
    EXPECT_TRUE(menu.widgets.colorAdPanel->activeSelf());
    EXPECT_EQ(text(menu.widgets.unlockColorGoldText), "YOU NEED 500 TOKEN TO SAVE COLORS.");
    EXPECT_EQ(text(menu.widgets.unlockColorAdText), "OR WATCH AN AD AND SAVE COLORS FOR FREE");
    EXPECT_EQ(text(menu.widgets.equipationGoldText), "499");
    UiButton& pay = payButton(menu);
    EXPECT_FALSE(pay.interactable());
    EXPECT_FALSE(press("PayColor")) << "a greyed-out button takes no press";
    // Even when reached some other way, paying re-reads the balance.
    menu.PayColor();
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 499);
    // Both panels must also stay open after a refused payment, so the player can still choose the
    // video or close the dialog.
    expectFirstRunKit();
    EXPECT_TRUE(menu.widgets.colorAdPanel->activeSelf());
    EXPECT_TRUE(menu.widgets.customPanel->activeSelf());
    ASSERT_TRUE(press("CloseColor"));
    EXPECT_FALSE(menu.widgets.colorAdPanel->activeSelf());
}

TEST_F(KitSaving, ExactlyThePriceSavesTheKitAndLeavesNothing) {
    MenuController& menu = editedKit(500);
    ASSERT_TRUE(press("Save"));
    EXPECT_EQ(text(menu.widgets.unlockColorGoldText), "SAVE EQUIPMENT FOR 500 TOKENS?");
    // The balance equals the price, which is enough: the button is live and the payment leaves
    // exactly 0.
    EXPECT_TRUE(payButton(menu).interactable());
    ASSERT_TRUE(press("PayColor"));
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 0);
    expectSaved();
    EXPECT_FALSE(menu.widgets.colorAdPanel->activeSelf());
    EXPECT_TRUE(menu.widgets.mainPanel->activeSelf());
    EXPECT_FALSE(menu.widgets.customPanel->activeSelf());
    // A second pay (a stale press) finds no tokens and takes none.
    menu.PayColor();
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 0);
}

TEST_F(KitSaving, AWatchedVideoSavesForFreeAndAnUnfinishedOneSavesNothing) {
    MenuController& menu = editedKit(120);
    // Starts above zero so that its reset to 0 after the video can be seen.
    prefs().setInt(ProfileKeys::AdControl, 3);
    DesktopHost& host = PublisherServices::ensure(engine.world());
    // The video lasts 2 seconds. After the first step of 0.5 it is still running and nothing may
    // be saved; eight more steps of 0.25 bring the total to 2.5, past its end.
    host.videoSeconds = 2.0f;
    Constant::instance()->isTest = false;
    ASSERT_TRUE(press("Save"));
    ASSERT_TRUE(press("WatchColor"));
    engine.step(0.5f);
    expectFirstRunKit();
    EXPECT_TRUE(menu.widgets.colorAdPanel->activeSelf());
    for (int k = 0; k < 8; ++k) engine.step(0.25f);
    expectSaved();
    // 120 tokens would not cover the price, and they are left untouched: this way of saving costs
    // nothing.
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 120);
    EXPECT_EQ(prefs().getInt(ProfileKeys::AdControl), 0);
    EXPECT_EQ(menu.context().adControl, 0);
    EXPECT_FALSE(menu.widgets.colorAdPanel->activeSelf());
    EXPECT_TRUE(menu.widgets.mainPanel->activeSelf());
}

TEST_F(KitSaving, TheSaveDialogSpeaksTheMenuLanguage) {
    // The language is set before the menu opens, the balance after it, as in editedKit.
    prefs().setInt(ProfileKeys::Lang, 8);
    MenuController& menu = open();
    prefs().setInt(ProfileKeys::Gold, 600);
    menu.Save();
    // 600 tokens cover the price, so the dialog asks the question instead of reporting a shortage.
    EXPECT_EQ(text(menu.widgets.unlockColorGoldText), "节省500个金币的设备");
    EXPECT_EQ(text(menu.widgets.unlockColorAdText), "观看免费视频并免费保存颜色");
    // The price label is the second child of the pay button, which is itself the first child of
    // the question text.
    UiText* price = menu.widgets.unlockColorGoldText->transform()
                        .child(0)
                        .child(1)
                        .gameObject()
                        .getComponent<UiText>();
    EXPECT_EQ(text(price), "500");
}

// Adds a picker image of known pixels and helpers that turn a fraction of a widget into a touch
// point, so a test can work out beforehand which colour a touch must give.
class ColourPicker : public KitSaving {
  protected:
    // A picker image whose pixel tells where it was read: red = x / 2, green = y / 2.
    void gridImage(MenuController& menu) {
        auto image = std::make_shared<Texture>(512, 512);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                // Halving fits 0 to 511 into a byte, at the cost of two neighbouring columns or
                // rows sharing a value.
                image->setPixel(x, y, glm::u8vec4(x / 2, y / 2, 7, 255));
            }
        }
        // Replaces the menu's own picker image, so it has to run before the first touch on the
        // colours.
        menu.widgets.pickerTexture = image;
    }
    // Uses the same integer halving as the image, so odd positions match too: cell(307, 256) has
    // red 153 and green 128.
    static glm::vec4 cell(int x, int y) { return glm::vec4(x / 2, y / 2, 7, 255) / 255.0f; }
    glm::vec2 onImage(glm::vec2 fraction) { return onWidget("PickerTouch", fraction); }
    // Allows for float rounding between the bytes and the stored colour. Alpha is not compared.
    static void expectNear(const glm::vec4& got, const glm::vec4& want) {
        EXPECT_NEAR(got.r, want.r, 1e-5f);
        EXPECT_NEAR(got.g, want.g, 1e-5f);
        EXPECT_NEAR(got.b, want.b, 1e-5f);
    }
};

TEST_F(ColourPicker, TheSwatchOpensItAndTheLiftOfThatPressDoesNotCloseIt) {
    MenuController& menu = editedKit();
    tap(onWidget("Maillot2", {0.5f, 0.5f}));
    EXPECT_TRUE(menu.kit().picking());
    EXPECT_EQ(menu.kit().currentPicker(), MenuController::kPickMaillot2);
    EXPECT_TRUE(menu.widgets.picker->activeSelf());
    // The next test shows this turning true once a touch starts on the image. False here means
    // that the press which opened the picker was not taken for a pick.
    EXPECT_FALSE(menu.kit().fingerUP());
}

TEST_F(ColourPicker, DraggingAcrossTheImageRecoloursAndLiftingCloses) {
    MenuController& menu = editedKit();
    gridImage(menu);
    ASSERT_TRUE(press("Maillot1"));
    touchDown(onImage({0.25f, 0.25f}));
    // The colour is taken on touch down already, before any movement: a quarter of 512 is 128 on
    // both axes.
    expectNear(menu.kit().edited().maillot1, cell(128, 128));
    EXPECT_TRUE(menu.kit().fingerUP());
    for (float f : {0.4f, 0.6f, 0.75f}) {
        touchMove(onImage({f, 0.5f}));
        // Fractions are cut to whole pixels: 0.4 gives column 204, 0.6 gives 307 and 0.75 gives
        // 384.
        const glm::vec4 want = cell(static_cast<int>(f * 512.0f), 256);
        expectNear(menu.kit().edited().maillot1, want);
        // Each move has to reach the model and the swatch at once, while the picker stays open.
        expectNear(menu.widgets.materialArray[1]->color(), want);
        expectNear(menu.widgets.cm1->color(), want);
        EXPECT_TRUE(menu.kit().picking());
    }
    touchUp(onImage({0.75f, 0.5f}));
    EXPECT_FALSE(menu.kit().picking());
    EXPECT_EQ(menu.kit().currentPicker(), MenuController::kNoPicker);
    EXPECT_FALSE(menu.widgets.picker->activeSelf());
    // Lifting closes the picker but keeps the last colour under the finger.
    expectNear(menu.kit().edited().maillot1, cell(384, 256));
}

TEST_F(ColourPicker, EachSwatchPicksItsOwnColour) {
    struct Case {
        const char* swatch;
        // A pointer to member lets one loop read a different colour of the kit for each swatch.
        glm::vec4 KitDesigner::Kit::*colour;
        std::size_t material;
    };
    for (const Case c : {Case{"Maillot1", &KitDesigner::Kit::maillot1, 1},
                         Case{"Maillot2", &KitDesigner::Kit::maillot2, 2},
                         Case{"Culote1", &KitDesigner::Kit::culote1, 3},
                         Case{"Culote2", &KitDesigner::Kit::culote2, 4}}) {
        MenuController& menu = editedKit();
        gridImage(menu);
        ASSERT_TRUE(press(c.swatch)) << c.swatch;
        // Half of 512 is column 256 and an eighth is row 64. The tap also lifts the finger, which
        // is why the picker is closed afterwards.
        tap(onImage({0.5f, 0.125f}));
        expectNear(menu.kit().edited().*c.colour, cell(256, 64));
        expectNear(menu.widgets.materialArray[c.material]->color(), cell(256, 64));
        EXPECT_FALSE(menu.kit().picking()) << c.swatch;
    }
}

TEST_F(ColourPicker, ATouchStartingOutsideTheImageClosesAtOnceAndPicksNothing) {
    MenuController& menu = editedKit();
    gridImage(menu);
    const glm::vec4 before = menu.kit().edited().culote2;
    ASSERT_TRUE(press("Culote2"));
    // Worked out while the picker is still open, since the touch on the next line hides it.
    const glm::vec2 inside = onImage({0.5f, 0.5f});
    touchDown(onWidget("Picker", {0.01f, 0.5f}));  // the card's margin, beside the colours
    EXPECT_FALSE(menu.kit().picking());
    EXPECT_FALSE(menu.widgets.picker->activeSelf());
    // The same finger now slides over the colours and lifts there; a gesture that began outside
    // must not pick anything.
    touchMove(inside);
    touchUp(inside);
    EXPECT_EQ(menu.kit().edited().culote2, before);
}

TEST_F(ColourPicker, APickedOrangePixelIsSavedAsItsColourString) {
    MenuController& menu = editedKit(700);
    gridImage(menu);
    // This one pixel breaks the pattern around it, so a read from a neighbouring pixel would store
    // a different string.
    menu.widgets.pickerTexture->setPixel(100, 300, {255, 128, 0, 255});
    ASSERT_TRUE(press("Maillot1"));
    // The added half aims at the middle of pixel {100, 300}, so rounding cannot tip the touch into
    // the pixel beside it.
    tap(onImage({100.5f / 512.0f, 300.5f / 512.0f}));
    ASSERT_TRUE(press("Save"));
    ASSERT_TRUE(press("PayColor"));
    EXPECT_EQ(prefs().getString(ProfileKeys::M1), "FF8000");
    const auto back = ColorString::parse(prefs().getString(ProfileKeys::M1));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, glm::u8vec4(255, 128, 0, 255));
}

TEST_F(ColourPicker, BackWithoutSavingShowsTheSavedKitAgain) {
    MenuController& menu = editedKit();
    gridImage(menu);
    ASSERT_TRUE(press("Culote1"));
    const glm::vec2 corner = onImage({0.9f, 0.9f});
    // The finger stays down while the menu is left, so BackMenu has to end the picking itself.
    touchDown(corner);
    ASSERT_TRUE(menu.kit().picking());
    menu.BackMenu();
    EXPECT_FALSE(menu.kit().picking());
    // The first-run kit is stored as "000000", so the reloaded colours, the materials and the
    // swatch are all black.
    const glm::vec4 black{0, 0, 0, 1};
    EXPECT_EQ(menu.kit().edited().maillot1, black);
    EXPECT_EQ(menu.kit().edited().culote1, black);
    EXPECT_EQ(menu.kit().edited().maillot, 1);
    EXPECT_EQ(menu.widgets.materialArray[1]->color(), black);
    EXPECT_EQ(menu.widgets.materialArray[3]->color(), black);
    EXPECT_EQ(menu.widgets.cc1->color(), black);
    EXPECT_EQ(menu.widgets.materialArray[2]->mainTexture(), menu.widgets.maillotArray[0]);
    // The lift arrives after the picker is gone and has to pass without failing.
    touchUp(corner);
}

}  // namespace
}  // namespace velorun::test
