/*
 * Finds the spawner components on the world's active objects and switches on whatever their pools
 * hold. fill() passes each component to a template that knows the pool names, which walks every
 * pool present. One Fill goes by reference through all these calls, so the counts add up over the
 * spawners.
 */
#include "PoolFiller.h"

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/World.h"
#include "population/PowPool.h"
#include "population/ShitGenerator.h"

namespace velorun::bench {

namespace {
[[maybe_unused]] GameObject* objectOf(World&, GameObject* object) {
    return object;
}
[[maybe_unused]] GameObject* objectOf(World& world, Handle handle) {
    return world.resolve(handle);
}

template <class Pool>
void fillPool(World& world, const Pool& pool, PoolFiller::Fill& fill) {
    // An entry that yields no object is left out of the counts, so pooled minus wereActive is the
    // number switched on here.
    for (const auto& entry : pool) {
        GameObject* object = objectOf(world, entry);
        if (!object) continue;
        ++fill.pooled;
        if (object->activeSelf()) {
            ++fill.wereActive;
        } else {
            object->setActive(true);
        }
    }
}

// The pools are looked up by name so this builds before and after the spawners get them.
template <class Obstacles>
void fillObstacles(World& world, Obstacles& g, PoolFiller::Fill& fill) {
    // The type of g is a template parameter, so a missing member makes the test false and drops
    // the call instead of failing the build.
    if constexpr (requires { g.cyclistPool; }) fillPool(world, g.cyclistPool, fill);
    if constexpr (requires { g.flagPool; }) fillPool(world, g.flagPool, fill);
    if constexpr (requires { g.shitPool; }) fillPool(world, g.shitPool, fill);
}

template <class Pickups>
void fillPickups(World& world, Pickups& p, PoolFiller::Fill& fill) {
    if constexpr (requires { p.powPool; }) fillPool(world, p.powPool, fill);
    if constexpr (requires { p.coinPool; }) fillPool(world, p.coinPool, fill);
}
}  // namespace

PoolFiller::Fill PoolFiller::fill(World& world) {
    Fill fill;
    // A copy: switching objects on may not add any, but the walk must not care.
    const std::vector<GameObject*> objects = world.objects();
    for (GameObject* object : objects) {
        if (!object || !object->activeInHierarchy()) continue;
        if (auto* g = object->getComponent<ShitGenerator>()) {
            ++fill.spawners;
            fillObstacles(world, *g, fill);
        }
        // Not an else: an object carrying both components counts as two spawners.
        if (auto* p = object->getComponent<PowPool>()) {
            ++fill.spawners;
            fillPickups(world, *p, fill);
        }
    }
    return fill;
}

}  // namespace velorun::bench
