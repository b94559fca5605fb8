/*
 * Builds a race scene from one level's entry. awake chooses the route and scenery through setUp,
 * then readLevel checks the entry and hands it to a LevelReader whose handlers fill the members
 * and place objects. The handlers share state such as stageType_, startType, startingPoint and
 * waypointArray, so a setting can depend on ones read before it, and the order of elements in the
 * file matters. A handler that cannot do its work returns false and puts the reason in why.
 */
#include "race/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "race/FinishLine.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "race/LevelEntryCheck.h"
#include "race/LevelFile.h"
#include "race/LevelValue.h"
#include "race/RaceGrid.h"
#include "rider/CyclistController.h"
#include "shared/LevelNumber.h"
#include "shared/ProfileKeys.h"
#include "shared/StageTypes.h"

namespace velorun {

namespace {

// Description elements: two letters per language, in language-index order, then 1..3.
constexpr std::array<std::string_view, 9> kDescriptionPrefixes = {"EN", "ES", "EU", "FR", "CA",
                                                                  "IT", "DE", "PT", "ZH"};
constexpr int kDescriptionLines = 3;

constexpr const char* kPlayer = "Player";

// On failure out keeps its old value, so a bad setting leaves the member's previous value in
// place.
bool readInt(const LevelElement& e, int& out, std::string& why) {
    const auto value = LevelValue::toInt(e.text);
    if (!value) {
        why = "is not a whole number";
        return false;
    }
    out = *value;
    return true;
}

bool readReal(const LevelElement& e, float& out, std::string& why) {
    const auto value = LevelValue::toReal(e.text);
    if (!value) {
        why = "is not a decimal number";
        return false;
    }
    out = *value;
    return true;
}

// A negative number has already been written to out when this fails, so callers read into a local
// variable and use it only after success.
bool readCount(const LevelElement& e, int& out, std::string& why) {
    if (!readInt(e, out, why)) return false;
    if (out < 0) {
        why = "is a negative count";
        return false;
    }
    return true;
}

}  // namespace

float LevelGenerator::laneOffset(int i) {
    return RaceGrid::laneOffset(i);
}

void LevelGenerator::awake() {
    setUp();
    // selectRoute leaves waypointObject null when the scene has no route for the level; the file
    // is then not even loaded.
    if (!waypointObject) return;
    auto file = std::make_shared<LevelFile>();
    if (file->load(resources())) readLevel(*file);
    // Stored even when loading failed, so a user of XMLRead has to ask loaded() and not just test
    // the pointer.
    XMLRead = std::move(file);
}

void LevelGenerator::setUp() {
    // Drawn for every level, but only open-ended levels and stages act on it. The value 1 means
    // the reversed route.
    reverse = random().range(0, 2);
    lang = prefs().getInt(ProfileKeys::Lang, 0);
    lvlControl = LevelControl::find(world());
    if (!lvlControl) {
        Log::error("LevelGenerator: no {} in the scene; there is no level to run",
                   LevelControl::kObjectName);
        return;
    }
    // Must be set before selectRoute, which takes both the route slot and the scenery slot from
    // currentLevel.
    currentLevel = lvlControl->level;
    selectRoute();
}

int LevelGenerator::scenerySlot(int level) {
    // The scenery set of an open-ended run is always the forward one.
    return level >= LevelNumber::kEndless ? kOpenEndedRoute : level;
}

// Missing scenery is only logged, while a missing route makes this return false. Level 7 uses slot
// 7 for both lists; an open-ended level with reverse at 1 takes its waypoints from kReversedRoute
// but its scenery from kOpenEndedRoute.
bool LevelGenerator::selectRoute() {
    int slot = currentLevel;
    if (currentLevel >= LevelNumber::kEndless) {
        slot = reverse == 1 ? kReversedRoute : kOpenEndedRoute;
    }
    const int zoneSlot = scenerySlot(currentLevel);
    const auto inList = [](const std::vector<GameObject*>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) && list[i] != nullptr;
    };
    if (inList(blockZones, zoneSlot)) {
        blockZones[zoneSlot]->setActive(true);
    } else {
        Log::error("LevelGenerator: this scene has no scenery set {} for level {}", zoneSlot,
                   currentLevel);
    }
    if (!inList(wayPointGroups, slot)) {
        Log::error("LevelGenerator: this scene has no route {} for level {}; nothing is built",
                   slot, currentLevel);
        waypointObject = nullptr;
        waypointArray.clear();
        return false;
    }
    waypointObject = wayPointGroups[slot];
    // The array follows the order of the group's children, and the waypoint numbers in the level
    // file are indexes into it.
    waypointArray.clear();
    for (Transform* child : waypointObject->transform().children()) {
        waypointArray.push_back(&child->gameObject());
    }
    return true;
}

// entryFound_ tells only that the entry exists; readResult_ tells how the reading went. Both are
// set afresh on each call, so a failed read leaves no result from an earlier one.
void LevelGenerator::readLevel(const LevelFile& file) {
    level = file.entry(currentLevel);
    entryFound_ = level.has_value();
    readResult_ = {};
    if (!level) return;
    std::vector<glm::vec3> route;
    route.reserve(waypointArray.size());
    // These positions are taken before onStartPlayer can reverse the array. The check on
    // open-ended runs is not affected, as a route's length is the same in both directions.
    for (const GameObject* w : waypointArray) route.push_back(w->transform().position());
    if (!LevelEntryCheck::report(*level, LevelEntryCheck::review(*level, route))) {
        // Nothing is built from an entry that cannot make a race.
        readResult_.complete = false;
        return;
    }
    readResult_ = makeReader().read(*level);
}

// Ties each element name to its handler. The handlers capture this and write straight into the
// members, so the reader must not outlive the generator; readLevel uses it at once and drops it.
LevelReader LevelGenerator::makeReader() {
    LevelReader r;
    // With a controller, the stage goes through its session and is read back, so that generator
    // and session agree on it. Without one the text is converted here. Handlers that test
    // stageType_ need this setting to come first.
    r.on("Type", [this](const LevelElement& e, Why&) {
        type = e.text;
        if (gameControl) {
            gameControl->session().setStage(type);
            stageType_ = gameControl->session().stage();
        } else {
            stageType_ = StageTypes::fromText(type);
        }
        return true;
    });
    r.on("StartType",
         [this](const LevelElement& e, Why& why) { return readInt(e, startType, why); });
    // The number is stored before it is checked, so pelotonStart holds the rejected index when
    // this fails.
    r.on("PelotonStart", [this](const LevelElement& e, Why& why) {
        return readInt(e, pelotonStart, why) && needWaypoint(pelotonStart, why);
    });
    r.on("PelotonSpeed",
         [this](const LevelElement& e, Why& why) { return readReal(e, pelotonSpeed, why); });
    r.on("Mountain", [this](const LevelElement& e, Why& why) { return readInt(e, mountain, why); });
    r.on("MaxEnemySpeed",
         [this](const LevelElement& e, Why& why) { return readReal(e, enemyMaxSpeed, why); });
    r.on("MaxTime", [this](const LevelElement& e, Why& why) { return readReal(e, time1, why); });
    r.on("HalfTime", [this](const LevelElement& e, Why& why) { return readReal(e, time2, why); });
    r.on("GoalTime", [this](const LevelElement& e, Why& why) { return readReal(e, time3, why); });
    // The element's presence alone switches this on; its text is not looked at.
    r.on("AutoAccel", [this](const LevelElement&, Why&) {
        autoAccel = true;
        return true;
    });
    r.on("PursuitMode",
         [this](const LevelElement& e, Why& why) { return readInt(e, pursuitMode, why); });
    r.on("StartPlayer", [this](const LevelElement& e, Why& why) { return onStartPlayer(e, why); });
    r.on("Half", [this](const LevelElement& e, Why& why) { return onHalf(e, why); });
    r.on("ActiveZone", [this](const LevelElement& e, Why& why) { return onActiveZone(e, why); });
    r.on("EndPlayer", [this](const LevelElement& e, Why& why) { return onEndPlayer(e, why); });
    r.on("Cyclists", [this](const LevelElement& e, Why& why) { return onCyclists(e, why); });
    r.on("Peloton", [this](const LevelElement& e, Why& why) { return onPeloton(e, why); });
    r.on("Cars", [this](const LevelElement& e, Why& why) { return onCars(e, why); });
    addDescriptionHandlers(r);
    return r;
}

// Registers a handler for each language and line, 27 names in all. With lang at 1, "ES1" fills d1
// and "EN1" is accepted but stored nowhere. If lang matches no language index, d1 to d3 stay as
// they were.
void LevelGenerator::addDescriptionHandlers(LevelReader& reader) {
    std::string* lines[kDescriptionLines] = {&d1, &d2, &d3};
    for (int language = 0; language < static_cast<int>(kDescriptionPrefixes.size()); ++language) {
        for (int line = 0; line < kDescriptionLines; ++line) {
            const std::string name =
                std::string(kDescriptionPrefixes[language]) + std::to_string(line + 1);
            // Other languages' lines are recognised and skipped.
            std::string* target = language == lang ? lines[line] : nullptr;
            // target is captured by value because it changes on each pass; it points at a member
            // of the generator, not at the local array lines.
            reader.on(name, [target](const LevelElement& e, Why&) {
                if (target) *target = e.text;
                return true;
            });
        }
    }
}

GameObject* LevelGenerator::waypoint(int index) const {
    if (index < 0 || index >= static_cast<int>(waypointArray.size())) return nullptr;
    return waypointArray[static_cast<std::size_t>(index)];
}

// Handlers call this before they dereference waypoint(index). On a route of 40 waypoints, 39
// passes and 40 is refused.
bool LevelGenerator::needWaypoint(int index, Why& why) const {
    if (waypoint(index)) return true;
    why = "names waypoint " + std::to_string(index) + ", outside the route of " +
          std::to_string(waypointArray.size()) + " waypoints";
    return false;
}

// nullptr can mean an unknown kind or a template the scene does not have; onStartPlayer tells the
// two apart by the range of startType.
GameObject* LevelGenerator::startTemplateFor(int kind) const {
    switch (kind) {
        case 0:
            return startTemplate;
        case 1:
            return startTemplate2;
        case 2:
            return startTemplate3;
        case 3:
            return startTemplate4;
        default:
            return nullptr;
    }
}

GameObject& LevelGenerator::place(const GameObject& original, const GameObject& at) {
    const Transform& t = at.transform();
    return world().instantiate(original, t.position(), t.rotation());
}

bool LevelGenerator::isOpenEnded() const {
    return stageType_ == StageType::Endless || stageType_ == StageType::Survival;
}

// Relies on Type and StartType having been read. On an ordinary stage the element gives the
// starting waypoint. On an open-ended one it must still be a whole number, but its value is
// replaced by a random candidate from startingPoints.
bool LevelGenerator::onStartPlayer(const LevelElement& e, Why& why) {
    if (!readInt(e, startingPoint, why)) return false;
    if (isOpenEnded()) {
        // The candidates lie in two blocks of kStartCandidates entries: the first for the forward
        // route, the second for the reversed one.
        const int first = reverse == 1 ? kStartCandidates : 0;
        const int k = first + random().range(0, kStartCandidates);
        if (k >= static_cast<int>(startingPoints.size())) {
            why = "needs start candidate " + std::to_string(k) + " but the scene has " +
                  std::to_string(startingPoints.size());
            return false;
        }
        startingPoint = startingPoints[static_cast<std::size_t>(k)];
        // From here on waypoint numbers count from the other end: in a route of 40, index 0 is now
        // the former 39. The chosen startingPoint is looked up in this reversed order, and so are
        // settings read later.
        if (reverse == 1) std::reverse(waypointArray.begin(), waypointArray.end());
    }
    if (!needWaypoint(startingPoint, why)) return false;
    // A startType outside the known kinds is accepted and places no start object; a known kind
    // whose template is missing is an error.
    const bool knownKind = startType >= 0 && startType < kStartTemplates;
    GameObject* start = startTemplateFor(startType);
    if (knownKind && !start) {
        why = "needs start template " + std::to_string(startType) + ", which the scene lacks";
        return false;
    }
    if (start) place(*start, *waypoint(startingPoint));
    return true;
}

bool LevelGenerator::onHalf(const LevelElement& e, Why& why) {
    int at = 0;
    // The test of the number must come before the waypoint test, which would otherwise check the
    // initial 0.
    if (!readInt(e, at, why) || !needWaypoint(at, why)) return false;
    if (!oneKm) {
        why = "needs the distance marker template, which the scene lacks";
        return false;
    }
    place(*oneKm, *waypoint(at));
    return true;
}

bool LevelGenerator::onActiveZone(const LevelElement& e, Why& why) {
    const auto list = LevelValue::toZoneList(e.text);
    if (!list) {
        why = "is not a list of zone numbers separated by '!'";
        return false;
    }
    // All numbers are checked before any zone is switched on, so a bad list changes nothing. Zones
    // count from 1 in the file: with four zones, "2!5" fails on 5 and zone 2 stays as it was.
    for (int k : *list) {
        if (k < 1 || k > static_cast<int>(zones.size()) || !zones[k - 1]) {
            why = "names zone " + std::to_string(k) + " but the scene has " +
                  std::to_string(zones.size());
            return false;
        }
    }
    for (int k : *list) zones[k - 1]->setActive(true);
    return true;
}

bool LevelGenerator::onEndPlayer(const LevelElement& e, Why& why) {
    if (!readInt(e, endingPoint, why) || !needWaypoint(endingPoint, why)) return false;
    // A Peloton stage gets neither spawners nor a finish line from this setting; only endingPoint
    // is kept.
    if (stageType_ == StageType::Peloton) return true;
    return switchOnSpawnersAndFinish(why);
}

// Decides by stage type which spawners run and whether a finish is placed. Endless and Survival
// return without one, and types not listed get just the finish. A spawner the scene lacks is
// passed over silently, whereas a missing finish template makes the setting fail.
bool LevelGenerator::switchOnSpawnersAndFinish(Why& why) {
    const auto switchOn = [](GameObject* spawner) {
        if (spawner) spawner->setActive(true);
    };
    switch (stageType_) {
        case StageType::Endless:
            switchOn(shitGenerator);
            return true;
        case StageType::Survival:
            switchOn(powGenerator);
            switchOn(shitGenerator);
            return true;
        case StageType::Specs:
        case StageType::EscapedMount:
            switchOn(shitGenerator);
            // This one level adds the energy rules and the second spawner to what its stage type
            // already gives.
            if (currentLevel == kEnergyLevel) {
                switchOn(powGenerator);
                giveEnergyRules();
            }
            return placeFinish(why);
        case StageType::Energy:
            switchOn(powGenerator);
            return placeFinish(why);
        case StageType::Yinkana:
            switchOn(shitGenerator);
            return placeFinish(why);
        default:
            return placeFinish(why);
    }
}

// The panel and the rider are handled separately: if one is missing, that is logged and the other
// is still set up. Neither case makes the EndPlayer setting fail.
void LevelGenerator::giveEnergyRules() {
    if (gameControl && gameControl->hud.energyPanel) {
        gameControl->hud.energyPanel->setActive(true);
    } else {
        Log::error("LevelGenerator: level {} wants the energy bar but the scene has none",
                   currentLevel);
    }
    GameObject* player = world().find(kPlayer);
    CyclistController* rider = player ? player->getComponent<CyclistController>() : nullptr;
    if (rider) {
        rider->energyFall = true;
    } else {
        Log::error("LevelGenerator: level {} wants energy drain but the scene has no rider",
                   currentLevel);
    }
}

// endingPoint must already have passed needWaypoint, as onEndPlayer ensures, because the waypoint
// is dereferenced here unchecked.
bool LevelGenerator::placeFinish(Why& why) {
    if (!endTemplate) {
        why = "needs the finish template, which the scene lacks";
        return false;
    }
    GameObject& finish = place(*endTemplate, *waypoint(endingPoint));
    std::vector<FinishLine*> lines;
    finish.getComponentsInChildren(lines, true);
    // The finish is a fresh copy, so each FinishLine in it is given this scene's controller here.
    for (FinishLine* line : lines) line->gameControl = gameControl;
    return true;
}

// Put together anew for each call, so it carries the values of that moment. A Mountain setting
// counts only for riders and cars laid out after it has been read.
RaceGrid::Road LevelGenerator::road() {
    return {world(), random(), waypointArray, gameControl, mountain == kMountainStage};
}

bool LevelGenerator::onCyclists(const LevelElement& e, Why& why) {
    int n = 0;
    if (!readCount(e, n, why)) return false;
    // The layout is given this copy, so startingPoint itself stays as it was for onCars.
    provisionalStart = startingPoint;
    return RaceGrid::layOutRiders(road(), enemyCyclist, n, provisionalStart, {true, false}, why);
}

// Lays out riders from pelotonStart instead of the player's start, so PelotonStart has to be read
// earlier. The second flag is on only in a Peloton stage.
bool LevelGenerator::onPeloton(const LevelElement& e, Why& why) {
    int n = 0;
    if (!readCount(e, n, why)) return false;
    const bool pelotonNames = stageType_ == StageType::Peloton;
    return RaceGrid::layOutRiders(road(), enemyCyclist, n, pelotonStart, {false, pelotonNames},
                                  why);
}

bool LevelGenerator::onCars(const LevelElement& e, Why& why) {
    int n = 0;
    if (!readCount(e, n, why)) return false;
    if (!RaceGrid::placeCars(road(), enemyCar, matCar, startingPoint, n, why)) return false;
    // Set only once the cars have been placed, so a failed setting leaves the earlier count.
    cars = n;
    return true;
}

}  // namespace velorun
