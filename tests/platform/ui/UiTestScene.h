#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"

namespace velorun::uitest {

constexpr float kFrame = 1.0f / 60.0f;

// A handler of click bindings: counts its calls and remembers the name of the
// control pressed last, as the game's handlers read it.
class ClickTarget : public ComponentOf<ClickTarget> {
  public:
    int clicks = 0;
    std::string lastPressed;

    void Pay() {
        ++clicks;
        if (EventSystem* events = EventSystem::find(world())) {
            if (GameObject* o = events->currentSelectedGameObject()) lastPressed = o->name();
        }
    }
    bool runOperation(std::string_view op) override {
        return dispatch<ClickTarget>(op, {{"Pay", &ClickTarget::Pay}});
    }
};

// An engine with one canvas and an event system, and finger-0 helpers.
struct UiScene {
    Engine engine;
    World& world = engine.world();
    UiBuilder ui{world};
    Canvas& canvas = ui.canvas("Canvas");
    EventSystem& events = ui.eventSystem();

    UiScene() { engine.step(kFrame); }

    void press(glm::vec2 p) {
        engine.input().touchDown(0, p);
        engine.step(kFrame);
    }
    void drag(glm::vec2 p) {
        engine.input().touchMove(0, p);
        engine.step(kFrame);
    }
    void release(glm::vec2 p) {
        engine.input().touchUp(0, p);
        engine.step(kFrame);
    }
    void tap(glm::vec2 p) {
        press(p);
        release(p);
    }
};

}  // namespace velorun::uitest
