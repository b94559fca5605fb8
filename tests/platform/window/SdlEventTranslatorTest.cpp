/*
 * Feeds hand-built SDL events through SdlEventTranslator into an Input and checks the touches,
 * keys and tilt that come out; a second suite checks single keycodes against SdlKeyMap::toKey. The
 * helpers zero an event and fill in just the fields these tests need. The fixture holds one
 * translator and one Input per test, so finger slots and held keys carry over from one feed to the
 * next. input_.endFrame() marks where one frame's touch phases and key edges give way to the next.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/window/SdlEventTranslator.h"
#include "platform/window/SdlKeyMap.h"

namespace velorun {
namespace {

// x and y are in window units with y growing downwards, as SDL reports them. A `which` of 0 stands
// for an ordinary mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, not pixels, with y measured from the top.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
  protected:
    // Window and drawable have the same size here, so positions scale by one and y is merely
    // turned over.
    void SetUp() override { translator_.setSizes({1280, 720}, {1280, 720}); }
    void feed(const SDL_Event& e) { translator_.translate(e, input_); }

    SdlEventTranslator translator_;
    Input input_;
};

TEST_F(SdlEventTranslatorTest, LeftMouseButtonIsFingerZeroFromTheBottomLeft) {
    feed(mouseMotion(5, 5));  // hovering is not a touch
    EXPECT_EQ(input_.touchCount(), 0u);
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    ASSERT_EQ(input_.touchCount(), 1u);
    EXPECT_EQ(input_.touch(0).fingerId, Input::kMouseFingerId);
    // 20 below the top of a 720 high window is 720 - 20 = 700 above the bottom.
    EXPECT_EQ(input_.touch(0).position, glm::vec2(100, 700));
    EXPECT_EQ(input_.touch(0).phase, TouchPhase::Began);
    input_.endFrame();
    feed(mouseMotion(110, 30));
    EXPECT_EQ(input_.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input_.touch(0).deltaPosition, glm::vec2(10, -10));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 110, 30));
    EXPECT_EQ(input_.touch(0).phase, TouchPhase::Ended);
    // The ended touch stays readable until the frame ends, so a release can still be seen by
    // whoever polls later in that frame.
    input_.endFrame();
    EXPECT_EQ(input_.touchCount(), 0u);
}

TEST_F(SdlEventTranslatorTest, OtherButtonsAndTouchMadeMiceAreIgnored) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    SDL_Event synthetic = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    // SDL also sends mouse events made from touches, marked with this id. Taking them would count
    // one finger twice.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    feed(synthetic);
    EXPECT_EQ(input_.touchCount(), 0u);
}

TEST_F(SdlEventTranslatorTest, HighDensityScreensReportDrawablePixels) {
    translator_.setSizes({640, 360}, {1280, 720});
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    // The drawable is twice the window on both axes: x is 100 * 2 = 200 and y is 720 - 20 * 2 =
    // 680.
    EXPECT_EQ(input_.touch(0).position, glm::vec2(200, 680));
}

TEST_F(SdlEventTranslatorTest, TouchesTakeTheLowestFreeFingerFromOne) {
    feed(finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 777, 1.0f, 0.0f));
    ASSERT_EQ(input_.touchCount(), 2u);
    EXPECT_EQ(input_.touch(0).fingerId, 1);
    // 0.25 * 1280 = 320 and (1 - 0.5) * 720 = 360.
    EXPECT_EQ(input_.touch(0).position, glm::vec2(320, 360));
    EXPECT_EQ(input_.touch(1).fingerId, 2);
    EXPECT_EQ(input_.touch(1).position, glm::vec2(1280, 720));
    feed(finger(SDL_FINGERUP, 501, 0.25f, 0.5f));
    input_.endFrame();
    feed(finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f));
    ASSERT_EQ(input_.touchCount(), 2u);
    EXPECT_EQ(input_.touch(1).fingerId, 1);             // slot 1 was freed
    feed(finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f));  // unknown finger: ignored
    EXPECT_EQ(input_.touchCount(), 2u);
}

TEST_F(SdlEventTranslatorTest, KeysPressOnceAndLosingFocusReleasesEverything) {
    feed(key(SDL_KEYDOWN, SDLK_z));
    EXPECT_TRUE(input_.getKeyDown(Key::Z));
    input_.endFrame();
    // An auto-repeat must not look like a second press, yet the key still counts as held.
    feed(key(SDL_KEYDOWN, SDLK_z, true));
    EXPECT_FALSE(input_.getKeyDown(Key::Z));
    EXPECT_TRUE(input_.getKey(Key::Z));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed(focus);
    EXPECT_FALSE(input_.getKey(Key::Z));
    EXPECT_TRUE(input_.getKeyUp(Key::Z));
    EXPECT_EQ(input_.touch(0).phase, TouchPhase::Canceled);
}

TEST_F(SdlEventTranslatorTest, GamepadStickFeedsTheTilt) {
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stick.caxis.value = -32767;
    feed(stick);
    // 120 steps of 1/60 s give the eased lean two seconds to settle on the stick's full left.
    for (int i = 0; i < 120; ++i) translator_.tilt().step(1.0f / 60.0f);
    EXPECT_NEAR(translator_.tilt().lean(), -1.0f, 1e-3f);
}

struct KeyCase {
    SDL_Keycode code;
    Key key;
};

class SdlKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyMapTest, MapsOntoTheGamesKeys) {
    EXPECT_EQ(SdlKeyMap::toKey(GetParam().code), GetParam().key);
}

// Several keycodes may share one key, as Escape and the Android back button do, and a keycode
// without a counterpart gives Key::Unknown.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyMapTest,
    ::testing::Values(KeyCase{SDLK_UP, Key::UpArrow}, KeyCase{SDLK_z, Key::Z},
                      KeyCase{SDLK_x, Key::X}, KeyCase{SDLK_a, Key::A}, KeyCase{SDLK_q, Key::Q},
                      KeyCase{SDLK_0, Key::Alpha0}, KeyCase{SDLK_9, Key::Alpha9},
                      KeyCase{SDLK_ESCAPE, Key::Escape}, KeyCase{SDLK_AC_BACK, Key::Escape},
                      KeyCase{SDLK_KP_ENTER, Key::Return}, KeyCase{SDLK_F11, Key::F11},
                      KeyCase{SDLK_LCTRL, Key::LeftControl}, KeyCase{SDLK_CAPSLOCK, Key::Unknown}));

}  // namespace
}  // namespace velorun
