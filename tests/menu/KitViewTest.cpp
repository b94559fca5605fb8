#include <gtest/gtest.h>

#include <memory>

#include "menu/MenuFixture.h"
#include "menu/ProfileKeys.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace velorun::test {
namespace {

using KitView = MenuFixture;

TEST_F(KitView, PatternArrowsWrapAndDressTheModel) {
    MenuController& menu = open();
    ASSERT_GE(menu.materialArray.size(), 5u);
    menu.maillotArray.clear();
    menu.culoteArray.clear();
    for (int k = 0; k < 10; ++k) menu.maillotArray.push_back(std::make_shared<Texture>(2, 2));
    for (int k = 0; k < 7; ++k) menu.culoteArray.push_back(std::make_shared<Texture>(2, 2));
    menu.maillot = 1;
    menu.MaillotLeft();
    EXPECT_EQ(menu.maillot, 10);
    EXPECT_EQ(menu.materialArray[2]->mainTexture(), menu.maillotArray[9]);
    menu.MaillotRight();
    EXPECT_EQ(menu.maillot, 1);
    EXPECT_EQ(menu.materialArray[2]->mainTexture(), menu.maillotArray[0]);
    menu.culote = 7;
    menu.CuloteRight();
    EXPECT_EQ(menu.culote, 1);
    EXPECT_EQ(menu.materialArray[4]->mainTexture(), menu.culoteArray[0]);
}

TEST_F(KitView, CopyingRecoloursTheModel) {
    MenuController& menu = open();
    menu.culote1 = {1, 0, 0, 1};
    menu.culote2 = {0, 0, 1, 1};
    menu.CopyCulote();
    EXPECT_EQ(menu.maillot1, menu.culote1);
    EXPECT_EQ(menu.materialArray[1]->color(), menu.culote1);
    EXPECT_EQ(menu.materialArray[2]->color(), menu.culote2);
}

TEST_F(KitView, PayingSavesOnlyWithEnoughTokensAndUnsavedEditsAreDropped) {
    MenuController& menu = open();
    prefs().setInt(ProfileKeys::Gold, 499);
    menu.Clothes();
    menu.maillot = 5;
    menu.maillot1 = glm::vec4(255, 128, 0, 255) / 255.0f;
    menu.PayColor();
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 499);
    EXPECT_NE(prefs().getInt(ProfileKeys::TipoMaillot), 5);

    prefs().setInt(ProfileKeys::Gold, 500);
    menu.PayColor();
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 0);
    EXPECT_EQ(menu.gold, 0);
    EXPECT_EQ(prefs().getInt(ProfileKeys::TipoMaillot), 5);
    EXPECT_EQ(prefs().getString(ProfileKeys::M1), "FF8000");
    EXPECT_TRUE(menu.mainPanel->activeSelf());

    menu.maillot = 2;
    menu.BackMenu();
    EXPECT_EQ(menu.maillot, 5);
}

}  // namespace
}  // namespace velorun::test
