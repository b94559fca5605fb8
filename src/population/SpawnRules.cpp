#include "population/SpawnRules.h"

#include "shared/Route.h"

namespace velorun {

namespace {
constexpr int kBehindBy = 2;  // the waypoint just passed still counts as beside the player
}

int SpawnRules::wrap(int position, int length) {
    return Route::wrap(position, length);
}

int SpawnRules::ahead(int from, int to, int length) {
    return Route::wrap(to - from, length);
}

bool SpawnRules::behind(int remembered, int player, int length) {
    if (length <= 0) return false;
    const int back = ahead(remembered, player, length);
    return back >= kBehindBy && back < (length + 1) / 2;
}

bool SpawnRules::shouldDespawn(int remembered, int player, int floor, int length) {
    return remembered > floor && behind(remembered, player, length);
}

bool SpawnRules::beyond(int target, int last, int gap, int length) {
    if (length <= 0) return false;
    // A last spot up to half a lap ahead is ahead, not a lap behind.
    const int d = ahead(last, target, length);
    return d > gap && d < (length + 1) / 2;
}

}  // namespace velorun
