/*
 * Places riders, flag men and obstacles on the route ahead of the player, reusing copies made at
 * the start. start() finds the race objects, fills three pools and schedules the operations the
 * stage calls for; each operation switches off what has fallen behind, then places at most one
 * object further up the road. Whether a copy is active is the sole record of its being in use.
 * Positions are waypoint indices wrapped to the route, and lastSpawnedFlag and lastSpawnedShit
 * hold the places from which the gaps are measured.
 */
#include "population/ShitGenerator.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "population/FlagMan.h"
#include "population/MoveWaypoints.h"
#include "population/PowUp.h"
#include "population/SpawnRules.h"
#include "rider/CyclistController.h"
#include "rider/RiderSetupRules.h"
#include "shared/RaceControl.h"
#include "shared/RouteLayout.h"
#include "shared/StageTypes.h"

namespace velorun {

namespace {

// These size the template arrays in fillPools() and bound the draws into them, so a count and its
// array must change together.
constexpr int kTemplateChoices = 3;
constexpr int kObstacleChoices = 4;

// Delay before the first call, then the time between calls: {1, 3} runs an operation at 1, 4, 7
// and so on.
struct Schedule {
    float first;
    float every;
};
constexpr Schedule kEndlessRiders{1.0f, 3.0f};
constexpr Schedule kEndlessFlagMen{2.0f, 4.0f};
constexpr Schedule kSurvivalRiders{0.0f, 3.0f};
constexpr Schedule kSurvivalFlagMen{2.0f, 3.0f};
constexpr Schedule kSpecsFlagMen{0.5f, 3.0f};
constexpr Schedule kEscapedFlagMen{0.5f, 1.5f};
constexpr Schedule kYinkanaObstacles{0.0f, 0.5f};

// Tumble angles in degrees, integer draws with the upper bound excluded.
constexpr int kTumbleLow = -90;
constexpr int kTumbleHigh = 90;
constexpr int kTumbleYawHigh = 360;

}  // namespace

bool ShitGenerator::runOperation(std::string_view op) {
    return dispatch<ShitGenerator>(op, {{"Generate", &ShitGenerator::Generate},
                                        {"GenerateFlagMan", &ShitGenerator::GenerateFlagMan},
                                        {"GenerateYinkana", &ShitGenerator::GenerateYinkana}});
}

// The order matters: the indices need the player and route from findRace(), and startSpawners()
// may place obstacles out of the filled pools at once.
void ShitGenerator::start() {
    findRace();
    // Nothing placed yet: the spacing counts from where the player starts.
    lastSpawnedFlag = lastSpawnedShit = SpawnRules::wrap(playerIndex(), routeLength());
    fillPools();
    startSpawners();
}

void ShitGenerator::findRace() {
    if (GameObject* player = world().find(CyclistController::kObjectName)) {
        playerControl = player->getComponent<CyclistController>();
    }
    if (GameObject* holder = world().find(RouteLayout::kObjectName)) {
        generator = holder->getComponent<RouteLayout>();
    }
    if (!playerControl || !generator || !gameControl) {
        Log::error(
            "ShitGenerator: the scene lacks the player, the level generator or the race "
            "controller; nothing will be placed");
    }
}

// A null template gives a null slot, which stays in the pool and is passed over by the loops that
// use it.
GameObject* ShitGenerator::pooled(GameObject* original, int i, const char* prefix) {
    if (!original) return nullptr;
    GameObject& copy =
        world().instantiate(*original, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.setName(prefix + std::to_string(i));
    copy.setActive(false);
    PhysicsWorld::of(world()).prepare(copy);
    return &copy;
}

void ShitGenerator::fillPools() {
    GameObject* riders[kTemplateChoices] = {cyclist1, cyclist2, cyclist3};
    GameObject* obstacles[kObstacleChoices] = {shit1, shit2, shit3, shit4};
    GameObject* rider = playerControl ? &playerControl->gameObject() : nullptr;
    cyclistPool.assign(kRiders, nullptr);
    flagPool.assign(kFlagMen, nullptr);
    shitPool.assign(kObstacles, nullptr);
    for (int i = 0; i < kRiders; ++i) {
        GameObject* copy = pooled(riders[random().range(0, kTemplateChoices)], i, "Pooled-");
        if (auto* mover = copy ? copy->getComponent<MoveWaypoints>() : nullptr) {
            mover->current = 0;
            // Copies of the templates are made after the scene handed out its controller.
            mover->gameControl = gameControl;
            mover->playerRider = playerControl;
        }
        cyclistPool[static_cast<std::size_t>(i)] = copy;
    }
    for (int i = 0; i < kObstacles; ++i) {
        GameObject* copy = pooled(obstacles[random().range(0, kObstacleChoices)], i, "Shit-");
        if (auto* pow = copy ? copy->getComponent<PowUp>() : nullptr) {
            pow->current = 0;
            if (rider) pow->prepareEffect(*rider);
        }
        shitPool[static_cast<std::size_t>(i)] = copy;
    }
    for (int i = 0; i < kFlagMen; ++i) {
        GameObject* copy = pooled(flagman, i, "FlagMan-");
        if (auto* man = copy ? copy->getComponent<FlagMan>() : nullptr) man->prepareFlags();
        flagPool[static_cast<std::size_t>(i)] = copy;
    }
}

void ShitGenerator::startSpawners() {
    const auto repeat = [this](const char* op, Schedule s) {
        invokeRepeating(op, s.first, s.every);
    };
    // Without a controller the stage counts as Plain, which falls to the default: the pools are
    // filled but nothing is scheduled.
    switch (gameControl ? gameControl->session().stage() : StageType::Plain) {
        case StageType::Endless:
            repeat("Generate", kEndlessRiders);
            repeat("GenerateFlagMan", kEndlessFlagMen);
            break;
        case StageType::Survival:
            repeat("Generate", kSurvivalRiders);
            repeat("GenerateFlagMan", kSurvivalFlagMen);
            break;
        case StageType::Specs:
            repeat("GenerateFlagMan", kSpecsFlagMen);
            break;
        case StageType::EscapedMount:
            repeat("GenerateFlagMan", kEscapedFlagMen);
            break;
        case StageType::Yinkana:
            // Comes before the schedule, whose first delay is zero, so the first timed obstacle is
            // already measured from the end of the opening row.
            placeOpeningObstacles();
            repeat("GenerateYinkana", kYinkanaObstacles);
            break;
        default:
            break;
    }
}

void ShitGenerator::placeOpeningObstacles() {
    const int p = playerIndex();
    std::size_t entry = 0;
    for (int ahead : kOpeningObstacles) {
        // The slot is used up even when its waypoint is missing, so each distance keeps its own
        // obstacle; a null one leaves that place empty.
        GameObject* obstacle = entry < shitPool.size() ? shitPool[entry++] : nullptr;
        const int index = onRoute(p + ahead, false);
        Transform* w = waypoint(index);
        if (!obstacle || !w) continue;
        const float o = random().range(kObstacleLeft, kObstacleRight);
        obstacle->transform().setPositionAndRotation(w->position() + w->right() * o, tumble());
        if (auto* pow = obstacle->getComponent<PowUp>()) {
            pow->current = SpawnRules::wrap(index + 1, routeLength());
        }
        obstacle->setActive(true);
        settle(*obstacle);
    }
    lastSpawnedShit = onRoute(p + kOpeningObstacles[2] + 1, false);
}

bool ShitGenerator::racing() const {
    return gameControl && gameControl->raceStatus() == RaceStatus::Race;
}

// start() can run before the rider has taken the route, when his own index does not yet tell his
// place; the start rules give it then. Zero stands for a missing player or route.
int ShitGenerator::playerIndex() const {
    if (!playerControl) return 0;
    if (playerControl->waypointArray) return playerControl->current;
    // The rider has not taken the route yet: he will start where the generator put him.
    if (!generator) return 0;
    return RiderSetupRules::startWaypoint(generator->provisionalStart,
                                          generator->waypointArray.size());
}

int ShitGenerator::routeLength() const {
    return generator ? static_cast<int>(generator->waypointArray.size()) : 0;
}

Transform* ShitGenerator::waypoint(int index) const {
    if (!generator || index < 0 || index >= routeLength()) return nullptr;
    GameObject* w = generator->waypointArray[static_cast<std::size_t>(index)];
    return w ? &w->transform() : nullptr;
}

int ShitGenerator::onRoute(int position, bool tellPlayer) const {
    const int length = routeLength();
    const int wrapped = SpawnRules::wrap(position, length);
    if (wrapped != position) {
        Log::info("OUT OF BOUNDS");
        if (tellPlayer) Log::info("Player curr {} Length {}", playerIndex(), length);
        Log::info("{}", wrapped);
    }
    return wrapped;
}

glm::quat ShitGenerator::tumble() {
    const int x = random().range(kTumbleLow, kTumbleHigh);
    const int y = random().range(kTumbleLow, kTumbleYawHigh);
    const int z = random().range(kTumbleLow, kTumbleHigh);
    return Transform::fromEuler(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

void ShitGenerator::settle(GameObject& obstacle) const {
    // A reused obstacle must not bring the tumble of its last drop along.
    if (auto* body = obstacle.getComponent<Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}

// Walks one pool for all three kinds: `remembered` reads the waypoint an object holds and
// `despawn` is the member that retires it. Despawning leaves the object in its slot, so the
// indices hold while the loop runs. Resting copies are skipped, as the waypoint they hold is from
// their last use.
template <class Remembered, class Despawn>
void ShitGenerator::despawnBehind(std::vector<GameObject*>& pool, int floor, Remembered remembered,
                                  Despawn despawn) {
    const int p = playerIndex();
    const int length = routeLength();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        GameObject* o = pool[i];
        if (!o || !o->activeSelf()) continue;
        if (SpawnRules::shouldDespawn(remembered(*o), p, floor, length)) {
            (this->*despawn)(static_cast<int>(i));
        }
    }
}

namespace {
// The waypoint a pooled object last headed for, read from the component that moves it.
template <class Mover>
int currentOf(const GameObject& o) {
    const auto* mover = o.getComponent<Mover>();
    return mover ? mover->current : 0;
}

// The first pooled object not on the road, or null when all are out.
GameObject* firstResting(const std::vector<GameObject*>& pool) {
    // Searches from the front, so a copy just retired is the next one out if no earlier slot is
    // resting.
    for (GameObject* o : pool) {
        if (o && !o->activeSelf()) return o;
    }
    return nullptr;
}
}  // namespace

// Retires before it spawns, so with the pool exhausted a rider left behind can come out ahead in
// the same call. The other two operations keep this order.
void ShitGenerator::Generate() {
    if (!racing()) return;
    despawnBehind(cyclistPool, kRiderFloor, &currentOf<MoveWaypoints>, &ShitGenerator::DespawnOne);
    SpawnOne(playerIndex() + kRiderAhead);
}

void ShitGenerator::GenerateFlagMan() {
    if (!racing()) return;
    despawnBehind(flagPool, kFloor, &currentOf<FlagMan>, &ShitGenerator::DespawnOneFlagMan);
    SpawnOneFlagMan(playerIndex() + kFlagManAhead);
}

void ShitGenerator::GenerateYinkana() {
    if (!racing()) return;
    despawnBehind(shitPool, kFloor, &currentOf<PowUp>, &ShitGenerator::DespawnOneShit);
    SpawnOneShit(playerIndex() + kObstacleAhead);
}

// No gap is tested here, yet the index goes into lastSpawnedFlag, so the next flag man is spaced
// from this rider if nobody was placed in between.
void ShitGenerator::SpawnOne(int currentPos) {
    GameObject* free = firstResting(cyclistPool);
    if (!free) return;
    const int index = onRoute(currentPos, true);
    Transform* w = waypoint(index);
    if (!w) return;
    free->transform().setPositionAndRotation(w->position(), w->rotation());
    if (auto* mover = free->getComponent<MoveWaypoints>()) {
        // Set before the switch-on, so the rider does not become active with the waypoint of his
        // last run; he stands at `index` and holds the one after it.
        mover->current = SpawnRules::wrap(index + 1, routeLength());
    }
    free->setActive(true);
    lastSpawnedFlag = index;
}

void ShitGenerator::SpawnOneFlagMan(int currentPos) {
    const int b = currentPos + random().range(kJitterMin, kJitterMax);
    const int length = routeLength();
    for (GameObject* man : flagPool) {
        if (!man || man->activeSelf()) continue;
        const int index = SpawnRules::wrap(b, length);
        // Gives up for this call instead of trying the next man: the spot, not the man, is too
        // close.
        if (!SpawnRules::beyond(index, lastSpawnedFlag, kFlagManGap, length)) return;
        // Called for its log alone; it wraps `b` to the same index.
        onRoute(b, false);
        Transform* w = waypoint(index);
        if (!w) return;
        const bool right = random().range(0, 2) == 1;
        // Left mirrors right: a near of 2 and a far of 3 would give 2 to 3 or -3 to -2.
        const float offset = right ? random().range(kFlagManNear, kFlagManFar)
                                   : random().range(-kFlagManFar, -kFlagManNear);
        man->transform().setPositionAndRotation(w->position() + w->right() * offset, w->rotation());
        // Facing the riders coming up the road; the first waypoint has none before it.
        if (index > 0) {
            if (Transform* previous = waypoint(index - 1)) man->transform().lookAt(*previous);
        }
        man->setActive(true);
        if (auto* flags = man->getComponent<FlagMan>()) {
            flags->current = SpawnRules::wrap(index + 1, length);
            flags->GenerateFlag();
        }
        lastSpawnedFlag = index;
        return;
    }
}

void ShitGenerator::SpawnOneShit(int currentPos) {
    const int length = routeLength();
    // Tested before a copy is looked up and before any random draw, so a refused spot leaves the
    // side tally alone.
    if (!SpawnRules::beyond(SpawnRules::wrap(currentPos, length), lastSpawnedShit, kObstacleGap,
                            length)) {
        return;
    }
    GameObject* free = firstResting(shitPool);
    if (!free) return;
    const int index = onRoute(currentPos, true);
    Transform* w = waypoint(index);
    if (!w) return;
    float o = random().range(kObstacleLeft, kObstacleRight);
    // Counts down for a draw to the left or dead centre and up for one to the right, and carries
    // over between calls.
    last += o <= 0.0f ? -1 : 1;
    // Never three on one side in a row: the draw is sent across instead.
    if (last <= -kSideLimit) {
        o = random().range(0.0f, kObstacleRight);
        // Takes back the step just counted: with a limit of 3, a third left from zero makes -3,
        // the obstacle goes right and the tally returns to -2, so another left straight after is
        // sent across too.
        last += 1;
    } else if (last >= kSideLimit) {
        o = random().range(kObstacleLeft, 0.0f);
        last -= 1;
    }
    free->transform().setPositionAndRotation(w->position() + kDropHeight + w->right() * o,
                                             tumble());
    if (auto* pow = free->getComponent<PowUp>()) pow->current = SpawnRules::wrap(index + 1, length);
    lastSpawnedShit = index;
    free->setActive(true);
    settle(*free);
}

// `index` is a slot in the pool, not a waypoint; an index out of range or an empty slot does
// nothing.
void ShitGenerator::DespawnOne(int index) {
    if (index < 0 || index >= static_cast<int>(cyclistPool.size())) return;
    if (GameObject* o = cyclistPool[static_cast<std::size_t>(index)]) o->setActive(false);
}

void ShitGenerator::DespawnOneFlagMan(int index) {
    if (index < 0 || index >= static_cast<int>(flagPool.size())) return;
    GameObject* o = flagPool[static_cast<std::size_t>(index)];
    if (!o) return;
    // The counterpart of GenerateFlag() in the spawn, called while he is still active.
    if (auto* man = o->getComponent<FlagMan>()) man->RemoveFlag();
    o->setActive(false);
}

// Leaves lastSpawnedShit as it is: spacing is measured from the last place used, even after its
// obstacle is gone.
void ShitGenerator::DespawnOneShit(int index) {
    if (index < 0 || index >= static_cast<int>(shitPool.size())) return;
    if (GameObject* o = shitPool[static_cast<std::size_t>(index)]) o->setActive(false);
}

}  // namespace velorun
