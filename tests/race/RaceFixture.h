/*
 * Builds a small, fully wired race world in code, so tests can run the generator and the race
 * controller without the real scene. A temporary folder holds the level file; build writes it,
 * then buildWithFile seeds the draws, creates templates, routes, blocks and actors, links them by
 * raw pointer and ends the build, which lets the generator run. buildHud and addServices add to
 * that world afterwards, and buildHud needs the controller, rider and energy panel made by the
 * build. Tests then look up what was placed by name.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "population/CarMover.h"
#include "population/MoveWaypoints.h"
#include "population/PowPool.h"
#include "population/ShitGenerator.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"
#include "race/FinishLine.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "race/LevelGenerator.h"
#include "rider/CyclistController.h"

namespace velorun::test {

// A small race scene for the level generator: two straight routes of `kRouteLength`
// waypoints 10 units apart along +Z ("A-i", and "B-i" facing the other way in slot 11),
// every template, zones, spawners, the race controller and the rider. The level file is a
// fixture written to a folder of its own.
class RaceFixture {
  public:
    static constexpr int kRouteLength = 60;
    static constexpr float kSpacing = 10.0f;
    static constexpr float kTemplateRiderSpeed = 5.0f;
    // Sizes both the block list and the waypoint groups, so each slot from 0 to 22 has an entry in
    // both.
    static constexpr int kSlots = 23;
    static constexpr int kZones = 3;
    static constexpr glm::vec4 kGrey{0.3f, 0.3f, 0.3f, 1.0f};

    RaceFixture() {
        // mkdtemp writes the final name over the X's, so this must be a writable array. A unique
        // folder keeps fixtures in parallel test runs from sharing a level file.
        char pattern[] = "/tmp/velorun-race-XXXXXX";
        dir_ = mkdtemp(pattern);
        engine.resources() = Resources(dir_);
    }
    ~RaceFixture() {
        // With an error_code a failed removal is not thrown as a filesystem_error, which would end
        // the program if it left a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The document of the fixture, with `groups` as the body of level `level`'s entry.
    static std::string document(int level, const std::string& groups) {
        // The level number is part of the tag: level 3 gives <Levels><L3A>groups</L3A></Levels>.
        return "<Levels><L" + std::to_string(level) + "A>" + groups + "</L" +
               std::to_string(level) + "A></Levels>";
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // build reads it.
    void writeLevels(const std::string& text) { std::ofstream(dir_ / "Levels.xml") << text; }

    // Builds the scene for `level` with `groups` as its entry; the generator runs at the
    // end of the build as in a scene load.
    LevelGenerator& build(int level, const std::string& groups, std::uint32_t seed = 1) {
        writeLevels(document(level, groups));
        return buildWithFile(level, seed);
    }

    // Works with whatever Levels.xml the folder holds, so a test can write its own text first.
    // With `handOff` false this build sets no level in LevelControl. Call it once per fixture,
    // since the template, block and zone lists are appended to and not cleared.
    LevelGenerator& buildWithFile(int level, std::uint32_t seed = 1, bool handOff = true) {
        // Seeding comes before anything is built, so the generator's draws start from `seed`,
        // which is what makes a result of seedWhere usable here.
        engine.random().seed(seed);
        World& w = engine.world();
        w.beginBuild();
        if (handOff) LevelControl::ensure(w).level = level;
        templates = &w.createObject("Templates");
        // An inactive parent keeps the templates below it out of the running scene while they can
        // still serve as sources for clones.
        templates->setActive(false);
        for (const char* name : {"Rival-A", "Rival-B", "Rival-C"}) {
            GameObject& rider = w.createObject(name, templates);
            rider.setTag("Bike");
            rider.addComponent<MoveWaypoints>().speed = kTemplateRiderSpeed;
            rivalTemplates.push_back(&rider);
        }
        for (int i = 0; i < 4; ++i) {
            startTemplates.push_back(&w.createObject("Start-" + std::to_string(i), templates));
        }
        finishTemplate = &w.createObject("Finish", templates);
        finishTemplate->addComponent<FinishLine>();
        carTemplate = &w.createObject("Car", templates);
        carTemplate->addComponent<CarMover>();
        // The painted mesh sits two levels below the car and starts with a material that is not in
        // `paints`, so a repaint can be told from the template's own look.
        GameObject& body = w.createObject("Body", carTemplate);
        GameObject& paint = w.createObject("Paint", &body);
        paint.addComponent<MeshRenderer>().setMaterial(0, std::make_shared<Material>("Stock"));
        markerTemplate = &w.createObject("OneKm", templates);
        for (int i = 0; i < 4; ++i) {
            paints.push_back(std::make_shared<Material>("Paint-" + std::to_string(i)));
        }

        routeA = &makeRoute("A", false);
        routeB = &makeRoute("B", true);
        for (int i = 0; i < kSlots; ++i) {
            GameObject& block = w.createObject("Block-" + std::to_string(i));
            // Blocks, like the zones below, start switched off, so one found active later was
            // switched on after this point.
            block.setActive(false);
            blocks.push_back(&block);
        }
        for (int i = 1; i <= kZones; ++i) {
            // Zone names count from 1 but the list from 0, so zones[0] is Zone-1.
            GameObject& zone = w.createObject("Zone-" + std::to_string(i));
            zone.setActive(false);
            zones.push_back(&zone);
        }
        shit = &w.createObject("ShitGenerator");
        shit->addComponent<ShitGenerator>();
        shit->setActive(false);
        pow = &w.createObject("PowGenerator");
        pow->addComponent<PowPool>();
        pow->setActive(false);

        GameObject& camera = w.createObject("Main Camera");
        controller = &camera.addComponent<GameController>();
        energyPanel = &w.createObject("EnergyPanel", &camera);
        energyPanel->setActive(false);
        controller->hud.energyPanel = energyPanel;

        GameObject& player = w.createObject("Player");
        player.setTag("Player");
        rider = &player.addComponent<CyclistController>();
        // The controller, the rider and both spawners are linked by raw pointer, and this is done
        // before endBuild so the generator runs on a complete scene.
        controller->playerController = rider;
        rider->gameControl = controller;
        shit->getComponent<ShitGenerator>()->gameControl = controller;
        pow->getComponent<PowPool>()->gameControl = controller;

        GameObject& holder = w.createObject("LevelGenerator");
        generator = &holder.addComponent<LevelGenerator>();
        LevelGenerator& g = *generator;
        g.enemyCyclist = rivalTemplates;
        g.startTemplate = startTemplates[0];
        g.startTemplate2 = startTemplates[1];
        g.startTemplate3 = startTemplates[2];
        g.startTemplate4 = startTemplates[3];
        g.endTemplate = finishTemplate;
        g.enemyCar = carTemplate;
        g.oneKm = markerTemplate;
        // The slots share one route object except slot 11, whose points face the other way; the
        // name prefix of a waypoint tells which route it came from.
        for (int i = 0; i < kSlots; ++i) g.wayPointGroups.push_back(i == 11 ? routeB : routeA);
        g.blockZones = blocks;
        g.zones = zones;
        g.shitGenerator = shit;
        g.powGenerator = pow;
        g.matCar = paints;
        // Taken from the fixture's own list, so a test that wants other starting points changes
        // that list before building.
        g.startingPoints = startingPoints;
        controller->generator = &g;
        g.gameControl = controller;
        // Runs after all the wiring above so that it can override any of it; once endBuild has
        // run, a change comes too late for the generator.
        if (beforeGenerator) beforeGenerator(g);
        w.endBuild();
        return g;
    }

    // The race controller's panels and read-outs, as plain objects with widgets; the rider
    // is switched off so only the test moves it.
    void buildHud() {
        // Call this after a build: controller, rider and energyPanel are null until then.
        World& w = engine.world();
        GameController& c = *controller;
        GameObject& canvas = w.createObject("Canvas");
        // A null parent means the canvas; nested parts such as the countdown steps pass their own.
        const auto panel = [&](const char* name, bool on, GameObject* parent = nullptr) {
            GameObject& o = w.createObject(name, parent ? parent : &canvas);
            o.setActive(on);
            return &o;
        };
        // The initial text works as a marker: a label that still reads "scene title" has kept what
        // the scene gave it.
        const auto label = [&](const char* name, GameObject* parent, const char* initial = "") {
            GameObject& o = w.createObject(name, parent ? parent : &canvas);
            UiText& t = o.addComponent<UiText>();
            t.setText(initial);
            return &t;
        };
        c.hud.prePanel = panel("PrePanel", true);
        c.hud.gamePanel = panel("GamePanel", false);
        c.hud.gameMainPanel = panel("GameMainPanel", true);
        c.hud.pausePanel = panel("PausePanel", false);
        c.hud.loadingPanel = panel("LoadingPanel", false);
        c.hud.countDownPanel = panel("CountDown", false);
        for (int k = 0; k < 4; ++k)
            panel(("Step-" + std::to_string(k)).c_str(), false, c.hud.countDownPanel);
        c.hud.overPanel = panel("OverPanel", false);
        c.hud.endlessOverPanel = panel("EndlessOverPanel", false);
        c.hud.survivalOverPanel = panel("SurvivalOverPanel", false);
        c.hud.prevStars = panel("PrevStars", true);
        c.hud.endStars = panel("EndStars", true);
        // Both rows get the same four children in the same order, so mark k can be reached as
        // child k. They start grey so that a lit mark stands out.
        for (GameObject* stars : {c.hud.prevStars, c.hud.endStars}) {
            for (int k = 0; k < 4; ++k) {
                GameObject& mark = w.createObject("Mark-" + std::to_string(k), stars);
                mark.addComponent<UiImage>().setColor(kGrey);
            }
        }
        c.hud.controlButtons = panel("ControlButtons", true);
        c.hud.accelZone = panel("AccelZone", true);
        c.hud.brakeButton = panel("BrakeButton", false);
        c.hud.posZone = panel("PosZone", true);
        c.hud.distanceBar = panel("DistanceBar", true);
        c.hud.distanceSlider =
            &w.createObject("Slider", c.hud.distanceBar).addComponent<UiSlider>();
        c.hud.Replay = panel("Replay", false);
        c.hud.Replay2 = panel("Replay2", false);
        c.hud.nextLevelButton = panel("NextLevel", true);
        c.hud.nextLevelButton->addComponent<UiButton>().setInteractable(false);
        c.hud.timeText = label("Time", panel("TimeBox", true));
        c.hud.metersText = label("Meters", panel("MetersBox", false));
        c.hud.carText = label("Cars", nullptr);
        c.hud.carText->gameObject().setActive(false);
        c.hud.posText = label("Pos", nullptr, "3");
        c.hud.levelText = label("Level", nullptr, "scene title");
        c.hud.text = label("Instruction", nullptr, "scene instruction");
        c.hud.texts = {label("PauseLabel", nullptr, "scene pause")};
        c.hud.d1Text = label("D1", nullptr);
        c.hud.d2Text = label("D2", nullptr);
        c.hud.d3Text = label("D3", nullptr);
        c.hud.altText = label("Alt", nullptr);
        c.hud.winLoseText = label("WinLose", nullptr);
        c.hud.buyText = label("Buy", nullptr);
        c.hud.distanceText = label("Distance", nullptr);
        c.hud.distanceText->gameObject().setActive(false);
        // The fill goes under the panel that the build created and already gave to the controller,
        // not under the canvas.
        c.hud.energyFill = &w.createObject("Fill", energyPanel).addComponent<UiImage>();
        rider->angleText = label("Angle", panel("AngleBox", true));
        rider->moneytext = label("Money", panel("MoneyBox", false));
        rider->setEnabled(false);
    }

    // The publisher's services with a bridge outside test mode, so screen states reach the
    // simulated host.
    DesktopHost& addServices() {
        World& w = engine.world();
        GameObject& services = w.createObject("Services");
        services.addComponent<RewardController>();
        services.addComponent<RewardNode>();
        DesktopHost& host = services.addComponent<DesktopHost>();
        w.createObject("Constant").addComponent<Constant>().isTest = false;
        return host;
    }

    // Objects placed from a template are named after it plus "(Clone)" (or renamed).
    std::vector<GameObject*> named(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : engine.world().objects()) {
            // The object list can hold null entries and objects already destroyed, so both are
            // skipped. The match is exact: "Finish" finds the template and "Finish(Clone)" a
            // placed copy.
            if (o && !o->destroyed() && o->name() == name) out.push_back(o);
        }
        return out;
    }
    int count(const std::string& name) { return static_cast<int>(named(name).size()); }
    // Gives null when nothing matches and also when several do, so a result that is not null
    // proves there is exactly one.
    GameObject* one(const std::string& name) {
        auto all = named(name);
        return all.size() == 1 ? all.front() : nullptr;
    }
    // Waypoint 3 lies at z = 30 and the last one, 59, at z = 590.
    glm::vec3 waypointPosition(int i) const { return {0.0f, 0.0f, kSpacing * i}; }

    // A seed whose draws satisfy `want` (the generator draws `reverse` first).
    static std::uint32_t seedWhere(const std::function<bool(Random&)>& want) {
        // Each seed gets a fresh Random, so `want` must make its draws in the generator's order
        // from the first one on. The lowest seed that fits is returned; 0 means that none from 1
        // to 9999 did.
        for (std::uint32_t s = 1; s < 10000; ++s) {
            Random r(s);
            if (want(r)) return s;
        }
        return 0;
    }

    // Its world owns the objects that the raw pointers below refer to, so those pointers are valid
    // only while the objects live there.
    Engine engine;
    // Runs on the set-up generator just before it reads the level.
    std::function<void(LevelGenerator&)> beforeGenerator;
    std::vector<int> startingPoints{20, 30, 25, 35};
    GameObject* templates = nullptr;
    std::vector<GameObject*> rivalTemplates;
    std::vector<GameObject*> startTemplates;
    GameObject* finishTemplate = nullptr;
    GameObject* carTemplate = nullptr;
    GameObject* markerTemplate = nullptr;
    std::vector<std::shared_ptr<Material>> paints;
    GameObject* routeA = nullptr;
    GameObject* routeB = nullptr;
    std::vector<GameObject*> blocks;
    std::vector<GameObject*> zones;
    GameObject* shit = nullptr;
    GameObject* pow = nullptr;
    GameObject* energyPanel = nullptr;
    GameController* controller = nullptr;
    CyclistController* rider = nullptr;
    LevelGenerator* generator = nullptr;

  private:
    // Both routes have the same positions and order; `facingBack` only turns each point half round
    // about Y. Points are created in order, so the number in the name is also the child index.
    GameObject& makeRoute(const std::string& prefix, bool facingBack) {
        World& w = engine.world();
        GameObject& route = w.createObject("Route-" + prefix);
        for (int i = 0; i < kRouteLength; ++i) {
            GameObject& p = w.createObject(prefix + "-" + std::to_string(i), &route);
            p.transform().setPosition(waypointPosition(i));
            if (facingBack) p.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
        }
        return route;
    }

    std::filesystem::path dir_;
};

}  // namespace velorun::test
