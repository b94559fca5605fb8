#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velorun {

// The menu's texts by language index (0 English ... 8 Chinese). A text a language does not
// have (some widgets are English and Chinese only) reads as nullopt and the widget keeps its text.
class MenuTexts {
  public:
    // Fixed labels of the menu, set by MenuLabels::UpdateLabels.
    enum class Label {
        Settings,
        SelectBike,
        Speed,
        Acceleration,
        Turn,
        Story,
        Survival,
        Endless,
        Control,
        Language,
        Equip,
        Equipped,
        Save,
        Scores,
        EndlessMode,
        SurvivalMode,
        TotalMeters,
        TotalTime,
        Multiplayer,
        FreeCoins,
        Hint1,
        Hint2,
        Hint3,
        Hint4A,
        Hint4B,
        Hint5,
        HintMain,
        // English and Chinese only.
        GetMoreTokens,
        Description,
        DescriptionBody,
        Yes,
        Maillot,
        Culote,
        Maillot1,
        Maillot2,
        Culote1,
        Culote2,
        // Captions of this menu's own buttons.
        Levels,
        Garage,
        Kit,
        Records,
        Back,
        Buy,
        Watch,
        Close,
        Sound,
        Loading,
        CopyToCulote,
        CopyToMaillot,
        DPad,
        Tilt,
        SoundOn,
        SoundOff,
        Subtitle,
        Graphics,
        Ghosts,
        QualityAuto,
        QualityLow,
        QualityMedium,
        QualityHigh,
        Count
    };

    static std::optional<std::string_view> label(Label id, int lang);
    // Caption k of the publisher's level lock overlays (English and Chinese only).
    static std::optional<std::string> lockCaption(int k, int lang);

    // Level map slot of level index i.
    static std::optional<std::string> stageLabel(int lang, int index, bool won);
    static std::optional<std::string_view> prologue(int lang, bool won);

    // Unlock dialog; p is the price.
    static std::optional<std::string> shortageText(int lang, int p);
    static std::optional<std::string> offerText(int lang, int p);
    static std::optional<std::string_view> watchText(int lang);

    // Garage stat line prefixes.
    struct StatLabels {
        std::string_view speed;
        std::string_view acceleration;
        std::string_view turn;
    };
    static std::optional<StatLabels> statLabels(int lang);

    // Kit save dialog: the question with enough tokens, the shortage and the video offer.
    struct KitSaveTexts {
        std::string_view question;
        std::string_view shortage;
        std::string_view videoOffer;
    };
    static std::optional<KitSaveTexts> kitSaveTexts(int lang);

    // Free-tokens offer and reward dialog: too few tokens, the offer, the reward title.
    struct TokenOfferTexts {
        std::string_view noMoney;
        std::string_view getMoney;
        std::string_view won;
    };
    static std::optional<TokenOfferTexts> tokenOfferTexts(int lang);

    // Tips of the overlay language ("zh" or "en"); nullopt for any other code.
    static std::optional<std::string_view> notEnoughGoldTip(std::string_view overlayLang);
    static std::optional<std::string_view> levelLockedTip(std::string_view overlayLang);
};

}  // namespace velorun
