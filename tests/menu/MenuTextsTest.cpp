#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "menu/MenuFixture.h"
#include "menu/MenuTexts.h"
#include "platform/Transform.h"
#include "platform/ui/UiToggle.h"
#include "shared/ProfileKeys.h"

namespace velorun::test {
namespace {

using L = MenuTexts::Label;

struct LabelCase {
    L label;
    int lang;
    std::string_view text;
};

TEST(MenuTextsTable, EachLanguageIndexGivesItsOwnText) {
    const LabelCase cases[] = {
        {L::Settings, 0, "SETTINGS"},
        {L::Settings, 1, "CONFIGURACIÓN"},
        {L::Settings, 4, "CONFIGURACIÓ"},
        {L::SelectBike, 6, "WÄHLE DEIN FAHRRAD"},
        {L::Speed, 6, "GESCHWINDGKEIT"},
        {L::Turn, 3, "RAYON DE COURBURE"},
        {L::Turn, 4, "RÁTIO DE GIR"},
        {L::Turn, 7, "RÁCIO DE GIRO\n"},
        {L::Turn, 8, "圈数"},
        {L::Story, 5, "GIRO"},
        {L::Survival, 2, "BIZIRAUPEN MODUA"},
        {L::Endless, 3, "INFINITY"},
        {L::Control, 7, "CONTROLO"},
        {L::Language, 1, "LENGUAJE"},
        {L::Equip, 3, "ÉQUIPER"},
        {L::Equipped, 0, "EQUIPED"},
        {L::Equipped, 8, "装备"},
        {L::Equip, 8, "装备"},
        {L::Save, 6, "ÄNDERUNGEN SPEICHERN"},
        {L::Scores, 4, "ELS TEUS RÈCORDS"},
        {L::EndlessMode, 2, "AMAIGABEA:"},
        {L::SurvivalMode, 8, "生存:"},
        {L::TotalMeters, 7, "DISTÄNCIA TOTAL:"},
        {L::TotalTime, 6, "GESAMTZEIT:"},
        {L::Multiplayer, 2, "ONLINE"},
        {L::Multiplayer, 7, "MULTI-JUGADOR"},
        {L::FreeCoins, 5, "PUOI VEDERE UNA PUBBLICITÀ E GUADAGNARE GETTONI"},
        {L::Hint1, 6, "GESTALTE DEIN TRIKOT UND DEINE RADLERHOSE GANZ NACH DEINEM GESCHMACK"},
        {L::Hint2, 3,
         "AMÉLIOREZ VOTRE VÉLO POUR PASSER AU NIVEAU SUPÉRIEUR ET OBTENIR DE MEILLEURS SCORES"},
        {L::Hint3, 3, "N’OUBLIEZ PAS DE FREINER EN PRENANT LES VIRAGES"},
        {L::Hint4A, 8, "D PAD->简单控制"},
        {L::Hint4B, 1, "ACELERÓMETRO -> AUMENTA LA DIFICULTAD, CONSIGUE LA COPA Y GANA MÁS TOKENS"},
        {L::Hint5, 2, "IKUSI BIDEOAK TOKENAK LORTU ETA BIZIKLETA HOBETZEKO"},
        {L::HintMain, 6, "RATSCHLÄGE"},
        {L::HintMain, 3, "RECOMMANDATIONS"},
        {L::GetMoreTokens, 0, "GET MORE TOKENS"},
        {L::DescriptionBody, 8, "骑上你的公路自行车，战胜所有对手，抵达终点吧！"},
        {L::Culote2, 8, "裤子 2"},
    };
    for (const LabelCase& c : cases) {
        const auto text = MenuTexts::label(c.label, c.lang);
        ASSERT_TRUE(text.has_value()) << static_cast<int>(c.label) << " lang " << c.lang;
        EXPECT_EQ(*text, c.text) << static_cast<int>(c.label) << " lang " << c.lang;
    }
}

TEST(MenuTextsTable, EveryLanguageHasEveryLabelOfTheSharedTables) {
    for (int label = 0; label <= static_cast<int>(L::HintMain); ++label) {
        for (int lang = 0; lang <= 8; ++lang) {
            EXPECT_TRUE(MenuTexts::label(static_cast<L>(label), lang).has_value())
                << label << " lang " << lang;
        }
    }
}

TEST(MenuTextsTable, TheEnglishAndChineseOnlyWidgetsAndBadIndicesKeepTheirText) {
    for (L only : {L::GetMoreTokens, L::Description, L::Yes, L::Maillot, L::Culote1}) {
        for (int lang = 1; lang <= 7; ++lang) {
            EXPECT_FALSE(MenuTexts::label(only, lang).has_value()) << static_cast<int>(only);
        }
    }
    EXPECT_FALSE(MenuTexts::lockCaption(0, 3).has_value());
    for (int bad : {-1, 9, 42}) {
        EXPECT_FALSE(MenuTexts::label(L::Settings, bad).has_value()) << bad;
        EXPECT_FALSE(MenuTexts::lockCaption(0, bad).has_value()) << bad;
    }
    EXPECT_FALSE(MenuTexts::label(L::Count, 0).has_value());
}

class MenuLanguage : public MenuFixture {
  protected:
    // Switches the settings toggles to one language as the pointer would.
    void choose(MenuController& menu, int lang) {
        for (int k = 0; k < MenuController::kLanguageToggles; ++k) {
            toggle(menu, k).setIsOnWithoutNotify(false);
        }
        toggle(menu, lang).setIsOn(true);
    }
    static UiToggle& toggle(MenuController& menu, int k) {
        return *menu.toggleLanguage->child(static_cast<std::size_t>(k))
                    .gameObject()
                    .getComponent<UiToggle>();
    }
};

TEST_F(MenuLanguage, TheTogglesRelabelTheMenuAndOnlyEnglishOrChineseTouchTheLockCaptions) {
    prefs().setInt(ProfileKeys::Lang, 0);
    MenuController& menu = open();
    ASSERT_GE(menu.Unlocklevels.size(), 3u);
    EXPECT_EQ(text(menu.Unlocklevels[0]), "First0Level");
    EXPECT_EQ(text(menu.Unlocklevels[2]), "First2Level");

    choose(menu, 1);
    EXPECT_EQ(menu.lang, 1);
    EXPECT_EQ(text(menu.settingsLabel), "CONFIGURACIÓN");
    EXPECT_EQ(text(menu.storylabel), "VUELTA");
    EXPECT_EQ(text(menu.speedLabel), "VELOCIDAD");
    EXPECT_EQ(text(menu.scoresLabel), "TUS RECORDS");
    EXPECT_EQ(text(menu.hint4LabelA), "D PAD -> CONTROL SENCILLO");
    EXPECT_EQ(text(menu.Unlocklevels[1]), "First1Level");

    choose(menu, 7);
    EXPECT_EQ(text(menu.turnLabel), "RÁCIO DE GIRO\n");

    choose(menu, 8);
    EXPECT_EQ(text(menu.settingsLabel), "设置");
    EXPECT_EQ(text(menu.equippedLabel), text(menu.equipLabel));
    EXPECT_EQ(text(menu.Unlocklevels[1]), "第1关");
}

TEST_F(MenuLanguage, EveryLabelHasAWidgetInTheScene) {
    MenuController& menu = open();
    const std::pair<UiText * MenuController::*, const char*> fields[] = {
        {&MenuController::settingsLabel, "settingsLabel"},
        {&MenuController::selectBikeLabel, "selectBikeLabel"},
        {&MenuController::speedLabel, "speedLabel"},
        {&MenuController::accelerationLabel, "accelerationLabel"},
        {&MenuController::turnLabel, "turnLabel"},
        {&MenuController::storylabel, "storylabel"},
        {&MenuController::survivalLabel, "survivalLabel"},
        {&MenuController::endlessLabel, "endlessLabel"},
        {&MenuController::controlLabel, "controlLabel"},
        {&MenuController::languageLabel, "languageLabel"},
        {&MenuController::equipLabel, "equipLabel"},
        {&MenuController::saveLabel, "saveLabel"},
        {&MenuController::equippedLabel, "equippedLabel"},
        {&MenuController::scoresLabel, "scoresLabel"},
        {&MenuController::endlessModeLabel, "endlessModeLabel"},
        {&MenuController::survivalModeLabel, "survivalModeLabel"},
        {&MenuController::endlessModeLabel2, "endlessModeLabel2"},
        {&MenuController::survivalModeLabel2, "survivalModeLabel2"},
        {&MenuController::totalMetersLabel, "totalMetersLabel"},
        {&MenuController::totalTimeLabel, "totalTimeLabel"},
        {&MenuController::multiplayerlabel, "multiplayerlabel"},
        {&MenuController::freeCoinsLabel, "freeCoinsLabel"},
        {&MenuController::hint1Label, "hint1Label"},
        {&MenuController::hint2Label, "hint2Label"},
        {&MenuController::hint3Label, "hint3Label"},
        {&MenuController::hint4LabelA, "hint4LabelA"},
        {&MenuController::hint4LabelB, "hint4LabelB"},
        {&MenuController::hint5Label, "hint5Label"},
        {&MenuController::hintMain, "hintMain"},
        {&MenuController::GETMORETOKENS, "GETMORETOKENS"},
        {&MenuController::noMoneyText, "noMoneyText"},
        {&MenuController::getMoneyText, "getMoneyText"},
        {&MenuController::rewardText, "rewardText"},
        {&MenuController::prizeText, "prizeText"},
        {&MenuController::unlockColorGoldText, "unlockColorGoldText"},
        {&MenuController::unlockColorAdText, "unlockColorAdText"},
        {&MenuController::equipationGoldText, "equipationGoldText"},
    };
    for (const auto& [field, name] : fields) EXPECT_NE(menu.*field, nullptr) << name;
    ASSERT_GE(menu.texts.size(), 11u);
    for (std::size_t k = 0; k < 11; ++k) EXPECT_NE(menu.texts[k], nullptr) << "texts " << k;
    // Each row of the records shows under its own copy of the mode labels.
    EXPECT_NE(menu.endlessModeLabel, menu.endlessModeLabel2);
    EXPECT_NE(menu.survivalModeLabel, menu.survivalModeLabel2);
}

TEST_F(MenuLanguage, ChineseRelabelsTheKitScreenAndTheMenusOwnCaptions) {
    prefs().setInt(ProfileKeys::Lang, 0);
    MenuController& menu = open();
    EXPECT_EQ(text(menu.texts[5]), "MAILLOT");
    EXPECT_EQ(text(menu.saveLabel), "SAVE CHANGES");
    EXPECT_EQ(text(menu.multiplayerlabel), "MULTIPLAYER");
    choose(menu, 8);
    EXPECT_EQ(text(menu.texts[5]), "衣服");
    EXPECT_EQ(text(menu.texts[10]), "裤子 2");
    EXPECT_EQ(text(menu.texts[2]), "确定");
    EXPECT_EQ(text(menu.saveLabel), "保存更改");
    EXPECT_EQ(text(menu.endlessModeLabel2), "无止境:");
    EXPECT_EQ(text(menu.GETMORETOKENS), "免费领取更多金币");
    EXPECT_EQ(text(object("Kit").getComponentInChildren<UiText>()), "服装");
    menu.Clothes();
    EXPECT_EQ(text(object("CopyMaillot").getComponentInChildren<UiText>()), "衣服 > 裤子");
    EXPECT_EQ(text(menu.texts[3]), "1 / 10") << "the pattern numbers keep their own text";
}

TEST_F(MenuLanguage, GermanLastsForThisVisitOnly) {
    prefs().setInt(ProfileKeys::Lang, 0);
    MenuController& menu = open();
    choose(menu, 6);
    EXPECT_EQ(text(menu.languageLabel), "SPRACHE");
    EXPECT_EQ(prefs().getInt(ProfileKeys::Lang), 0);

    MenuController& again = open();
    EXPECT_EQ(again.lang, 0);
    EXPECT_EQ(text(again.languageLabel), "LANGUAGE");
    EXPECT_TRUE(toggle(again, 0).isOn());
    EXPECT_FALSE(toggle(again, 6).isOn());
}

TEST_F(MenuLanguage, NoToggleOnKeepsTheLanguage) {
    prefs().setInt(ProfileKeys::Lang, 3);
    MenuController& menu = open();
    for (int k = 0; k < MenuController::kLanguageToggles; ++k) {
        toggle(menu, k).setIsOnWithoutNotify(false);
    }
    menu.ChangeLanguage();
    EXPECT_EQ(menu.lang, 3);
    EXPECT_EQ(text(menu.controlLabel), "COMMANDE");
}

}  // namespace
}  // namespace velorun::test
