/*
 * Runs the garage inside a whole menu: a profile is written to prefs, the menu is opened, a bike
 * is picked and a button pressed, then prefs and widgets are read back. State lives in the prefs
 * strings and balance, in GameDataManager's shared index, and in button names such as "Buy-2",
 * from which actions take their bike. The profile has to be in place before the menu opens. A last
 * test checks the repair of a bike string without any menu.
 */
#include <gtest/gtest.h>

#include "art/ArrowMarkerModel.h"
#include "menu/BikeShop.h"
#include "menu/MenuFixture.h"
#include "platform/Transform.h"
#include "platform/ui/UiImage.h"

namespace velorun::test {
namespace {

class GarageTest : public MenuFixture {
  protected:
    // Fills the profile, opens the menu on it and enters the garage. Bikes has one digit per bike:
    // 0 not owned, 1 owned, 2 equipped, so "21000" means bike 1 equipped and bike 2 owned. Speed,
    // Accel and Turn hold one upgrade level per bike in the same order.
    MenuController& garage(std::string bikes, int gold, std::string speed = "00000", int lang = 0) {
        prefs().setString("M1", "000000");
        prefs().setString("Bikes", bikes);
        prefs().setString("Speed", speed);
        prefs().setString("Accel", "00000");
        prefs().setString("Turn", "00000");
        prefs().setInt("Gold", gold);
        prefs().setInt("Lang", lang);
        MenuController& m = open();
        m.Taller();
        return m;
    }
    // Selects a bike, counted from 1, without a tap in the 3D scene. The index is set before the
    // figures are refreshed, and the panel's child 1 is switched on by hand because no tap does it
    // here.
    void pick(MenuController& m, int bike) {
        GameDataManager::Instance().index = bike;
        m.ModifyBikeData(bike);
        m.widgets.expoPanel->transform().child(1).gameObject().setActive(true);
    }
    // Reads an ability's level off the screen: children 0 to 4 of the group are its bar segments,
    // and one is filled when it has the bar2 colour. Child 5 is the upgrade button.
    int filled(GameObject* group, const MenuController& m) {
        int n = 0;
        for (std::size_t s = 0; s < 5; ++s) {
            if (group->transform().child(s).gameObject().getComponent<UiImage>()->color() ==
                m.widgets.bar2)
                ++n;
        }
        return n;
    }
    GameObject& upgrade(GameObject* group) { return group->transform().child(5).gameObject(); }
};

TEST_F(GarageTest, TheFirstBikeOnTheFirstRunProfile) {
    MenuController& m = garage("20000", 50);
    pick(m, 1);
    EXPECT_EQ(text(m.widgets.bikeName), "Davud UVO");
    EXPECT_EQ(text(m.widgets.maxSpeedText), "Speed : 40 KM/H");
    EXPECT_EQ(text(m.widgets.maxAccelText), "Acceleration : 1.0");
    EXPECT_EQ(text(m.widgets.maxTurnText), "Turn ratio : 1.0");
    EXPECT_TRUE(m.widgets.equippedLabel->gameObject().activeSelf());
    EXPECT_FALSE(m.widgets.buyButton->activeSelf());
    EXPECT_FALSE(m.widgets.useButton->activeSelf());
    for (GameObject* g : {m.widgets.ability1, m.widgets.ability2, m.widgets.ability3}) {
        EXPECT_EQ(filled(g, m), 0);
        EXPECT_TRUE(upgrade(g).activeSelf());
        EXPECT_EQ(text(upgrade(g).transform().child(0).gameObject().getComponent<UiText>()), "100");
    }
    // The name carries the action, the bike and the price, and pressing the button acts on these.
    EXPECT_EQ(upgrade(m.widgets.ability1).name(), "ImproveSpeed-1-100");
    EXPECT_EQ(upgrade(m.widgets.ability3).name(), "ImproveTurn-1-100");
}

TEST_F(GarageTest, AnUpgradedBikeShowsItsFigures) {
    // The third digit of "00200" gives bike 3 speed level 2, hence two filled segments. Its
    // acceleration is still at level 0, yet the upgrade costs 300: the price follows the bike, not
    // the level.
    MenuController& m = garage("21100", 0, "00200", 8);
    pick(m, 3);
    EXPECT_EQ(text(m.widgets.maxSpeedText), "速度 : 50 KM/H");
    EXPECT_EQ(filled(m.widgets.ability1, m), 2);
    EXPECT_EQ(upgrade(m.widgets.ability2).name(), "ImproveAccel-3-300");
}

TEST_F(GarageTest, TappingABikeInTheGarageSelectsIt) {
    MenuController& m = garage("20000", 50);
    engine.step(kFrame);
    // Straight down onto bike 4 from above it, as the pointer's ray would come.
    m.pickBikeAt({-1.0f, -1.0f});  // off the screen: nothing
    EXPECT_EQ(m.screens().expoPos(), 0);
    // The camera stands 4 units from bike 4 along negative z and aims 0.6 above its origin, so a
    // ray through the middle of the view meets the bike.
    m.widgets.Camera3D->setPosition(m.widgets.expoBikeArray[3]->position() +
                                    glm::vec3(0, 0, -4.0f));
    m.widgets.Camera3D->lookAt(m.widgets.expoBikeArray[3]->position() + glm::vec3(0, 0.6f, 0));
    engine.step(kFrame);
    // The pose is set again after the frame, so the pick starts from exactly this view whatever
    // the step did to the camera.
    m.widgets.Camera3D->setPosition(m.widgets.expoBikeArray[3]->position() +
                                    glm::vec3(0, 0, -4.0f));
    m.widgets.Camera3D->lookAt(m.widgets.expoBikeArray[3]->position() + glm::vec3(0, 0.6f, 0));
    m.pickBikeAt({640.0f, 360.0f});
    EXPECT_EQ(m.screens().expoPos(), 1);
    EXPECT_EQ(GameDataManager::Instance().index, 4);
    EXPECT_EQ(text(m.widgets.bikeName), "Radera Durov");
    // Bike 4 has digit 0 in "20000", so it is offered for sale and the button takes its number.
    EXPECT_EQ(m.widgets.buyButton->name(), "Buy-4");
    EXPECT_TRUE(m.widgets.buysBtn->activeSelf());
}

TEST_F(GarageTest, AQuickTapOnABikeSelectsIt) {
    MenuController& m = garage("20000", 50);
    engine.step(kFrame);
    m.widgets.Camera3D->setPosition(m.widgets.expoBikeArray[3]->position() +
                                    glm::vec3(0, 0, -4.0f));
    m.widgets.Camera3D->lookAt(m.widgets.expoBikeArray[3]->position() + glm::vec3(0, 0.6f, 0));
    engine.step(kFrame);
    m.widgets.Camera3D->setPosition(m.widgets.expoBikeArray[3]->position() +
                                    glm::vec3(0, 0, -4.0f));
    m.widgets.Camera3D->lookAt(m.widgets.expoBikeArray[3]->position() + glm::vec3(0, 0.6f, 0));
    // Press and release within one frame, as a touchpad tap arrives.
    engine.input().touchDown(0, {640.0f, 360.0f});
    // Both events are queued before the step, so code that only looked for a finger still held
    // during the frame would miss this tap.
    engine.input().touchUp(0, {640.0f, 360.0f});
    engine.step(kFrame);
    EXPECT_EQ(GameDataManager::Instance().index, 4);
    EXPECT_EQ(text(m.widgets.bikeName), "Radera Durov");
}

TEST_F(GarageTest, TheMenusRidersSitOnTheEquippedBike) {
    MenuController& m = garage("12000", 0);  // bike 2 equipped before the menu opens
    ASSERT_EQ(m.widgets.riderBikes.size(), 3u) << "main view, garage and kit stage";
    // True only if every set shows model n and hides all the others. Bikes count from 1 and the
    // sets from 0, so n = 2 needs index 1 active.
    auto onBike = [&](int n) {
        for (const auto& set : m.widgets.riderBikes) {
            for (std::size_t i = 0; i < set.size(); ++i) {
                if (set[i]->activeSelf() != (static_cast<int>(i) == n - 1)) return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(onBike(2));
    pick(m, 1);
    // press finds a button by name, so the name is given here; bike 1 is owned in "12000" and may
    // be equipped.
    m.widgets.useButton->setName("Use-1");
    ASSERT_TRUE(press("Use-1"));
    EXPECT_TRUE(onBike(1));
    // The arrow points at the equipped bike from just above it.
    const glm::vec3 gap = m.widgets.arrow->position() - m.widgets.expoBikeArray[0]->position();
    EXPECT_FLOAT_EQ(gap.x, 0.0f);
    EXPECT_LT(gap.y + ArrowMarkerModel::downHeight, 1.5f) << "the arrow tip just over the bike";
}

TEST_F(GarageTest, ExactlyThePriceBuysTheBike) {
    MenuController& m = garage("20000", 0);
    const int price = m.widgets.priceArray[1];
    // The price is known only once the menu is open, so the balance is set afterwards. Prices
    // count from 0: bike 2 is at index 1.
    prefs().setInt("Gold", price);
    pick(m, 2);
    ASSERT_TRUE(press("Buy-2"));
    EXPECT_EQ(prefs().getInt("Gold"), 0);
    // A bought bike becomes owned, digit 1, but is not equipped; bike 1 keeps its 2 and the Use
    // button replaces Buy.
    EXPECT_EQ(prefs().getString("Bikes"), "21000");
    EXPECT_TRUE(m.widgets.useButton->activeSelf());
    EXPECT_EQ(m.widgets.useButton->name(), "Use-2");
    EXPECT_FALSE(m.widgets.buyButton->activeSelf());
}

TEST_F(GarageTest, OneTokenShortBuysNothing) {
    MenuController& m = garage("20000", 0);
    prefs().setInt("Gold", m.widgets.priceArray[4] - 1);
    pick(m, 5);
    // The button still takes the press; it is the purchase itself that refuses a balance one below
    // the price.
    ASSERT_TRUE(press("Buy-5"));
    EXPECT_EQ(prefs().getInt("Gold"), m.widgets.priceArray[4] - 1);
    EXPECT_EQ(prefs().getString("Bikes"), "20000");
    EXPECT_TRUE(m.widgets.buyButton->activeSelf());
}

TEST_F(GarageTest, EquippingTakesTheBikeFromTheButtonName) {
    struct Case {
        const char* bikes;
        int selected;  // GameDataManager.index left by an earlier tap
        const char* button;
        const char* after;
    };
    // Equipping turns the old 2 into 1 and the named bike's digit into 2: "21110" with Use-4 gives
    // "11120". Bikes not owned, numbers outside 1 to 5, and missing or non-numeric numbers leave
    // the string as it was.
    const Case cases[] = {
        {"21100", 1, "Use-4", "21100"},  // bike 4 is not owned
        {"21110", 0, "Use-4", "11120"},  // the index is ignored
        {"11120", 4, "Use-4", "11120"},  // equipping the equipped bike
        {"21000", 0, "Use-2", "12000"}, {"21000", 2, "Use-0", "21000"},
        {"21000", 2, "Use-6", "21000"}, {"21000", 2, "Use-", "21000"},
        {"21000", 2, "Use-x", "21000"},
    };
    for (const Case& c : cases) {
        MenuController& m = garage(c.bikes, 0);
        GameDataManager::Instance().index = c.selected;
        select(c.button);
        // Calling the method after select, rather than pressing, lets the table use names that no
        // button on screen has.
        m.UseBike();
        EXPECT_EQ(prefs().getString("Bikes"), c.after) << c.bikes << " " << c.button;
    }
}

TEST_F(GarageTest, TheMarkerFollowsTheEquippedBike) {
    MenuController& m = garage("21110", 0);
    EXPECT_EQ(m.widgets.arrow->position(), m.widgets.expoBikeArray[0]->position() +
                                               glm::vec3(0, MenuController::kArrowHeight, 0));
    pick(m, 4);
    m.widgets.useButton->setName("Use-4");
    ASSERT_TRUE(press("Use-4"));
    EXPECT_EQ(m.widgets.arrow->position(), m.widgets.expoBikeArray[3]->position() +
                                               glm::vec3(0, MenuController::kArrowHeight, 0));
    EXPECT_TRUE(m.widgets.equippedLabel->gameObject().activeSelf());
}

TEST_F(GarageTest, UpgradesGoUpToTheCapAndNoFurther) {
    MenuController& m = garage("20000", 10000);
    pick(m, 1);
    for (int step = 1; step <= 5; ++step) {
        // The name stays the same on each round because bike 1 pays 100 at every level: five steps
        // take 10000 down to 9500.
        ASSERT_TRUE(press("ImproveSpeed-1-100")) << step;
    }
    EXPECT_EQ(prefs().getString("Speed"), "50000");
    EXPECT_EQ(prefs().getInt("Gold"), 9500);
    EXPECT_EQ(filled(m.widgets.ability1, m), 5);
    EXPECT_FALSE(upgrade(m.widgets.ability1).activeSelf());
    // The button is hidden at level 5, so the method is called directly to show that it keeps the
    // cap by itself.
    select("ImproveSpeed-1-100");
    m.IncreaseSpeed();
    EXPECT_EQ(prefs().getString("Speed"), "50000");
    EXPECT_EQ(prefs().getInt("Gold"), 9500);
}

TEST_F(GarageTest, UpgradeNamesThatDoNotFitChangeNothing) {
    // In order: a wrong price, a bike not owned, no price, a bike out of range, a bike that is no
    // number, and a doubled dash before the price. The balance of 1000 would cover each price
    // named, so lack of tokens is not what stops them.
    const char* names[] = {"ImproveAccel-1-50",  "ImproveAccel-2-200", "ImproveAccel-1",
                           "ImproveAccel-9-900", "ImproveAccel-x-100", "ImproveAccel-1--100"};
    for (const char* name : names) {
        MenuController& m = garage("20000", 1000);
        select(name);
        m.IncreaseAccel();
        EXPECT_EQ(prefs().getString("Accel"), "00000") << name;
        EXPECT_EQ(prefs().getInt("Gold"), 1000) << name;
    }
}

TEST_F(GarageTest, NinetyNineTokensBuyNoUpgrade) {
    MenuController& m = garage("20000", 99);
    pick(m, 1);
    ASSERT_TRUE(press("ImproveTurn-1-100"));
    EXPECT_EQ(prefs().getString("Turn"), "00000");
    EXPECT_EQ(prefs().getInt("Gold"), 99);
}

TEST_F(GarageTest, TheVideoPathOwnsTheBikeAndKeepsTheEquippedOne) {
    MenuController& m = garage("20000", 0);
    pick(m, 3);
    // The bike comes from the shared index that pick left at 3, and no tokens are needed: the
    // balance is 0.
    m.BuyBikes();
    EXPECT_EQ(prefs().getString("Bikes"), "20100");
    GameDataManager::Instance().index = 1;
    // Bike 1 is already equipped; its 2 must not be lowered to 1, or no bike would be equipped.
    m.BuyBikes();
    EXPECT_EQ(prefs().getString("Bikes"), "20100");
}

TEST(BikeShopStrings, OneEquippedBikeIsKept) {
    struct Case {
        const char* in;
        const char* out;
    };
    // With several 2s the last one wins and the earlier becomes 1. With none, the first bike is
    // equipped, owned or not. Characters that are not valid digits become 0, so "1x2?0" gives
    // "10200".
    for (const Case c : {Case{"20000", "20000"}, Case{"22000", "12000"}, Case{"00000", "20000"},
                         Case{"11111", "21111"}, Case{"1x2?0", "10200"}}) {
        EXPECT_EQ(BikeShop::withOneEquipped(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace velorun::test
