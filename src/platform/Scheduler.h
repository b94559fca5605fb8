#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace velorun {

class World;

// Timed calls of an operation by name. An entry keeps the component handle and
// the name and resolves both when it fires, skipping components that are gone.
// A repeating call keeps its remainder, so a 0.1 s period stays on average 0.1 s
// whatever the frame time.
class Scheduler {
  public:
    static constexpr std::size_t kMaxNameLength = 47;
    static constexpr int kMaxCatchUpPerTick = 8;

    Scheduler();

    void schedule(Handle target, std::string_view operation, float delaySeconds,
                  float intervalSeconds = -1.0f);
    void cancel(Handle target, std::string_view operation);
    void cancelAll(Handle target);
    bool isScheduled(Handle target, std::string_view operation) const;
    std::size_t pendingCount() const;
    void clear() { calls_.clear(); }

    // Advances by scaled time and fires what is due.
    void tick(float deltaSeconds, World& world);

  private:
    struct Call {
        Handle target;
        std::array<char, kMaxNameLength + 1> name{};
        std::uint8_t nameLength = 0;
        double remaining = 0.0;
        float interval = -1.0f;
        bool alive = true;

        std::string_view operation() const { return {name.data(), nameLength}; }
    };
    void fire(std::size_t index, World& world);
    void compact();

    std::vector<Call> calls_;
    bool ticking_ = false;
};

}  // namespace velorun
