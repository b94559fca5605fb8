#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/Routine.h"

namespace velorun {

class World;

// Ticks the routines of a world. A routine ends when it returns, when its
// component is destroyed, or when the component's object is deactivated.
class RoutineRunner {
  public:
    RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    void start(Handle owner, Routine routine, World& world);
    void stopAll(Handle owner);
    void clear();
    std::size_t runningCount() const;

    void tick(float scaledDelta, float unscaledDelta, World& world);
    void tickEndOfFrame(World& world);

  private:
    struct Entry {
        Handle owner;
        Routine::Handle coroutine;
    };
    bool ownerAlive(const Entry& e, World& world) const;
    void resume(std::size_t index);
    void compact();

    std::vector<Entry> entries_;
    bool ticking_ = false;
    Routine::Handle running_;  // the coroutine being resumed right now
    bool stopRunning_ = false;
};

}  // namespace velorun
