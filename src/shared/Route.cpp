/*
 * Finds points beside a waypoint, steps through waypoint indices as a ring, and treats a
 * waypoint's first child as its alternative.
 */
#include "shared/Route.h"

#include "platform/Transform.h"

namespace velorun {

glm::vec3 Route::pointOnRoad(const Transform& waypoint, float lateralOffset) {
    return waypoint.position() + waypoint.right() * lateralOffset;
}

int Route::advance(int current, int count) {
    return wrap(current + 1, count);
}

int Route::wrap(int index, int count) {
    // Keeps the remainder below from dividing by zero; the 0 returned is no valid index into an
    // empty list.
    if (count <= 0) return 0;
    int m = index % count;
    // The remainder takes the sign of index: -1 % 5 is -1, and adding 5 gives 4, the last
    // waypoint.
    return m < 0 ? m + count : m;
}

bool Route::hasSplit(const Transform& waypoint) {
    return waypoint.childCount() > 0;
}

const Transform* Route::alternative(const Transform& waypoint) {
    return waypoint.childCount() > 0 ? &waypoint.child(0) : nullptr;
}

}  // namespace velorun
