/*
 * Opens the menu's panels, the race display and the end panels on several screen shapes and
 * reports widgets that break a phone layout. The fixture gives the engine the size and safe area
 * of one Shape before a scene is loaded. The tests bring up one view after another and call
 * expectLaidOut, which turns the touch size into pixels for that density and lets a LayoutCheck
 * walk the canvases. Each fault becomes a test failure naming the screen, the view and the
 * widget's path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSelectable.h"
#include "platform/ui/UiText.h"
#include "publisher/DesktopHost.h"
#include "publisher/LocalizationManager.h"
#include "publisher/PublisherServices.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "rider/HoldControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "shared/GameDataManager.h"
#include "shared/RaceStatus.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMmPerInch = 25.4f;
constexpr float kTouchMm = 7.0f;
constexpr float kSlack = 0.5f;  // pixels of rounding

// The screens a phone game meets, with the density each is taken at.
struct Shape {
    // The density is roughly the diagonal in pixels over the diagonal in inches: 2340 by 1080 has
    // a diagonal of about 2577 pixels, and 2577 / 6.4 is about 403, taken as 400.
    const char* name;
    int width;
    int height;
    float dpi;
    SafeInsets insets;
};
const Shape kShapes[] = {
    {"19.5:9 phone, 6.4\"", 2340, 1080, 400.0f, {}},
    {"19.5:9 phone with a cut-out either side", 2340, 1080, 400.0f, {120, 0, 120, 0}},
    {"16:9 phone, 5.5\"", 1920, 1080, 400.0f, {}},
    {"4:3 tablet, 9.7\"", 2048, 1536, 264.0f, {}},
    {"small 1280x600, 7\"", 1280, 600, 213.0f, {}},
};

// GoogleTest finds this overload by argument type and prints the shape's name in its messages;
// without it the value would appear as raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// Corners in screen pixels, with y growing upwards: lo is the bottom left and hi the top right.
struct Box {
    glm::vec2 lo;
    glm::vec2 hi;
};

// Puts each parent's name in front while climbing to the root, so a button reads like
// "Canvas/Panel/Button" and same-named widgets can be told apart.
std::string describe(const GameObject& o) {
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

bool interactive(const GameObject& o) {
    // An enabled selectable settles the matter, even when it is greyed out and a HoldControl sits
    // beside it. Only when it is missing or disabled does the HoldControl decide.
    if (const auto* s = o.getComponent<UiSelectable>(); s && s->isActiveAndEnabled()) {
        return s->interactable();
    }
    return o.getComponent<HoldControl>() != nullptr;
}

// Walks every shown canvas in drawing order and lists what breaks a phone layout: a widget
// outside the safe area, a touch target under 7 mm, two touch targets on top of each other
// (a full-screen panel that catches the finger hides the targets drawn before it).
class LayoutCheck {
  public:
    // All the work happens here, and afterwards only faults() is of use. Sizes are judged after
    // the whole walk, because a panel drawn later may still hide a target; outside and overlap
    // faults are recorded on the way.
    LayoutCheck(World& world, const Screen& screen, float minPixels)
        : screen_(screen), minPixels_(minPixels) {
        // With insets of 120 left and right on a 2340 by 1080 screen this is x from 120 to 2220
        // and y from 0 to 1080.
        safe_.lo = {static_cast<float>(screen.safeArea.left),
                    static_cast<float>(screen.safeArea.bottom)};
        safe_.hi = {static_cast<float>(screen.width - screen.safeArea.right),
                    static_cast<float>(screen.height - screen.safeArea.top)};
        std::vector<Canvas*> roots;
        Canvas::collectRoots(world, roots);
        for (Canvas* canvas : roots) visit(canvas->gameObject());
        // Only what a finger can reach counts: the targets no full-screen panel covers.
        for (const auto& [o, b] : targets_) {
            // The shorter side decides, so a wide but flat button is still too small.
            const float side = std::min(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
            // At 400 dpi the minimum is about 110.2 pixels: a side of 109.8 passes with the slack
            // and one of 109.5 does not. The message cuts off the fraction.
            if (side + kSlack < minPixels_) {
                fault(*o, "is " + std::to_string(static_cast<int>(side)) + " px, under 7 mm", b);
            }
        }
    }
    const std::vector<std::string>& faults() const { return faults_; }

  private:
    // A parent comes before its children and children go in order, which is the drawing order that
    // check() depends on. An inactive object ends its whole branch, while one without a UiRect is
    // only passed through.
    void visit(GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.getComponent<UiRect>()) check(o);
        for (std::size_t k = 0; k < o.transform().childCount(); ++k) {
            visit(o.transform().child(k).gameObject());
        }
    }
    void check(GameObject& o) {
        Box b;
        UiRect::layoutOf(o, screen_).screenBounds(b.lo, b.hi);
        const auto* text = o.getComponent<UiText>();
        // Empty texts and bare layout boxes put nothing on the screen, so they may reach outside
        // the safe area. They can still count as touch targets below.
        const bool shows = (text && !text->text().empty()) || o.getComponent<UiGraphic>();
        if (shows && b.hi.x - b.lo.x > 0.0f && !inside(b, safe_)) {
            fault(o, "lies outside the safe area", b);
        }
        // Cleared before this object is compared or added, so a covering panel does not clash with
        // what it hides, and a covering button still becomes a target itself. Overlaps already
        // reported stay in the list.
        if (coversSafeArea(o, b)) targets_.clear();
        if (!interactive(o)) return;
        // Comparing with the earlier targets only reports each pair once, under the name of the
        // one drawn later.
        for (const auto& [other, box] : targets_) {
            if (overlap(b, box)) fault(o, "overlaps " + describe(*other), b);
        }
        targets_.emplace_back(&o, b);
    }
    bool coversSafeArea(const GameObject& o, const Box& b) const {
        const auto* g = o.getComponent<UiGraphic>();
        // A graphic that lets the finger through hides nothing. The panel has to fill the safe
        // area, not the whole screen, and since both grown() and inside() add slack it may fall up
        // to one pixel short at each edge.
        return g && g->raycastTarget() && inside(safe_, grown(b));
    }
    static Box grown(const Box& b) { return {b.lo - kSlack, b.hi + kSlack}; }
    static bool inside(const Box& b, const Box& area) {
        // Each edge may stick out by half a pixel: against a border at 0, a left edge at -0.4 is
        // inside and one at -0.6 is not.
        return b.lo.x + kSlack >= area.lo.x && b.lo.y + kSlack >= area.lo.y &&
               b.hi.x - kSlack <= area.hi.x && b.hi.y - kSlack <= area.hi.y;
    }
    static bool overlap(const Box& a, const Box& b) {
        // The shared width and height must both exceed the slack, so neighbours with a common edge
        // do not count: spans 0 to 100 and 100 to 200 share nothing.
        return std::min(a.hi.x, b.hi.x) - std::max(a.lo.x, b.lo.x) > kSlack &&
               std::min(a.hi.y, b.hi.y) - std::max(a.lo.y, b.lo.y) > kSlack;
    }
    void fault(const GameObject& o, const std::string& what, const Box& b) {
        std::ostringstream line;
        line << describe(o) << " " << what << " [" << b.lo.x << "," << b.lo.y << " - " << b.hi.x
             << "," << b.hi.y << "]";
        faults_.push_back(line.str());
    }

    // Held by reference, so the screen has to outlive the check.
    const Screen& screen_;
    float minPixels_;
    Box safe_;
    std::vector<std::pair<GameObject*, Box>> targets_;
    std::vector<std::string> faults_;
};

// GoogleTest builds a new fixture for each test and shape, so the engine starts fresh each time.
// The game data and the localization are shared beyond it and are reset both before and after.
class PhoneScreens : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        GameDataManager::resetForTests();
        LocalizationManager::resetForTests();
        SceneRegistry::registerAll(engine.scenes());
        PublisherServices::ensure(engine.world()).bridgesInTestMode = false;
        const Shape& s = GetParam();
        // The screen gets its size before any test loads a scene, so anything that reads it while
        // building sees the final shape.
        engine.screen().width = s.width;
        engine.screen().height = s.height;
        engine.screen().safeArea = s.insets;
    }
    void TearDown() override {
        GameDataManager::resetForTests();
        LocalizationManager::resetForTests();
    }
    void expectLaidOut(const std::string& what) {
        // 7 / 25.4 * dpi gives about 110 pixels at 400 dpi, 73 at 264 and 59 at 213.
        const float minPixels = kTouchMm / kMmPerInch * GetParam().dpi;
        const LayoutCheck check(engine.world(), engine.screen(), minPixels);
        for (const std::string& f : check.faults()) {
            // Adds a failure for each fault without stopping, so one run lists everything wrong
            // with a view and goes on to the next.
            ADD_FAILURE() << GetParam().name << ", " << what << ": " << f;
        }
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    GameObject& object(const char* name) {
        GameObject* o = engine.world().find(name);
        // A missing object ends the test with its name in the message, where a null pointer would
        // crash the whole run.
        if (!o) throw std::runtime_error(std::string("no ") + name);
        return *o;
    }
    void press(const char* name) {
        GameObject& o = object(name);
        // Selected before the click, so the button is already the current selection while its
        // handlers run.
        EventSystem::find(engine.world())->setSelectedGameObject(&o);
        o.getComponent<UiButton>()->click();
        steps(2);
    }
    // A pop-up over the main view, then closed again.
    void expectDialog(GameObject* panel, const char* what) {
        // A fatal assertion leaves only this helper, so a missing dialog is reported and the test
        // still goes on to the others.
        ASSERT_NE(panel, nullptr) << what;
        panel->setActive(true);
        steps(1);
        expectLaidOut(what);
        panel->setActive(false);
        steps(1);
    }

    Engine engine;
};

TEST_P(PhoneScreens, EveryMenuPanelFitsTheScreenWithFingerSizedControls) {
    ASSERT_TRUE(engine.loadSceneNow(0));
    steps(2);
    MenuController& menu = *MenuController::instance();
    MenuWidgets& widgets = menu.widgets;
    expectLaidOut("main view");
    expectDialog(widgets.adPanel, "free tokens");
    expectDialog(widgets.unlockPanel, "unlock dialog");
    expectDialog(widgets.colorAdPanel, "kit payment");
    expectDialog(widgets.rewardPanel, "tokens granted");
    expectDialog(widgets.shuomPanel, "description");
    press("Tour");
    expectLaidOut("level map");
    // Every view is closed again before the next press, because press() can only find buttons that
    // are showing.
    menu.BackMenu();
    steps(2);
    press("Garage");
    expectLaidOut("garage");
    // A bike picked, as a tap on it does: its card instead of the overview.
    widgets.expoPanel->transform().child(0).gameObject().setActive(false);
    menu.ModifyBikeData(2);
    widgets.expoPanel->transform().child(1).gameObject().setActive(true);
    steps(2);
    expectLaidOut("a bike");
    // Called twice because the garage has two levels, the bike's card and the overview. The Kit
    // button is needed right after.
    menu.BackExpo();
    menu.BackExpo();
    steps(2);
    press("Kit");
    widgets.picker->setActive(true);
    // No frame is needed after switching the picker on, since LayoutCheck works out the rectangles
    // itself.
    expectLaidOut("kit");
    menu.BackMenu();
    steps(2);
    press("SettingsButton");
    expectLaidOut("settings");
    menu.BackMenu();
    steps(2);
    press("Records");
    expectLaidOut("records");
}

TEST_P(PhoneScreens, TheRaceDisplayAndItsPanelsFitTheScreen) {
    // Stage 7 climbs: the brake shows beside the pedal.
    for (const int level : {2, 7}) {
        LevelControl::ensure(engine.world()).level = level;
        ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(level)));
        steps(1);
        // Looked up again on each pass, because the controller belongs to the scene just loaded.
        GameController& race =
            *engine.world().find(GameController::kObjectName)->getComponent<GameController>();
        const std::string stage = "stage " + std::to_string(level);
        expectLaidOut(stage + " before the start");
        race.StartCountDown();
        // 240 frames are 4 seconds, enough for the countdown to run out.
        steps(240);
        ASSERT_EQ(race.raceStatus(), RaceStatus::Race);
        expectLaidOut(stage + " racing");
        race.Pause();
        steps(1);
        expectLaidOut(stage + " paused");
        // Both stages share one engine, so the pause is lifted before the next stage is loaded.
        race.Resume();
    }
}

TEST_P(PhoneScreens, TheEndPanelsFitTheScreen) {
    LevelControl::ensure(engine.world()).level = 2;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(2)));
    steps(1);
    GameController& race =
        *engine.world().find(GameController::kObjectName)->getComponent<GameController>();
    // The panel shown before the start would otherwise be measured together with each end panel.
    race.hud.prePanel->setActive(false);
    for (GameObject* panel :
         {race.hud.overPanel, race.hud.endlessOverPanel, race.hud.survivalOverPanel}) {
        ASSERT_NE(panel, nullptr);
        panel->setActive(true);
        expectLaidOut(panel->name());
        // Only one end panel is up at a time, so their buttons are not compared with each other.
        panel->setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhoneScreens, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 // Test names allow no spaces or punctuation, so only letters and
                                 // digits are kept: the 16:9 phone becomes "169phone55". Shapes
                                 // must still differ after this.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace velorun
