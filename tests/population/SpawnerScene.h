/*
 * Builds a small world in which the obstacle and pickup spawners can run without a real level. The
 * constructor makes inactive templates, a straight waypoint route, a level generator, a race
 * controller and a player, and links them to one another. A test then asks for one of the
 * spawners, calls step() so that it sets itself up, and controls race status and player position
 * through startRace() and putPlayerAt(). The public pointers refer to objects in the scene's own
 * engine and are valid only while the scene lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/SphereCollider.h"
#include "population/FlagMan.h"
#include "population/MoveWaypoints.h"
#include "population/PickupEffect.h"
#include "population/PowPool.h"
#include "population/PowUp.h"
#include "population/ShitGenerator.h"
#include "race/GameController.h"
#include "race/LevelGenerator.h"
#include "rider/CyclistController.h"

namespace velorun::test {

// A bare race for the spawners: a straight route of waypoints 10 units apart along +Z (so a
// waypoint's right axis is +X), a level generator holding it, a race controller and a player
// rider that only the test moves, and plain templates for everything the spawners copy.
class SpawnerScene {
  public:
    static constexpr float kSpacing = 10.0f;

    // Seeding comes before anything else so that a test sees the same random draws on every run; a
    // test may pass its own seed. The level type goes to both the generator and the race session,
    // which have to agree.
    explicit SpawnerScene(int routeLength, const std::string& type, std::uint32_t seed = 7) {
        engine.random().seed(seed);
        World& w = engine.world();
        templates = &w.createObject("Templates");
        // Switching the parent off keeps all templates below it out of the running world, while
        // each template's own active switch is left alone.
        templates->setActive(false);
        effect = &w.createObject("Effect", templates);
        effect->addComponent<PickupEffect>();
        for (int i = 0; i < 3; ++i) {
            GameObject& r = w.createObject("Rider-" + std::to_string(i), templates);
            r.setTag("Bike");
            r.addComponent<MoveWaypoints>();
            riders.push_back(&r);
        }
        const char* tags[] = {"TocaPelotas", "Ostiator", "TocaPelotas", "Ostiator"};
        for (int i = 0; i < 4; ++i) {
            GameObject& o = w.createObject("Obstacle-" + std::to_string(i), templates);
            o.setTag(tags[i]);
            o.addComponent<PowUp>().effect = effect;
            obstacles.push_back(&o);
        }
        flagman = &w.createObject("FlagManTemplate", templates);
        // The hand is a child of the flag-man template, so it belongs to that template's hierarchy
        // and marks where a flag is held.
        GameObject& hand = w.createObject("Hand", flagman);
        FlagMan& man = flagman->addComponent<FlagMan>();
        man.flagPos = &hand.transform();
        for (int i = 0; i < 2; ++i) {
            man.flags.push_back(&w.createObject("Flag-" + std::to_string(i), templates));
        }
        pow = &pickup("PowTemplate", PowUp::kPowTag);
        coin = &pickup("CoinTemplate", PowUp::kCoinTag);

        GameObject& route = w.createObject("Route");
        for (int i = 0; i < routeLength; ++i) {
            GameObject& p = w.createObject("WP-" + std::to_string(i), &route);
            // Waypoint i lies at z = 10 * i, so waypoint 35 is at 350. The tests rely on this to
            // work out an index from a position.
            p.transform().setPosition({0.0f, 0.0f, kSpacing * static_cast<float>(i)});
            waypoints.push_back(&p);
        }

        GameObject& holder = w.createObject(LevelGenerator::kObjectName);
        generator = &holder.addComponent<LevelGenerator>();
        generator->waypointArray = waypoints;
        generator->type = type;

        GameObject& camera = w.createObject(GameController::kObjectName);
        race = &camera.addComponent<GameController>();
        race->setEnabled(false);  // the test sets the race status
        race->generator = generator;
        race->session().setStage(type);

        GameObject& player = w.createObject(CyclistController::kObjectName);
        player.setTag(CyclistController::kTag);
        playerCollider = &player.addComponent<SphereCollider>(0.5f);
        rider = &player.addComponent<CyclistController>();
        rider->setEnabled(false);  // the test moves it
        // The rider points at the generator's own list and not at the scene's `waypoints`, so a
        // test that changes one list does not change the other.
        rider->waypointArray = &generator->waypointArray;
        rider->gameControl = race;
        race->playerController = rider;
    }

    // The spawners, switched on as the level generator would; they set up on the next frame.
    ShitGenerator& obstacleSpawner() {
        GameObject& o = engine.world().createObject("ShitGenerator");
        o.setActive(false);
        ShitGenerator& s = o.addComponent<ShitGenerator>();
        s.cyclist1 = riders[0];
        s.cyclist2 = riders[1];
        s.cyclist3 = riders[2];
        s.shit1 = obstacles[0];
        s.shit2 = obstacles[1];
        s.shit3 = obstacles[2];
        s.shit4 = obstacles[3];
        s.flagman = flagman;
        o.setActive(true);
        s.gameControl = race;
        return s;
    }
    // Follows the same order as obstacleSpawner(): switched off, templates assigned, then switched
    // on.
    PowPool& pickupSpawner() {
        GameObject& o = engine.world().createObject("PowGenerator");
        o.setActive(false);
        PowPool& p = o.addComponent<PowPool>();
        p.pow1 = pow;
        p.coin = coin;
        o.setActive(true);
        p.gameControl = race;
        return p;
    }

    // Sets the status directly, since the disabled race controller will not move it on by itself.
    void startRace() { race->setRaceStatus(RaceStatus::Race); }
    // One frame is 1/60 s, so step(60) advances the world by one second.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(kFrame);
    }
    // Puts the player at waypoint `index` heading for it.
    void putPlayerAt(int index) {
        rider->current = index;
        rider->transform().setPosition(
            waypoints[static_cast<std::size_t>(index)]->transform().position());
    }

    // Counts entries whose own switch is on, whatever the state of their parents. Null entries
    // count as off.
    static int activeCount(const std::vector<GameObject*>& pool) {
        int n = 0;
        for (const GameObject* o : pool) n += o && o->activeSelf() ? 1 : 0;
        return n;
    }
    // Counts every object in the world, so comparing two readings shows whether a spawner has
    // created something in between.
    std::size_t objectCount() { return engine.world().objects().size(); }

    static constexpr float kFrame = 1.0f / 60.0f;

    // Owns the world that the pointers below lead into, so they must not be used once the scene is
    // gone.
    Engine engine;
    GameObject* templates = nullptr;
    GameObject* effect = nullptr;
    std::vector<GameObject*> riders;
    std::vector<GameObject*> obstacles;
    GameObject* flagman = nullptr;
    GameObject* pow = nullptr;
    GameObject* coin = nullptr;
    std::vector<GameObject*> waypoints;
    LevelGenerator* generator = nullptr;
    GameController* race = nullptr;
    CyclistController* rider = nullptr;
    SphereCollider* playerCollider = nullptr;

  private:
    // Makes a pickup template with a trigger sphere of radius 1. It uses `templates` and `effect`,
    // so the constructor has to create both before calling it.
    GameObject& pickup(const char* name, const char* tag) {
        GameObject& p = engine.world().createObject(name, templates);
        p.setTag(tag);
        auto& trigger = p.addComponent<SphereCollider>(1.0f);
        trigger.setTrigger(true);
        p.addComponent<PowUp>().effect = effect;
        return p;
    }
};

}  // namespace velorun::test
