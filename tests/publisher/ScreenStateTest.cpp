/*
 * Checks that screens tell the host which state they show, and what happens when the report cannot
 * get through. A state goes from a panel, a close button or the window manager to the reward
 * controller, then through the scene's bridge to the host, which records it in order. Without a
 * controller or a bridge the state is logged and dropped. Reports depend on activation, so panels
 * are built inactive and switched on by the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "publisher/ChangewindowManager.h"
#include "publisher/Constant.h"
#include "publisher/CustomPanel.h"
#include "publisher/DesktopHost.h"
#include "publisher/GetTokenPanel.h"
#include "publisher/InfoPanel.h"
#include "publisher/MainPanel.h"
#include "publisher/OverPanel.h"
#include "publisher/PausePanel.h"
#include "publisher/RecordPanel.h"
#include "publisher/RewardController.h"
#include "publisher/SettingsPanel.h"
#include "publisher/UnlockLevelFinal.h"
#include "publisher/closeBtn.h"
#include "publisher/shuomPanel.h"

namespace velorun {
namespace {

// The persistent reward controller and host, and a scene bridge outside test mode, so every
// state reaches the simulated host.
struct StateScene {
    // The bridge is taken out of test mode by hand here, since no persistent publisher services
    // are set up to do it.
    StateScene() {
        World& w = engine.world();
        GameObject& services = w.createObject("Services");
        controller = &services.addComponent<RewardController>();
        host = &services.addComponent<DesktopHost>();
        w.createObject("Constant").addComponent<Constant>().isTest = false;
    }

    // The object is switched off before the component is added. Otherwise the panel would count as
    // shown at once and report a state before the test has started.
    template <class Panel>
    GameObject& panel() {
        GameObject& o = engine.world().createObject("Panel");
        o.setActive(false);
        o.addComponent<Panel>();
        return o;
    }

    Engine engine;
    RewardController* controller = nullptr;
    DesktopHost* host = nullptr;
};

TEST(ScreenStates, EachPanelReportsItsStateEveryTimeItIsShown) {
    struct Case {
        const char* panel;
        std::function<GameObject&(StateScene&)> make;
        int state;  // 0: sends nothing
    };
    // One row per panel type. The lambda hides the template argument, so panels of different types
    // fit in one table.
    const std::vector<Case> cases = {
        {"CustomPanel", [](StateScene& s) -> GameObject& { return s.panel<CustomPanel>(); }, 3},
        {"SettingsPanel", [](StateScene& s) -> GameObject& { return s.panel<SettingsPanel>(); }, 4},
        {"PausePanel", [](StateScene& s) -> GameObject& { return s.panel<PausePanel>(); }, 5},
        {"RecordPanel", [](StateScene& s) -> GameObject& { return s.panel<RecordPanel>(); }, 6},
        {"shuomPanel", [](StateScene& s) -> GameObject& { return s.panel<shuomPanel>(); }, 8},
        {"InfoPanel", [](StateScene& s) -> GameObject& { return s.panel<InfoPanel>(); }, 9},
        {"OverPanel", [](StateScene& s) -> GameObject& { return s.panel<OverPanel>(); }, 11},
        {"UnlockLevelFinal",
         [](StateScene& s) -> GameObject& { return s.panel<UnlockLevelFinal>(); }, 12},
        {"MainPanel", [](StateScene& s) -> GameObject& { return s.panel<MainPanel>(); }, 0},
        {"GetTokenPanel", [](StateScene& s) -> GameObject& { return s.panel<GetTokenPanel>(); }, 0},
    };
    for (const Case& c : cases) {
        // A new scene for each row keeps the host's record free of states from earlier panels.
        StateScene s;
        GameObject& panel = c.make(s);
        // Creating an inactive panel must not send anything.
        EXPECT_TRUE(s.host->statesSent().empty()) << c.panel;
        panel.setActive(true);
        panel.setActive(false);
        panel.setActive(true);
        // The panel is shown twice, so its state must appear twice: SettingsPanel gives 4, 4.
        // Hiding it in between adds nothing, and a row with state 0 expects an empty record.
        const std::vector<int> expected =
            c.state ? std::vector<int>{c.state, c.state} : std::vector<int>{};
        EXPECT_EQ(s.host->statesSent(), expected) << c.panel;
    }
}

TEST(ScreenStates, TheRaceOverPanelRestoresNormalSpeedBeforeReporting) {
    StateScene s;
    GameObject& panel = s.panel<OverPanel>();
    s.engine.time().setTimeScale(0.0001f);
    panel.setActive(true);
    // Read straight after activation, with no frame in between, so the panel itself must have
    // reset the speed.
    EXPECT_FLOAT_EQ(s.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(s.host->statesSent(), std::vector<int>{11});
}

TEST(ScreenStates, TheWindowManagerSendsThreeFourFiveAndSix) {
    StateScene s;
    ChangewindowManager& m = ChangewindowManager::Instance();
    // Repeated calls return the same object.
    EXPECT_EQ(&m, &ChangewindowManager::Instance());
    m.ChangeThree();
    m.ChangeFour();
    // ChangeFree is the call that sends 5.
    m.ChangeFree();
    m.ChangeSix();
    EXPECT_EQ(s.host->statesSent(), (std::vector<int>{3, 4, 5, 6}));
}

TEST(ScreenStates, TheNotificationIsAPlainForwardOfEveryState) {
    StateScene s;
    // States without a panel of their own are included, to show that the controller does not
    // filter by number.
    for (int state = 1; state <= 13; ++state) s.controller->ChangeThePanelState(state, "X");
    s.controller->ChangeThePanelState(2);
    // The same state twice in a row must arrive twice. That makes 15 entries: 1 to 13, then 2 and
    // 2.
    s.controller->ChangeThePanelState(2);
    std::vector<int> expected;
    for (int state = 1; state <= 13; ++state) expected.push_back(state);
    expected.push_back(2);
    expected.push_back(2);
    EXPECT_EQ(s.host->statesSent(), expected);
    EXPECT_EQ(RewardController::Instance(), s.controller);
    // The controller's object has to survive scene loads, as later scenes report through the same
    // instance.
    EXPECT_TRUE(s.controller->gameObject().persistent());
}

TEST(ScreenStates, CloseHidesItsTargetEvenWhenTheBridgeIsInTestMode) {
    Engine engine;
    World& w = engine.world();
    w.createObject("Services").addComponent<RewardController>();
    // Left at its default, unlike the bridge in StateScene.
    w.createObject("Constant").addComponent<Constant>();  // test mode
    GameObject& target = w.createObject("Window");
    closeBtn& close = w.createObject("Close").addComponent<closeBtn>();
    close.target = &target;
    // Calls the operation by name, the way a button wired up in scene data would. Hiding the
    // target must not depend on the report being sent.
    EXPECT_TRUE(close.runOperation("Close"));
    EXPECT_FALSE(target.activeSelf());
}

TEST(ScreenStates, TheCloseButtonReportsTheMainMenu) {
    StateScene s;
    GameObject& target = s.engine.world().createObject("Window");
    closeBtn& close = s.engine.world().createObject("Close").addComponent<closeBtn>();
    close.target = &target;
    // Called directly this time; the host must hear state 1.
    close.Close();
    EXPECT_EQ(s.host->statesSent(), std::vector<int>{1});
}

TEST(ScreenStates, ANotificationWithNobodyToHearItIsDroppedNotKept) {
    // No controller: both routes say so and send nothing.
    {
        Engine engine;
        // Opened after the engine, so that lines logged while it starts are not counted below.
        Log::Capture log;
        RewardController::notify(5);
        ChangewindowManager::Instance().ChangeFree();
        EXPECT_EQ(RewardController::Instance(), nullptr);
        // One line from each route, the static call and the window manager. More would mean a
        // state was reported as dropped twice.
        EXPECT_EQ(log.infoCount(), 2u);
        EXPECT_TRUE(
            log.contains(Log::Level::Info, "screen state 5 not sent: no reward controller"));
        // A missing listener is an ordinary situation, so it must not be logged as an error.
        EXPECT_EQ(log.errorCount(), 0u);
    }
    // A controller with no bridge drops it too.
    {
        Engine engine;
        GameObject& services = engine.world().createObject("Services");
        services.addComponent<RewardController>();
        DesktopHost& host = services.addComponent<DesktopHost>();
        // Replaces the capture of the first block, which ended with its scope.
        Log::Capture log;
        ChangewindowManager::Instance().ChangeSix();
        EXPECT_TRUE(log.contains(Log::Level::Info, "screen state 6 not sent: no bridge"));
        // The bridge that comes later hears only what is sent after it exists.
        engine.world().createObject("Constant").addComponent<Constant>().isTest = false;
        // State 6 was dropped for good: adding a bridge must not replay it.
        EXPECT_TRUE(host.statesSent().empty());
        ChangewindowManager::Instance().ChangeFour();
        EXPECT_EQ(host.statesSent(), std::vector<int>{4});
    }
}

}  // namespace
}  // namespace velorun
