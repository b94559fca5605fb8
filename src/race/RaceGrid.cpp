/*
 * Puts rival riders and cars on the route by copying templates into the world and setting up the
 * mover of each copy. Riders are checked against the route one at a time, so a failure can leave
 * earlier ones standing, while carsFit checks the whole row of cars before the first copy is made.
 * Both kinds take position and rotation from a waypoint, and both report failure by returning
 * false with a reason in why. The caller's gridPoint moves back as waypoints fill up, so it also
 * tells where the layout stopped.
 */
#include "race/RaceGrid.h"

#include <glm/glm.hpp>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "population/CarMover.h"
#include "population/MoveWaypoints.h"
#include "race/GameController.h"
#include "race/LevelGenerator.h"

namespace velorun {

namespace {

using G = LevelGenerator;

// Null for an index off either end of the route. layOutRiders counts on this when its grid point
// has moved back past waypoint 0.
GameObject* waypointOf(const RaceGrid::Road& road, int index) {
    if (index < 0 || index >= static_cast<int>(road.waypoints.size())) return nullptr;
    return road.waypoints[static_cast<std::size_t>(index)];
}

// The body is looked for at the first child of the car's first child, so a car template must keep
// that nesting. Null when either level is missing or the object found there has no MeshRenderer.
MeshRenderer* carBody(GameObject& car) {
    Transform& t = car.transform();
    if (t.childCount() == 0 || t.child(0).childCount() == 0) return nullptr;
    return t.child(0).child(0).gameObject().getComponent<MeshRenderer>();
}

// Says whether all n cars can be placed, with the reason in why if not. If the spacing were 5,
// three cars from waypoint 10 would put the last at 25, heading for 26, so the route would need at
// least 27 waypoints.
bool carsFit(const RaceGrid::Road& road, GameObject* carTemplate,
             const std::vector<std::shared_ptr<Material>>& paints, int startingPoint, int n,
             std::string& why) {
    // The last car heads for the waypoint after its own; worked out wide, as a count from the
    // file may be near the int limit.
    const long long last =
        static_cast<long long>(startingPoint) + static_cast<long long>(G::kCarSpacing) * n + 1;
    if (last >= static_cast<long long>(road.waypoints.size())) {
        why = "needs waypoint " + std::to_string(last) + ", outside the route of " +
              std::to_string(road.waypoints.size()) + " waypoints";
        return false;
    }
    // Testing the template once lets placeCars use the body and the mover of each copy without a
    // null check.
    if (!carTemplate || !carBody(*carTemplate) || !carTemplate->getComponent<CarMover>()) {
        why = "needs the car template with its mover and body renderer, which the scene lacks";
        return false;
    }
    if (paints.empty()) {
        why = "needs car paints, which the scene lacks";
        return false;
    }
    return true;
}

}  // namespace

// The lane follows from the remainder, so it repeats with every row: rider 4 leaves 0 and takes
// the default, and rider 5 is back at -1.5.
float RaceGrid::laneOffset(int i) {
    switch (i % G::kRidersAbreast) {
        case 1:
            return -1.5f;
        case 2:
            return -0.5f;
        case 3:
            return 0.5f;
        default:
            return 1.5f;
    }
}

bool RaceGrid::layOutRiders(const Road& road, const std::vector<GameObject*>& templates, int n,
                            int& gridPoint, Rules rules, std::string& why) {
    if (n > 0 && templates.empty()) {
        why = "needs rider templates, which the scene lacks";
        return false;
    }
    // Any template may be drawn below, so the whole list is tested before the first rider is
    // placed. A bad entry fails the call even when n is 0.
    for (GameObject* t : templates) {
        if (!t || !t->getComponent<MoveWaypoints>()) {
            why = "needs rider templates with a MoveWaypoints, which the scene lacks";
            return false;
        }
    }
    // Rows already filled behind the current waypoint. It starts again at 0 whenever the grid
    // point moves.
    int row = 0;
    for (int i = 1; i <= n; ++i) {
        const int g = gridPoint;
        GameObject* at = waypointOf(road, g);
        if (!at) {
            why = "names waypoint " + std::to_string(g) + ", outside the route of " +
                  std::to_string(road.waypoints.size()) + " waypoints" +
                  " (no room behind the start for rider " + std::to_string(i) + ")";
            return false;
        }
        const Transform& w = at->transform();
        const float lane = laneOffset(i);
        // The jitter shifts only the starting position; the mover's offset gets the plain lane.
        const float jitter = road.random.range(G::kJitterMin, G::kJitterMax);
        // Row 0 stands level with the waypoint and each later row one kRowSpacing further back,
        // against the waypoint's forward direction.
        const glm::vec3 position = w.position() + w.right() * (lane + jitter) +
                                   w.forward() * (-G::kRowSpacing * static_cast<float>(row));
        const int pick = road.random.range(0, static_cast<int>(templates.size()));
        GameObject& rider = road.world.instantiate(*templates[static_cast<std::size_t>(pick)],
                                                   position, w.rotation());
        rider.setName(rules.pelotonNames ? std::string(G::kPelotonRider)
                                         : G::kRivalPrefix + std::to_string(i));
        MoveWaypoints& mover = *rider.getComponent<MoveWaypoints>();
        mover.gameControl = road.race;
        mover.playerRider = road.race ? road.race->playerController : nullptr;
        mover.current = g;
        mover.offset = lane;
        // Riders after the first kRivalsWithSetSpeed, and all of them when setSpeed is off, keep
        // the speed their copy came with.
        if (rules.setSpeed && i <= G::kRivalsWithSetSpeed) {
            mover.speed = road.mountain ? G::kMountainRivalSpeed
                                        : road.random.range(G::kRivalSpeedMin, G::kRivalSpeedMax);
        }
        if (i % G::kRidersAbreast == 0) ++row;
        // Must run after the row count above. With two rows per waypoint, rider 8 brings row to 2,
        // and (2 + 1) % 3 is 0, so rider 9 starts a fresh row one waypoint back. Nine riders from
        // point 10 thus leave gridPoint at 9.
        if ((row + 1) % (G::kRowsPerWaypoint + 1) == 0) {
            row = 0;
            --gridPoint;
        }
    }
    return true;
}

bool RaceGrid::placeCars(const Road& road, GameObject* carTemplate,
                         const std::vector<std::shared_ptr<Material>>& paints, int startingPoint,
                         int n, std::string& why) {
    // With no cars to place, a missing template or an empty paint list is not an error.
    if (n > 0 && !carsFit(road, carTemplate, paints, startingPoint, n, why)) return false;
    for (int i = 1; i <= n; ++i) {
        const int at = startingPoint + G::kCarSpacing * i;
        const Transform& w = waypointOf(road, at)->transform();
        GameObject& car = road.world.instantiate(*carTemplate, w.position(), w.rotation());
        car.setName(G::kCarPrefix + std::to_string(i));
        const int paint = road.random.range(0, static_cast<int>(paints.size()));
        carBody(car)->setMaterial(0, paints[static_cast<std::size_t>(paint)]);
        CarMover& mover = *car.getComponent<CarMover>();
        mover.gameControl = road.race;
        // The car stands on its own waypoint and heads for the next one, which is why carsFit
        // counts one waypoint past the last car.
        mover.current = at + 1;
    }
    return true;
}

}  // namespace velorun
