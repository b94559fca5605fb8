#pragma once

namespace velorun {

// One rider in a ranking pass: 0 for the player, 1 + the rival's place in the race
// controller's list for a rival, and the waypoint it heads for.
class posIndex {
  public:
    posIndex() = default;
    posIndex(int setId, int setPos) : id(setId), pos(setPos) {}

    int getID() const { return id; }
    int getPos() const { return pos; }

    int id = 0;
    int pos = 0;
};

}  // namespace velorun
