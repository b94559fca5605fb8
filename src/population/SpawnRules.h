#pragma once

namespace velorun {

// Route arithmetic shared by the spawners. Every index they place or remember is kept on the
// route (modulo its length), and "behind" and "beyond" are measured along it, so a loop's
// end is no edge: something placed just past the start line counts as ahead of a player near
// the end of the lap.
class SpawnRules {
  public:
    // Any position put onto a route of `length` waypoints (0 on an empty route).
    static int wrap(int position, int length);
    // Waypoints to ride from `from` forward to `to`.
    static int ahead(int from, int to, int length);
    // Whether an object remembered at `remembered` has fallen behind the player at `player`:
    // at least two waypoints behind him and less than half a lap.
    static bool behind(int remembered, int player, int length);
    // The despawn rule of the pools: fallen behind, and remembered above the floor (objects
    // at the first waypoints of the route are left alone).
    static bool shouldDespawn(int remembered, int player, int floor, int length);
    // Whether `target` is more than `gap` waypoints beyond `last` (and less than half a lap).
    static bool beyond(int target, int last, int gap, int length);
};

}  // namespace velorun
