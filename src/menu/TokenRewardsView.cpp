/*
 * Runs the free-token offer from question to prize. FreeCoins() opens the panel and AdNo() closes
 * it; AdYes() hands afterVideo() a callback that closes the panel and pays through
 * ShowRewardedAd2(). The prize is saved to the prefs first, then the values in MenuContext are
 * updated and the reward panel opens. The two banner methods write the texts in the menu's
 * language and leave them alone where it has none.
 */
#include "menu/TokenRewardsView.h"

#include "menu/MenuContext.h"
#include "menu/MenuTexts.h"
#include "menu/MenuUi.h"
#include "platform/Component.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/TextFormat.h"

namespace velorun {

void TokenRewardsView::FreeCoins() {
    // Both offer texts are hidden while the panel is open; closeFreeCoins() brings them back.
    MenuUi::show(w_.getMoneyText, false);
    MenuUi::show(w_.noMoneyText, false);
    MenuUi::show(labels_.freeCoinsLabel, true);
    MenuUi::show(w_.adPanel, true);
}

void TokenRewardsView::closeFreeCoins() {
    MenuUi::show(w_.getMoneyText, true);
    MenuUi::show(w_.noMoneyText, true);
    MenuUi::show(labels_.freeCoinsLabel, false);
    MenuUi::show(w_.adPanel, false);
}

void TokenRewardsView::AdNo() {
    closeFreeCoins();
}

void TokenRewardsView::AdYes() {
    // The callback captures this, so the view must still exist when it runs.
    menu_.afterVideo([this] {
        closeFreeCoins();
        ShowRewardedAd2();
    });
}

void TokenRewardsView::ShowRewardedAd2() {
    const int prize = menu_.owner().random().range(kPrizeMin, kPrizeMax + 1);
    Prefs& prefs = menu_.prefs();
    {
        // The reset count and the prize are one change.
        Prefs::Transaction change(prefs);
        prefs.setInt(ProfileKeys::AdControl, 0);
        PlayerProfile(prefs).addGold(prize);
        change.commit();
    }
    menu_.adControl = 0;
    // Read back after the commit, so the context's gold already includes the prize.
    menu_.gold = prefs.getInt(ProfileKeys::Gold);
    MenuUi::show(w_.adPanel, false);
    MenuUi::setText(w_.prizeText, TextFormat::whole(prize));
    MenuUi::show(w_.rewardPanel, true);
}

void TokenRewardsView::CloseReward() {
    MenuUi::show(w_.rewardPanel, false);
}

void TokenRewardsView::AdBanner() {
    if (const auto words = MenuTexts::tokenOfferTexts(menu_.lang)) {
        MenuUi::setText(w_.noMoneyText, words->noMoney);
        MenuUi::setText(w_.getMoneyText, words->getMoney);
    }
}

void TokenRewardsView::RewardBanner() {
    if (const auto words = MenuTexts::tokenOfferTexts(menu_.lang)) {
        MenuUi::setText(w_.rewardText, words->won);
    }
}

}  // namespace velorun
