#pragma once

#include "menu/MenuLabels.h"

namespace velorun {

class GameObject;
class MenuContext;
class UiText;

// The free tokens: the offer dialog, the video, the prize it pays and the dialog that shows it,
// and the two banners' texts in the menu's language.
class TokenRewardsView {
  public:
    // A free-tokens video pays this many tokens, both ends possible.
    static constexpr int kPrizeMin = 100;
    static constexpr int kPrizeMax = 450;

    // What the scene builder places for the free tokens.
    struct Widgets {
        GameObject* adPanel = nullptr;
        GameObject* rewardPanel = nullptr;
        UiText* prizeText = nullptr;
        UiText* noMoneyText = nullptr;
        UiText* getMoneyText = nullptr;
        UiText* rewardText = nullptr;
    };

    TokenRewardsView(MenuContext& context, const Widgets& widgets,
                     const MenuLabels::Widgets& labels)
        : menu_(context), w_(widgets), labels_(labels) {}

    void FreeCoins();
    void AdYes();
    void AdNo();
    void ShowRewardedAd2();
    void CloseReward();
    void AdBanner();
    void RewardBanner();

  private:
    void closeFreeCoins();

    MenuContext& menu_;
    const Widgets& w_;
    const MenuLabels::Widgets& labels_;
};

}  // namespace velorun
