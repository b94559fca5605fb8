/*
 * Places pickups ahead of the player from two pools built once at start, switching objects on and
 * off instead of creating them during the race. An opening set is laid out immediately; after
 * that, timed calls retire pickups left behind and place at most one idle one, provided the race
 * is running. The player and the route have to be found before the pools are filled and the
 * opening set is placed. Both pools share lastSpawned, so a timed spawn is refused at the waypoint
 * last recorded for either kind.
 */
#include "population/PowPool.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "population/PowUp.h"
#include "population/SpawnRules.h"
#include "rider/CyclistController.h"
#include "rider/RiderSetupRules.h"
#include "shared/RaceControl.h"
#include "shared/RouteLayout.h"
#include "shared/StageTypes.h"

namespace velorun {

bool PowPool::runOperation(std::string_view op) {
    return dispatch<PowPool>(
        op, {{"GeneratePow", &PowPool::GeneratePow}, {"GenerateCoin", &PowPool::GenerateCoin}});
}

void PowPool::start() {
    findRace();
    fillPool(powPool, kPowerUps, pow1, "Pow-");
    fillPool(coinPool, kCoins, coin, "Coin-");
    placeOpeningPowerUps();
    invokeRepeating("GeneratePow", kPowFirst, kInterval);
    // The coin pool is filled for any stage, but coins are handed out only in Survival.
    if (gameControl && gameControl->session().stage() == StageType::Survival) {
        invokeRepeating("GenerateCoin", kCoinFirst, kInterval);
    }
}

void PowPool::findRace() {
    if (GameObject* player = world().find(CyclistController::kObjectName)) {
        playerControl = player->getComponent<CyclistController>();
    }
    if (!generator) {
        if (GameObject* holder = world().find(RouteLayout::kObjectName)) {
            generator = holder->getComponent<RouteLayout>();
        }
    }
    // gameControl is not looked up here, so it has to be set before start. Missing pieces are only
    // logged; the methods below test for them, and without a generator waypoint() gives null and
    // place does nothing.
    if (!playerControl || !generator || !gameControl) {
        Log::error(
            "PowPool: the scene lacks the player, the level generator or the race "
            "controller; nothing will be placed");
    }
}

void PowPool::fillPool(std::vector<GameObject*>& pool, int count, GameObject* original,
                       const char* prefix) {
    // The pool gets its full size even without an original, so indices stay valid and users of the
    // pool must expect null entries.
    pool.assign(static_cast<std::size_t>(count), nullptr);
    if (!original) return;
    GameObject* rider = playerControl ? &playerControl->gameObject() : nullptr;
    for (int i = 0; i < count; ++i) {
        GameObject& copy = world().instantiate(*original, transform().position(),
                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.setName(prefix + std::to_string(i));
        // The pickup's effect is prepared for the player now, which is why findRace has to run
        // before the pools are filled.
        if (auto* pow = copy.getComponent<PowUp>(); pow && rider) pow->prepareEffect(*rider);
        copy.setActive(false);
        PhysicsWorld::of(world()).prepare(copy);
        pool[static_cast<std::size_t>(i)] = &copy;
    }
}

void PowPool::placeOpeningPowerUps() {
    const int p = playerIndex();
    std::size_t entry = 0;
    for (int ahead : kOpeningPows) {
        // When the pool has fewer entries than there are opening positions, the remaining
        // positions stay empty.
        GameObject* pickup = entry < powPool.size() ? powPool[entry++] : nullptr;
        if (pickup) place(*pickup, SpawnRules::wrap(p + ahead, routeLength()));
    }
    lastSpawned = SpawnRules::wrap(p + kOpeningPows[0], routeLength());
}

bool PowPool::racing() const {
    return gameControl && gameControl->raceStatus() == RaceStatus::Race;
}

int PowPool::playerIndex() const {
    if (!playerControl) return 0;
    // A route pointer on the rider shows that his current index can be used.
    if (playerControl->waypointArray) return playerControl->current;
    // The rider has not taken the route yet: he will start where the generator put him.
    if (!generator) return 0;
    return RiderSetupRules::startWaypoint(generator->provisionalStart,
                                          generator->waypointArray.size());
}

int PowPool::routeLength() const {
    return generator ? static_cast<int>(generator->waypointArray.size()) : 0;
}

Transform* PowPool::waypoint(int index) const {
    if (!generator || index < 0 || index >= routeLength()) return nullptr;
    GameObject* w = generator->waypointArray[static_cast<std::size_t>(index)];
    return w ? &w->transform() : nullptr;
}

void PowPool::GeneratePow() {
    if (!racing()) return;
    // Retiring comes first so that a pickup freed here can be placed again by the spawn that
    // follows.
    despawnBehind(powPool);
    SpawnOnePow(playerIndex() + kPowAhead);
}

void PowPool::GenerateCoin() {
    if (!racing()) return;
    despawnBehind(coinPool);
    SpawnOneCoin(playerIndex() + kCoinAhead);
}

void PowPool::despawnBehind(std::vector<GameObject*>& pool) {
    const int p = playerIndex();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        GameObject* pickup = pool[i];
        if (!pickup || !pickup->activeSelf()) continue;
        const auto* pow = pickup->getComponent<PowUp>();
        // Pickups without a PowUp carry no route position, so this pass leaves them active.
        if (pow && SpawnRules::shouldDespawn(pow->current, p, kFloor, routeLength())) {
            if (&pool == &powPool) {
                DespawnOnePow(static_cast<int>(i));
            } else {
                DespawnOneCoin(static_cast<int>(i));
            }
        }
    }
}

void PowPool::SpawnOnePow(int currentPos) {
    // In kValleyScene power-ups appear however slowly the player rides; coins always need him
    // above kSlowest.
    spawnFrom(powPool, currentPos,
              gameControl && gameControl->session().currentScene == kValleyScene);
}

void PowPool::SpawnOneCoin(int currentPos) {
    spawnFrom(coinPool, currentPos, false);
}

void PowPool::spawnFrom(std::vector<GameObject*>& pool, int currentPos, bool anySpeed) {
    const int length = routeLength();
    const int target = currentPos + random().range(kJitterMin, kJitterMax);
    const int t = SpawnRules::wrap(target, length);
    for (GameObject* pickup : pool) {
        // The first idle pickup is used; if the whole pool is out on the road, nothing happens.
        if (!pickup || pickup->activeSelf()) continue;
        const bool fastEnough = playerControl && playerControl->speed > kSlowest;
        // Neither condition depends on the pickup, so a refusal ends the search, and the next
        // attempt comes with the next timed call.
        if (t == lastSpawned || (!fastEnough && !anySpeed)) return;
        if (t != target) {
            Log::info("OUT OF BOUNDS");
            Log::info("{}", t);
        }
        place(*pickup, t);
        lastSpawned = t;
        return;
    }
}

void PowPool::DespawnOnePow(int index) {
    if (index < 0 || index >= static_cast<int>(powPool.size())) return;
    if (GameObject* o = powPool[static_cast<std::size_t>(index)]) o->setActive(false);
}

void PowPool::DespawnOneCoin(int index) {
    if (index < 0 || index >= static_cast<int>(coinPool.size())) return;
    if (GameObject* o = coinPool[static_cast<std::size_t>(index)]) o->setActive(false);
}

void PowPool::place(GameObject& pickup, int index) {
    Transform* w = waypoint(index);
    if (!w) return;
    const float offset = random().range(-kLateral, kLateral);
    // The shift follows the waypoint's own right axis, so the pickup stays within kLateral of the
    // waypoint across the road, whichever way the road turns.
    pickup.transform().setPositionAndRotation(w->position() + w->right() * offset, w->rotation());
    pickup.setActive(true);
    if (auto* pow = pickup.getComponent<PowUp>()) {
        // Stores the waypoint after the one it stands at, kept within the route length;
        // despawnBehind compares this index with the player's.
        pow->current = SpawnRules::wrap(index + 1, routeLength());
    }
}

}  // namespace velorun
