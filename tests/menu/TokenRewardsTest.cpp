/*
 * Follows the token offer from the main menu button through the ad panel to the reward panel,
 * checking which labels are active and what the profile and the menu's context hold. Accepting
 * pays a random prize and clears the video counter, while declining, or a video nobody confirms,
 * leaves both keys alone. Prizes are measured as the change in Gold, which starts at 50. Payouts
 * are also repeated with fixed seeds, and once with a store that refuses Gold, to show that the
 * two writes stand or fall together.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/MenuFixture.h"
#include "menu/MenuTexts.h"
#include "platform/Random.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/PublisherServices.h"
#include "shared/ProfileKeys.h"
#include "support/RefusingStore.h"

namespace velorun::test {
namespace {

class TokenRewards : public MenuFixture {
  protected:
    // Null counts as not shown, so an EXPECT_TRUE also proves that the widget exists, while an
    // EXPECT_FALSE does not. Only the object's own flag is read, not those of its parents.
    static bool shown(const UiText* t) { return t && t->gameObject().activeSelf(); }
    static bool shown(const GameObject* o) { return o && o->activeSelf(); }
};

TEST_F(TokenRewards, TheMainMenuButtonOpensTheOfferWithItsOwnCaption) {
    prefs().setInt(ProfileKeys::Lang, 0);
    MenuController& menu = open();
    EXPECT_EQ(text(menu.widgets.GETMORETOKENS), "GET MORE TOKENS");
    ASSERT_TRUE(press("FreeTokens"));
    EXPECT_TRUE(shown(menu.widgets.adPanel));
    // The ad panel carries several captions. Reached through this button it must show
    // freeCoinsLabel, with the other two hidden.
    EXPECT_TRUE(shown(menu.widgets.freeCoinsLabel));
    EXPECT_FALSE(shown(menu.widgets.getMoneyText));
    EXPECT_FALSE(shown(menu.widgets.noMoneyText));
    EXPECT_EQ(text(menu.widgets.freeCoinsLabel), "WATCH AN AD AND EARN SOME TOKENS");
}

TEST_F(TokenRewards, AWatchedVideoPaysBetween100And450AndResetsTheVideoCounter) {
    MenuController& menu = open();
    // The counter starts above zero, so that its reset to 0 can be seen below.
    prefs().setInt(ProfileKeys::AdControl, 2);
    ASSERT_TRUE(press("FreeTokens"));
    ASSERT_TRUE(press("AdYes"));
    // 50 is the opening balance: a stored 180 would mean a prize of 130.
    const int prize = prefs().getInt(ProfileKeys::Gold) - 50;
    EXPECT_GE(prize, MenuController::kPrizeMin);
    EXPECT_LE(prize, MenuController::kPrizeMax);
    EXPECT_EQ(text(menu.widgets.prizeText), std::to_string(prize));
    // The context keeps its own gold and adControl beside the profile, so a payout has to update
    // both places.
    EXPECT_EQ(menu.context().gold, 50 + prize);
    EXPECT_EQ(prefs().getInt(ProfileKeys::AdControl), 0);
    EXPECT_EQ(menu.context().adControl, 0);
    EXPECT_FALSE(shown(menu.widgets.adPanel));
    EXPECT_TRUE(shown(menu.widgets.rewardPanel));
    // Paying out also swaps the offer's own caption back for getMoneyText.
    EXPECT_FALSE(shown(menu.widgets.freeCoinsLabel));
    EXPECT_TRUE(shown(menu.widgets.getMoneyText));
    // moneyText is read after another frame, whereas prizeText has to be right straight after the
    // press.
    engine.step(kFrame);
    EXPECT_EQ(text(menu.widgets.moneyText), std::to_string(50 + prize));
    ASSERT_TRUE(press("CloseReward"));
    EXPECT_FALSE(shown(menu.widgets.rewardPanel));
}

// The reset count and the prize are one change: a kill between them keeps neither.
TEST_F(TokenRewards, ARewardTheProfileCannotKeepWholeKeepsNothingOfIt) {
    open();
    prefs().setInt(ProfileKeys::AdControl, 2);
    RefusingStore store(engine, ProfileKeys::Gold);
    ASSERT_TRUE(store.ready());
    // The menu is opened again once the refusing store is in place, so the payout runs against it.
    open();
    ASSERT_TRUE(press("FreeTokens"));
    ASSERT_TRUE(press("AdYes"));
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 50);
    // Written on its own, the counter would be 0 here while Gold is still 50. The 2 shows that
    // refusing the prize takes back the reset as well.
    EXPECT_EQ(prefs().getInt(ProfileKeys::AdControl), 2);
}

TEST_F(TokenRewards, ThePrizeComesFromTheGamesRandomAndReachesBothEnds) {
    MenuController& menu = open();
    // Seeds the engine's generator, pays once and returns the gain. Gold keeps growing from call
    // to call, hence the difference; calling ShowRewardedAd2 directly spares thousands of trips
    // through the panels.
    const auto prizeFor = [&](std::uint32_t seed) {
        engine.random().seed(seed);
        const int before = prefs().getInt(ProfileKeys::Gold);
        menu.ShowRewardedAd2();
        return prefs().getInt(ProfileKeys::Gold) - before;
    };
    EXPECT_EQ(prizeFor(77), prizeFor(77)) << "a seed replays the same prize";
    // A second generator with the same seed predicts the prize. The upper bound of range is
    // exclusive, hence kPrizeMax + 1, and the match also requires that nothing else is drawn
    // between seeding and paying.
    Random expected(91);
    engine.random().seed(91);
    const int before = prefs().getInt(ProfileKeys::Gold);
    menu.ShowRewardedAd2();
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold) - before,
              expected.range(MenuController::kPrizeMin, MenuController::kPrizeMax + 1));
    // Fixed seeds: the draws are the same on every run.
    int lowest = 1000;
    // 1000 lies above the prizes and 0 below them, so the first prize replaces both starting
    // values.
    int highest = 0;
    // From 100 to 450 there are 351 possible prizes, so 3000 draws give each about 8.5 chances to
    // turn up.
    for (int k = 0; k < 3000; ++k) {
        const int prize = prizeFor(static_cast<std::uint32_t>(k) + 1000u);
        lowest = std::min(lowest, prize);
        highest = std::max(highest, prize);
    }
    EXPECT_EQ(lowest, MenuController::kPrizeMin);
    EXPECT_EQ(highest, MenuController::kPrizeMax);
}

TEST_F(TokenRewards, DecliningOrAnUnwatchedVideoPaysNothing) {
    MenuController& menu = open();
    // 75 differs from the opening balance of 50, so a profile that was reset would not pass for
    // one left alone.
    prefs().setInt(ProfileKeys::Gold, 75);
    prefs().setInt(ProfileKeys::AdControl, 3);
    ASSERT_TRUE(press("FreeTokens"));
    ASSERT_TRUE(press("AdNo"));
    EXPECT_FALSE(shown(menu.widgets.adPanel));
    EXPECT_FALSE(shown(menu.widgets.freeCoinsLabel));
    EXPECT_TRUE(shown(menu.widgets.noMoneyText));
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 75);
    EXPECT_EQ(prefs().getInt(ProfileKeys::AdControl), 3);

    // A video the host never confirms leaves the offer open and the profile as it was.
    PublisherServices::ensure(engine.world()).videoSeconds = 600.0f;
    Constant::instance()->isTest = false;
    ASSERT_TRUE(press("FreeTokens"));
    ASSERT_TRUE(press("AdYes"));
    // Ten steps of 0.25 make 2.5 seconds, far short of the 600 the video lasts, so no confirmation
    // can come while the test watches.
    for (int k = 0; k < 10; ++k) engine.step(0.25f);
    EXPECT_TRUE(shown(menu.widgets.adPanel));
    EXPECT_FALSE(shown(menu.widgets.rewardPanel));
    EXPECT_EQ(prefs().getInt(ProfileKeys::Gold), 75);
    EXPECT_EQ(prefs().getInt(ProfileKeys::AdControl), 3);
}

TEST_F(TokenRewards, TheBannersFollowTheLanguageAndABadIndexKeepsThem) {
    struct Case {
        int lang;
        const char* noMoney;
        const char* getMoney;
        const char* won;
    };
    MenuController& menu = open();
    // The order matters: 12 is an index without texts and follows 8, so it must still show the
    // Chinese banners. Placed after case 0 it would have to expect the English ones.
    for (const Case c : {Case{0, "YOU DONT HAVE ENOUGH TOKENS", "WATCH AN AD AND EARN SOME TOKENS",
                              "YOU HAVE WON"},
                         Case{3, "VOUS N'AVEZ PAS ASSEZ DE TOKENS",
                              "VOUS POUVEZ VOIR UNE PUB ET GAGNER DES TOKENS", "VOUS AVEZ GAGNÉ"},
                         Case{7, "NÃO TENS TOKENS SUFICIENTES",
                              "PODES VER UM ANÚNCIO E GANHARES TOKENS", "Você ganhou"},
                         Case{8, "你没有足够的金币", "你可以免费观看视频，获得金币", "获得了"},
                         Case{12, "你没有足够的金币", "你可以免费观看视频，获得金币", "获得了"}}) {
        // The index is set on the context and the banner methods are called directly, so one open
        // menu serves all the cases.
        menu.context().lang = c.lang;
        menu.AdBanner();
        menu.RewardBanner();
        EXPECT_EQ(text(menu.widgets.noMoneyText), c.noMoney) << c.lang;
        EXPECT_EQ(text(menu.widgets.getMoneyText), c.getMoney) << c.lang;
        EXPECT_EQ(text(menu.widgets.rewardText), c.won) << c.lang;
    }
}

}  // namespace
}  // namespace velorun::test
