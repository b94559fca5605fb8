#pragma once

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "race/GameController.h"
#include "race/LevelGenerator.h"
#include "rider/CyclistController.h"
#include "rider/PlayerRiderBuilder.h"
#include "shared/PlayerProfile.h"

namespace velorun::test {

// A race scene cut down to what the rider reads: a straight route along +Z, the level
// generator holding it, the race controller on "Main Camera" and the rider on "Player"
// (body as child 0, camera anchor as child 1). Nothing starts until the first step.
class RiderScene {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kSpacing = 8.0f;

    // fullRider: the rider as race scenes build him (model, bike, physics, sounds), else a
    // bare object with only the controller and an animator.
    explicit RiderScene(int waypoints = 40, int provisionalStart = 5, const char* type = "",
                        bool fullRider = false) {
        PlayerProfile(engine.prefs()).initialiseFirstRun();
        World& w = engine.world();
        GameObject& route = w.createObject("Route");
        generator = &w.createObject("LevelGenerator").addComponent<LevelGenerator>();
        for (int i = 0; i < waypoints; ++i) {
            GameObject& p = w.createObject("W" + std::to_string(i), &route);
            p.transform().setPosition({0.0f, 0.0f, kSpacing * static_cast<float>(i)});
            generator->waypointArray.push_back(&p);
        }
        generator->provisionalStart = provisionalStart;
        generator->type = type;
        generator->time1 = 3600.0f;  // the clock never runs out here

        GameObject& camera = w.createObject("Main Camera");
        controller = &camera.addComponent<GameController>();
        controller->generator = generator;
        controller->session().setStage(type);

        if (fullRider) {
            rider = &PlayerRiderBuilder::build(w, engine.resources());
            player = &rider->gameObject();
            body = &player->transform().child(0).gameObject();
            anchor = &player->transform().child(1).gameObject();
            animator = rider->anim;
        } else {
            player = &w.createObject("Player");
            player->setTag("Player");
            body = &w.createObject("Body", player);
            anchor = &w.createObject("CameraAnchor", player);
            anchor->transform().setLocalPosition({0.0f, 2.0f, -4.0f});
            animator = &player->addComponent<Animator>();
            animator->setController(riderController());
            rider = &player->addComponent<CyclistController>();
            rider->anim = animator;
        }
        rider->gameControl = controller;
        controller->playerController = rider;
    }

    static std::shared_ptr<const AnimatorController> riderController() {
        auto c = std::make_shared<AnimatorController>();
        auto still = [](GameObject&, float, float) {};
        for (const char* s : {"Normal", "Sprint", "Downhill", "DownHill2", "Win", "Fall"}) {
            c->addState(s, 1.0f, still);
        }
        for (const char* b : {"Normal", "Sprint", "Downhill", "DownHill2", "Win"}) c->addBool(b);
        return c;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(kFrame);
    }
    void seconds(float s) { step(static_cast<int>(s / kFrame + 0.5f)); }
    // Starts everything and lets the race run.
    void race() {
        step();
        controller->setRaceStatus(RaceStatus::Race);
    }

    Engine engine;
    LevelGenerator* generator = nullptr;
    GameController* controller = nullptr;
    GameObject* player = nullptr;
    GameObject* body = nullptr;
    GameObject* anchor = nullptr;
    Animator* animator = nullptr;
    CyclistController* rider = nullptr;
};

}  // namespace velorun::test
