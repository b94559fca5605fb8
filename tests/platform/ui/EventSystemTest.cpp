/*
 * Plays touches into small UI scenes and checks which controls they reach and what those controls
 * do. Each test builds a scene of its own, so click counts, selection and recorded values start
 * fresh. Touches come from the scene's press, drag, release and tap helpers, or are queued on the
 * engine's input and handled by the next step(). From there the event system finds the top-most
 * object under the point, and the control found there changes its state and calls its bindings and
 * listeners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiToggleGroup.h"

namespace velorun {
namespace {

using uitest::ClickTarget;
using uitest::UiScene;

// The middle of anything placed with centered({0, 0}, ...). Offsets added to it match placement
// offsets one to one, so a button centred at {-300, 0} is tapped at kCentre + {-300, 0}.
const glm::vec2 kCentre{640, 360};
// Outside the centred controls used here, but still inside panels that fill the canvas.
const glm::vec2 kFarCorner{5, 5};

// Keeps the order of the hits, so comparing the result checks what lies on top as well as what was
// hit.
std::vector<std::string> namesUnder(UiScene& scene, glm::vec2 p) {
    std::vector<UiRaycastHit> hits;
    scene.events.raycastAll(p, hits);
    std::vector<std::string> names;
    for (const UiRaycastHit& h : hits) names.push_back(h.gameObject->name());
    return names;
}

// Canvas order decides first, then the hierarchy: a child lies over its parent, and a later
// sibling over an earlier one with all its children. That is why Sibling comes before Front,
// although Front is nested deeper.
TEST(UiRaycastTest, TopMostFirstAcrossCanvasesAndHierarchy) {
    UiScene scene;
    GameObject& root = scene.canvas.gameObject();
    UiImage& back = scene.ui.panel("Back", root, UiPlacement::fill());
    scene.ui.panel("Front", back.gameObject(), UiPlacement::centered({0, 0}, {400, 200}));
    scene.ui.panel("Sibling", root, UiPlacement::centered({0, 0}, {100, 100}));
    Canvas& overlay = scene.ui.canvas("Overlay", 5);
    scene.ui.panel("Popup", overlay.gameObject(), UiPlacement::centered({0, 0}, {50, 50}));
    // Created later but sorted below everything else.
    Canvas& under = scene.ui.canvas("Under", -1);
    scene.ui.panel("Floor", under.gameObject(), UiPlacement::fill());

    EXPECT_EQ(namesUnder(scene, kCentre),
              (std::vector<std::string>{"Popup", "Sibling", "Front", "Back", "Floor"}));
    // At 150 right of the centre only Front still reaches among the centred panels: its half width
    // is 200, against 50 for Sibling and 25 for Popup.
    EXPECT_EQ(namesUnder(scene, {640 + 150, 360}),
              (std::vector<std::string>{"Front", "Back", "Floor"}));
    EXPECT_EQ(namesUnder(scene, kFarCorner), (std::vector<std::string>{"Back", "Floor"}));
}

TEST(UiRaycastTest, SkipsWhatCannotBeTouched) {
    UiScene scene;
    GameObject& root = scene.canvas.gameObject();
    scene.ui.panel("Back", root, UiPlacement::fill());
    UiImage& noTarget = scene.ui.panel("NoTarget", root, UiPlacement::fill());
    noTarget.setRaycastTarget(false);
    UiImage& hidden = scene.ui.panel("Hidden", root, UiPlacement::fill());
    hidden.gameObject().setActive(false);
    UiImage& disabled = scene.ui.panel("Disabled", root, UiPlacement::fill());
    disabled.setEnabled(false);
    // Active and enabled itself; only its inactive parent takes it out of the hits.
    UiImage& inHidden = scene.ui.panel("InHidden", hidden.gameObject(), UiPlacement::fill());
    (void)inHidden;
    // Transparent images still catch touches (invisible touch zones).
    UiImage& clear = scene.ui.panel("Clear", root, UiPlacement::fill(), {0, 0, 0, 0});
    (void)clear;

    EXPECT_EQ(namesUnder(scene, kCentre), (std::vector<std::string>{"Clear", "Back"}));
    // Switching off the canvas component alone, with its object still active, removes everything
    // on it.
    scene.canvas.setEnabled(false);
    EXPECT_TRUE(namesUnder(scene, kCentre).empty());
}

// The members are initialised in this order after the UiScene base, so the world and canvas exist
// before target and button, and both exist when the constructor binds them. The button covers x
// 540..740 and y 310..410.
struct ButtonScene : UiScene {
    ClickTarget& target = world.createObject("Controller").addComponent<ClickTarget>();
    UiButton& button =
        ui.button("Pay-3", canvas.gameObject(), UiPlacement::centered({0, 0}, {200, 100}), "PAY");
    ButtonScene() { button.onClick().addBinding(target, "Pay"); }
};

TEST(UiButtonTest, ClickByOperationNameReachesTheComponent) {
    ButtonScene scene;
    scene.tap(kCentre);
    EXPECT_EQ(scene.target.clicks, 1);
    EXPECT_EQ(scene.target.lastPressed, "Pay-3");
    // ASSERT stops the test here on null, before the name is read through the pointer.
    ASSERT_NE(scene.events.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(scene.events.currentSelectedGameObject()->name(), "Pay-3");
}

TEST(UiButtonTest, FunctionListenersRunInOrderWithBindings) {
    ButtonScene scene;
    std::vector<int> order;
    // Records the click count at the moment of the call: 1 shows that the binding had already run,
    // 0 would mean the listener came first.
    scene.button.onClick().addListener([&] { order.push_back(scene.target.clicks); });
    scene.tap(kCentre);
    EXPECT_EQ(order, std::vector<int>{1});  // after the operation bound first
    // Drops the function listeners only; the binding made by ButtonScene stays and is the one left
    // in size().
    scene.button.onClick().removeAllListeners();
    EXPECT_EQ(scene.button.onClick().size(), 1u);
}

TEST(UiButtonTest, ClickNeedsDownAndUpOverTheSameButton) {
    struct Case {
        const char* name;
        glm::vec2 down;
        glm::vec2 up;
        int clicks;
    };
    // Sliding by {90, 40} ends at {730, 400}, just inside the button's corner at {740, 410}.
    const Case cases[] = {
        {"tap", kCentre, kCentre, 1},
        {"slid within", kCentre, kCentre + glm::vec2(90, 40), 1},
        {"slid off", kCentre, kFarCorner, 0},
        {"slid on", kFarCorner, kCentre, 0},
    };
    for (const Case& c : cases) {
        ButtonScene scene;
        scene.press(c.down);
        scene.drag(c.up);
        scene.release(c.up);
        EXPECT_EQ(scene.target.clicks, c.clicks) << c.name;
    }
}

// Both events are queued before a single step, so looking only at the touches still down in that
// frame would miss the click.
TEST(UiButtonTest, DownAndUpInOneFrameClicks) {
    ButtonScene scene;
    scene.engine.input().touchDown(0, kCentre);
    scene.engine.input().touchUp(0, kCentre);
    scene.engine.step(uitest::kFrame);
    EXPECT_EQ(scene.target.clicks, 1);
}

TEST(UiButtonTest, UnusableButtonsDoNotClick) {
    struct Case {
        const char* name;
        // Null marks the case that is spoiled between press and release, which the loop plays out
        // itself.
        void (*spoil)(ButtonScene&);
        bool usable;  // still clickable from code
    };
    const Case cases[] = {
        {"not interactable", [](ButtonScene& s) { s.button.setInteractable(false); }, false},
        {"component disabled", [](ButtonScene& s) { s.button.setEnabled(false); }, false},
        {"object inactive", [](ButtonScene& s) { s.button.gameObject().setActive(false); }, false},
        {"canvas inactive", [](ButtonScene& s) { s.canvas.gameObject().setActive(false); }, false},
        {"covered by a panel",
         [](ButtonScene& s) { s.ui.panel("Cover", s.canvas.gameObject(), UiPlacement::fill()); },
         true},
        {"made unusable while held", nullptr, false},
    };
    for (const Case& c : cases) {
        ButtonScene scene;
        if (c.spoil) {
            c.spoil(scene);
            scene.tap(kCentre);
        } else {
            scene.press(kCentre);
            scene.button.setInteractable(false);
            scene.release(kCentre);
        }
        EXPECT_EQ(scene.target.clicks, 0) << c.name;
        // click() does not go through the raycast, so a covered button still accepts it. It comes
        // after the count is checked because a successful call would raise that count.
        EXPECT_EQ(scene.button.click(), c.usable) << c.name;
    }
}

TEST(UiButtonTest, NonInteractableButtonIsNotSelected) {
    ButtonScene scene;
    UiButton& other =
        scene.ui.button("Watch-2", scene.canvas.gameObject(),
                        UiPlacement::at(UiAlignment::LowerLeft, {0, 0}, {100, 100}), "");
    // Selects the other button first, so there is a selection that the refused tap could wrongly
    // replace.
    scene.tap({50, 50});
    scene.button.setInteractable(false);
    scene.tap(kCentre);
    ASSERT_NE(scene.events.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(scene.events.currentSelectedGameObject(), &other.gameObject());
}

TEST(UiButtonTest, SelectedIsTheControlPressedLast) {
    UiScene scene;
    GameObject& root = scene.canvas.gameObject();
    ClickTarget& target = scene.world.createObject("Controller").addComponent<ClickTarget>();
    // Laid out from left to right at x -300, 0 and 300, all bound to the same operation, so only
    // lastPressed tells which one was used.
    const char* names[] = {"L-4", "L-7", "Locked-9"};
    float x = -300;
    for (const char* n : names) {
        scene.ui.button(n, root, UiPlacement::centered({x, 0}, {100, 100}), n)
            .onClick()
            .addBinding(target, "Pay");
        x += 300;
    }
    // Tapped left, right, then middle, so neither the creation order nor the last button created
    // gives the right answer by chance.
    scene.tap(kCentre + glm::vec2(-300, 0));
    EXPECT_EQ(target.lastPressed, "L-4");
    scene.tap(kCentre + glm::vec2(300, 0));
    EXPECT_EQ(target.lastPressed, "Locked-9");
    scene.tap(kCentre);
    EXPECT_EQ(target.lastPressed, "L-7");
    // A touch on nothing keeps the last control.
    scene.tap(kFarCorner);
    EXPECT_EQ(scene.events.currentSelectedGameObject()->name(), "L-7");
    // Three taps hit a button; the fourth, on nothing, fired no binding.
    EXPECT_EQ(target.clicks, 3);
}

TEST(UiButtonTest, BindingsFollowCopiesOfTheTree) {
    UiScene scene;
    ClickTarget& outside = scene.world.createObject("Outside").addComponent<ClickTarget>();
    // Template: a dialog whose button calls the dialog's own handler and one outside.
    UiRect& dialog = scene.ui.node("Dialog", scene.canvas.gameObject(), UiPlacement::fill());
    ClickTarget& inside = dialog.gameObject().addComponent<ClickTarget>();
    UiButton& button = scene.ui.button("Pay-1", dialog.gameObject(),
                                       UiPlacement::centered({0, 0}, {200, 100}), "PAY");
    button.onClick().addBinding(inside, "Pay");
    button.onClick().addBinding(outside, "Pay");
    dialog.gameObject().setActive(false);

    // The binding to a component inside the copied tree is redirected to that component's copy,
    // while the one to a component outside it keeps its target. The copy comes from an inactive
    // template, so it is switched on explicitly.
    GameObject& copy = scene.world.instantiate(dialog.gameObject(), &scene.canvas.gameObject());
    copy.setActive(true);
    scene.engine.step(uitest::kFrame);
    scene.tap(kCentre);

    ClickTarget* copiedInside = copy.getComponent<ClickTarget>();
    ASSERT_NE(copiedInside, nullptr);
    EXPECT_EQ(copiedInside->clicks, 1);
    EXPECT_EQ(copiedInside->lastPressed, "Pay-1");
    EXPECT_EQ(inside.clicks, 0);
    EXPECT_EQ(outside.clicks, 1);  // outside the copied tree: still the original

    // The template's own binding is untouched.
    dialog.gameObject().setActive(true);
    // Only one of the two dialogs is active at a time, as both put their button at the same place.
    copy.setActive(false);
    scene.tap(kCentre);
    EXPECT_EQ(inside.clicks, 1);
    EXPECT_EQ(copiedInside->clicks, 1);
}

TEST(UiButtonTest, AnUnknownOperationIsAFaultWhenBoundAndAGoneTargetIsSkippedWhenFired) {
    ButtonScene scene;
    {
        // This capture ends with the block, so the error logged at binding is not counted by the
        // capture around the tap below.
        Log::Capture bindLog;
        scene.button.onClick().addBinding(scene.target, "NoSuchOperation");
        EXPECT_TRUE(bindLog.contains(Log::Level::Error, "NoSuchOperation"));
    }
    // The world keeps the fault as well as logging it, with both the operation and the target's
    // object named in the text.
    ASSERT_EQ(scene.world.bindingFaults().size(), 1u);
    EXPECT_NE(scene.world.bindingFaults()[0].find("NoSuchOperation"), std::string::npos);
    EXPECT_NE(scene.world.bindingFaults()[0].find(scene.target.gameObject().name()),
              std::string::npos);
    GameObject& gone = scene.world.createObject("Gone");
    // Placed between two good bindings, so the test also shows whether a missing target stops the
    // ones after it.
    scene.button.onClick().addBinding(gone.addComponent<ClickTarget>(), "Pay");
    scene.world.destroy(gone);
    scene.button.onClick().addBinding(scene.target, "Pay");
    scene.engine.step(uitest::kFrame);
    // The faulty binding was never added: the scene's own, the gone target and the good one.
    EXPECT_EQ(scene.button.onClick().size(), 3u);

    Log::Capture log;
    scene.tap(kCentre);
    // One click from the binding made by ButtonScene and one from the binding after the gone
    // target.
    EXPECT_EQ(scene.target.clicks, 2);
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_TRUE(log.contains(Log::Level::Error, "no target"));
}

// The pressed tint follows the finger while it is held: it goes when the finger slides off and
// returns when it slides back, without a new press.
TEST(UiButtonTest, PressedLookWhileHeldOverTheButton) {
    ButtonScene scene;
    UiImage& look = *scene.button.gameObject().getComponent<UiImage>();
    EXPECT_EQ(look.stateTint(), UiSelectable::kNormalTint);
    scene.press(kCentre);
    EXPECT_EQ(look.stateTint(), UiSelectable::kPressedTint);
    scene.drag(kFarCorner);
    EXPECT_EQ(look.stateTint(), UiSelectable::kNormalTint);
    scene.drag(kCentre);
    EXPECT_EQ(look.stateTint(), UiSelectable::kPressedTint);
    scene.release(kCentre);
    EXPECT_EQ(look.stateTint(), UiSelectable::kNormalTint);
    // The disabled tint shows at once, with no frame stepped in between.
    scene.button.setInteractable(false);
    EXPECT_EQ(look.stateTint(), UiSelectable::kDisabledTint);
}

// A slider from 0 to 10 that starts at 0, with a record of the values it reports.
struct SliderScene : UiScene {
    // 400 wide, centred: the handle slides over x 452..828 (the handle's half width in from each
    // end).
    UiSlider& slider = ui.slider("Distance", canvas.gameObject(),
                                 UiPlacement::centered({0, 0}, {400, 40}), 0.0f, 10.0f, 0.0f);
    // Each reported value in order, so tests can also tell that nothing was reported.
    std::vector<float> seen;
    SliderScene() {
        // The listener captures this, so the scene has to stay where it was built.
        slider.onValueChanged().addListener([this](float v) { seen.push_back(v); });
    }
    // Screen x for a handle position t between 0 and 1: t = 0.25 gives 452 + 94 = 546, which is
    // the value 2.5 on this slider.
    static float xAt(float t) { return 452.0f + t * 376.0f; }
};

TEST(UiSliderTest, PressAndDragSetTheValue) {
    SliderScene scene;
    // The press lands on the track well away from the handle, which still rests at 452, so the
    // value jumps to the finger.
    scene.press({SliderScene::xAt(0.25f), 360});
    EXPECT_NEAR(scene.slider.value(), 2.5f, 1e-3f);
    scene.drag({SliderScene::xAt(0.75f), 350});
    EXPECT_NEAR(scene.slider.value(), 7.5f, 1e-3f);
    scene.drag({2000, 360});  // beyond the end
    EXPECT_FLOAT_EQ(scene.slider.value(), 10.0f);
    scene.release({2000, 360});
    // One report each for the press and the two drags; the release changes nothing and reports
    // nothing.
    ASSERT_EQ(scene.seen.size(), 3u);
    EXPECT_FLOAT_EQ(scene.seen.back(), 10.0f);

    // The fill reaches the value.
    const UiRect* fill = scene.slider.fillRect();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST(UiSliderTest, GrabbingTheHandleDoesNotJump) {
    SliderScene scene;
    scene.slider.setValue(5.0f);
    const float handleX = SliderScene::xAt(0.5f);
    // x is 648, within the handle's half width of 12. The offset of 8 is kept for the whole drag;
    // centring the handle on the finger would move the value to about 5.21.
    scene.press({handleX + 8, 360});  // on the handle, off its centre
    EXPECT_FLOAT_EQ(scene.slider.value(), 5.0f);
    // 37.6 is a tenth of the 376 the handle can travel, so the value moves by 1, from 5 to 6.
    // Without the kept offset it would reach about 6.21.
    scene.drag({handleX + 8 + 37.6f, 360});
    EXPECT_NEAR(scene.slider.value(), 6.0f, 1e-3f);
}

TEST(UiSliderTest, WholeNumbersAndRange) {
    SliderScene scene;
    scene.slider.setWholeNumbers(true);
    // Position 0.74 means 7.4 on the range 0 to 10, rounded to 7.
    scene.press({SliderScene::xAt(0.74f), 360});
    EXPECT_FLOAT_EQ(scene.slider.value(), 7.0f);
    // The 7 from before lies below the new minimum, so it becomes 20.
    scene.slider.setRange(20.0f, 80.0f);  // value pulled into the new range
    EXPECT_FLOAT_EQ(scene.slider.value(), 20.0f);
    scene.slider.setValue(51.4f);
    EXPECT_FLOAT_EQ(scene.slider.value(), 51.0f);
    // Normalised after rounding: (51 - 20) / (80 - 20) = 31/60.
    EXPECT_NEAR(scene.slider.normalizedValue(), 31.0f / 60.0f, 1e-5f);
}

// Accepted touches would have given 5 and then 9; here the value stays 0 and no listener hears of
// it.
TEST(UiSliderTest, NotInteractableIgnoresThePointer) {
    SliderScene scene;
    scene.slider.setInteractable(false);
    scene.press({SliderScene::xAt(0.5f), 360});
    scene.drag({SliderScene::xAt(0.9f), 360});
    EXPECT_FLOAT_EQ(scene.slider.value(), 0.0f);
    EXPECT_TRUE(scene.seen.empty());
}

TEST(UiToggleTest, ClickFlipsAndGroupKeepsOneOn) {
    UiScene scene;
    GameObject& root = scene.canvas.gameObject();
    // The group sits on a node beside the toggles, not above them: setGroup makes them members,
    // not their place in the tree.
    UiToggleGroup& group = scene.ui.node("Controls", root, UiPlacement::fill())
                               .gameObject()
                               .addComponent<UiToggleGroup>();
    UiToggle& buttons = scene.ui.toggle(
        "Buttons", root, UiPlacement::centered({-200, 0}, {200, 60}), "BUTTONS", true);
    UiToggle& tilt =
        scene.ui.toggle("Tilt", root, UiPlacement::centered({200, 0}, {200, 60}), "TILT", false);
    std::vector<bool> tiltSeen;
    // Added before the toggle joins the group, so a change caused by joining would be recorded
    // too.
    tilt.onValueChanged().addListener([&](bool on) { tiltSeen.push_back(on); });
    buttons.setGroup(&group);
    tilt.setGroup(&group);

    scene.tap(kCentre + glm::vec2(200, 0));
    EXPECT_TRUE(tilt.isOn());
    EXPECT_FALSE(buttons.isOn());
    scene.tap(kCentre + glm::vec2(200, 0));  // the one on stays on
    EXPECT_TRUE(tilt.isOn());
    // A single report, for turning on: the second tap was refused and reported nothing.
    EXPECT_EQ(tiltSeen, std::vector<bool>{true});

    // Without this the last toggle that is on cannot be tapped off.
    group.setAllowSwitchOff(true);
    scene.tap(kCentre + glm::vec2(200, 0));
    EXPECT_FALSE(tilt.isOn());
    EXPECT_FALSE(group.anyTogglesOn());

    // The checkmark shows only while on.
    EXPECT_EQ(tilt.graphic()->stateAlpha(), 0.0f);
    // Setting the state from code updates the checkmark just as a tap does.
    tilt.setIsOn(true);
    EXPECT_EQ(tilt.graphic()->stateAlpha(), 1.0f);
}

// The first event system stays in charge: the newcomer disables itself, logs one error, and find()
// still returns the scene's own.
TEST(EventSystemTest, SecondEventSystemSwitchesItselfOff) {
    UiScene scene;
    Log::Capture log;
    EventSystem& second = scene.world.createObject("Second").addComponent<EventSystem>();
    // The check on the second system is made after it has had a frame to run.
    scene.engine.step(uitest::kFrame);
    EXPECT_FALSE(second.enabled());
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_EQ(EventSystem::find(scene.world), &scene.events);
}

// Fingers are tracked by id, so two that go down in the same frame are told apart. isPointerOverUi
// asks about a position instead and needs no finger there.
TEST(EventSystemTest, TracksFingersOverTheUi) {
    ButtonScene scene;
    scene.engine.input().touchDown(1, kCentre);
    scene.engine.input().touchDown(2, kFarCorner);
    scene.engine.step(uitest::kFrame);
    EXPECT_TRUE(scene.events.isFingerOnUi(1));
    EXPECT_FALSE(scene.events.isFingerOnUi(2));
    EXPECT_TRUE(scene.events.isPointerOverUi(kCentre));
    EXPECT_FALSE(scene.events.isPointerOverUi(kFarCorner));
    scene.engine.input().touchUp(1, kCentre);
    scene.engine.step(uitest::kFrame);
    // Once lifted, a finger no longer counts as on the UI, even though it was last seen over the
    // button.
    EXPECT_FALSE(scene.events.isFingerOnUi(1));
    // Finger 1 clicks although finger 2 is still held down elsewhere.
    EXPECT_EQ(scene.target.clicks, 1);
}

}  // namespace
}  // namespace velorun
