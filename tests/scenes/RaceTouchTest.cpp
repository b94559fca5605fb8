#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/UiRect.h"
#include "platform/window/SdlEventTranslator.h"
#include "publisher/DesktopHost.h"
#include "publisher/PublisherServices.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "rider/CyclistController.h"
#include "scenes/SceneRegistry.h"
#include "shared/GameDataManager.h"
#include "shared/RaceStatus.h"

namespace velorun {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kScreen{1280, 720};

// A race of stage 1 under way, with the on-screen controls showing.
struct RaceUnderWay {
    Engine engine;
    GameController* race = nullptr;
    CyclistController* rider = nullptr;

    RaceUnderWay() {
        GameDataManager::resetForTests();
        SceneRegistry::registerAll(engine.scenes());
        PublisherServices::ensure(engine.world()).bridgesInTestMode = false;
        engine.screen().width = kScreen.x;
        engine.screen().height = kScreen.y;
        LevelControl::ensure(engine.world()).level = 2;
        EXPECT_TRUE(engine.loadSceneNow(1));
        engine.step(kFrame);
        race = engine.world().find(GameController::kObjectName)->getComponent<GameController>();
        rider = race->playerController;
        race->StartCountDown();
        for (int i = 0; i < 240; ++i) engine.step(kFrame);
        EXPECT_EQ(race->raceStatus(), RaceStatus::Race);
    }
    // The middle of a control, in drawable pixels from the bottom-left.
    glm::vec2 centreOf(const char* name) {
        GameObject* o = engine.world().find(name);
        EXPECT_TRUE(o) << name;
        if (!o) return {0.0f, 0.0f};
        const UiLayout l = UiRect::layoutOf(*o, engine.screen());
        return l.toScreen(l.rectMin + l.rectSize * 0.5f);
    }
};

SDL_Event finger(Uint32 type, SDL_FingerID id, glm::vec2 pixels) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL reports fingers from the top-left, as fractions of the window.
    e.tfinger.x = pixels.x / float(kScreen.x);
    e.tfinger.y = 1.0f - pixels.y / float(kScreen.y);
    return e;
}

SDL_Event mouse(Uint32 type, glm::vec2 pixels) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(pixels.x);
    e.button.y = kScreen.y - static_cast<int>(pixels.y);
    return e;
}

// Pedal and steer at once, as two thumbs on a phone, and the mouse as a third touch: every
// finger holds its own control, and lifting one lets go of that control only.
TEST(RaceTouch, TwoFingersHoldThePedalAndASteeringButtonTogether) {
    RaceUnderWay r;
    SdlEventTranslator sdl;
    sdl.setSizes(kScreen, kScreen);
    Input& in = r.engine.input();
    const glm::vec2 pedal = r.centreOf("AccelZone");
    const glm::vec2 left = r.centreOf("Left");
    const glm::vec2 right = r.centreOf("Right");

    // Both land within the same frame.
    sdl.translate(finger(SDL_FINGERDOWN, 7001, pedal), in);
    sdl.translate(finger(SDL_FINGERDOWN, 7002, left), in);
    r.engine.step(kFrame);
    EXPECT_TRUE(r.rider->pressed);
    EXPECT_TRUE(r.rider->leftPressed);
    const float speed = r.rider->speed;
    const float heading = r.rider->transform().eulerAngles().y;
    for (int i = 0; i < 30; ++i) r.engine.step(kFrame);
    EXPECT_TRUE(r.rider->pressed);
    EXPECT_TRUE(r.rider->leftPressed);
    EXPECT_GT(r.rider->speed, speed);
    EXPECT_NE(r.rider->transform().eulerAngles().y, heading);

    // The steering thumb lifts; the pedal stays down.
    sdl.translate(finger(SDL_FINGERUP, 7002, left), in);
    r.engine.step(kFrame);
    EXPECT_TRUE(r.rider->pressed);
    EXPECT_FALSE(r.rider->leftPressed);

    // The mouse is one more touch beside the fingers.
    sdl.translate(mouse(SDL_MOUSEBUTTONDOWN, right), in);
    r.engine.step(kFrame);
    EXPECT_TRUE(r.rider->pressed);
    EXPECT_TRUE(r.rider->rightPressed);
    sdl.translate(finger(SDL_FINGERUP, 7001, pedal), in);
    r.engine.step(kFrame);
    EXPECT_FALSE(r.rider->pressed);
    EXPECT_TRUE(r.rider->rightPressed);
    sdl.translate(mouse(SDL_MOUSEBUTTONUP, right), in);
    r.engine.step(kFrame);
    EXPECT_FALSE(r.rider->rightPressed);
}

// A second finger landing on a control already held and lifting again does not let go of
// it: the control is held while any finger is on it.
TEST(RaceTouch, AControlStaysHeldUntilItsLastFingerLifts) {
    RaceUnderWay r;
    Input& in = r.engine.input();
    const glm::vec2 pedal = r.centreOf("AccelZone");
    in.touchDown(1, pedal);
    r.engine.step(kFrame);
    in.touchDown(2, pedal + glm::vec2(20.0f, 0.0f));
    r.engine.step(kFrame);
    in.touchUp(2, pedal + glm::vec2(20.0f, 0.0f));
    r.engine.step(kFrame);
    EXPECT_TRUE(r.rider->pressed);
    in.touchUp(1, pedal);
    r.engine.step(kFrame);
    EXPECT_FALSE(r.rider->pressed);
}

// Leaving the race with a thumb still on the pedal lets go quietly: the rider may be gone
// before the zone that held him.
TEST(RaceTouch, LeavingTheSceneWhileHeldLogsNoError) {
    Log::Capture log;
    {
        RaceUnderWay r;
        r.engine.input().touchDown(1, r.centreOf("AccelZone"));
        r.engine.step(kFrame);
        ASSERT_TRUE(r.rider->pressed);
    }
    EXPECT_EQ(log.errorCount(), 0u) << (log.errors().empty() ? "" : log.errors().front());
}

}  // namespace
}  // namespace velorun
