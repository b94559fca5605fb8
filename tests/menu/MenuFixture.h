#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "publisher/LocalizationManager.h"
#include "scenes/MenuSceneBuilder.h"
#include "shared/GameDataManager.h"

namespace velorun::test {

// The menu scene on a fresh in-memory profile; the race scenes are empty stand-ins so a
// launch can be followed to its scene index without building a race.
class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameDataManager::resetForTests();
        LocalizationManager::resetForTests();
        engine.scenes().add(0, "Menu", [](Engine& e) { MenuSceneBuilder::build(e); });
        for (int i = 1; i <= 3; ++i) {
            engine.scenes().add(i, "Race" + std::to_string(i), [](Engine&) {});
        }
    }
    void TearDown() override {
        GameDataManager::resetForTests();
        LocalizationManager::resetForTests();
    }

    MenuController& open() {
        engine.loadSceneNow(0);
        engine.step(kFrame);
        MenuController* m = MenuController::instance();
        if (!m) throw std::runtime_error("the menu scene has no controller");
        return *m;
    }
    GameObject& object(const std::string& name) {
        GameObject* o = engine.world().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Selects the control as the pointer would and runs its handler through the click.
    bool press(const std::string& name) {
        GameObject* o = engine.world().find(name);
        if (!o) return false;
        UiButton* button = o->getComponent<UiButton>();
        if (!button) return false;
        EventSystem::find(engine.world())->setSelectedGameObject(o);
        return button->click();
    }
    // The handler runs with this name as the pressed control, whether the button is usable.
    void select(const std::string& name) {
        GameObject& o = engine.world().createObject(name);
        EventSystem::find(engine.world())->setSelectedGameObject(&o);
    }
    // The screen pixel at a fraction of a widget's rectangle (0,0 its lower-left corner).
    glm::vec2 onWidget(const std::string& name, glm::vec2 fraction) {
        const UiLayout l = object(name).getComponent<UiRect>()->layout();
        return l.toScreen(l.rectMin + l.rectSize * fraction);
    }
    // The primary finger (the mouse), one frame per call.
    void touchDown(glm::vec2 at) {
        engine.input().touchDown(0, at);
        engine.step(kFrame);
    }
    void touchMove(glm::vec2 at) {
        engine.input().touchMove(0, at);
        engine.step(kFrame);
    }
    void touchUp(glm::vec2 at) {
        engine.input().touchUp(0, at);
        engine.step(kFrame);
    }
    void tap(glm::vec2 at) {
        touchDown(at);
        touchUp(at);
    }
    Prefs& prefs() { return engine.prefs(); }
    static std::string text(const UiText* t) { return t ? t->text() : "<none>"; }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
};

}  // namespace velorun::test
