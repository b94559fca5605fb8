/*
 * Holds timed calls in one flat vector and counts them down by the delta given to tick. A due call
 * goes through fire, which books its next time, resolves the target and runs the operation by
 * name. Cancelling marks an entry dead; compact removes dead entries at once outside a tick, or at
 * its end during one.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace velorun {

namespace {
constexpr std::size_t kInitialCapacity = 256;
constexpr float kMinInterval = 0.001f;
}  // namespace

Scheduler::Scheduler() {
    calls_.reserve(kInitialCapacity);
}

void Scheduler::schedule(Handle target, std::string_view operation, float delaySeconds,
                         float intervalSeconds) {
    if (operation.size() > kMaxNameLength) {
        Log::error("timed call name too long: {}", operation);
        return;
    }
    Call call;
    call.target = target;
    std::copy(operation.begin(), operation.end(), call.name.begin());
    call.nameLength = static_cast<std::uint8_t>(operation.size());
    call.remaining = std::max(0.0f, delaySeconds);
    // A negative interval means the call fires once. An interval of 0 is raised to 0.001 s, so
    // that each firing moves the call forward in time.
    call.interval = intervalSeconds < 0.0f ? -1.0f : std::max(kMinInterval, intervalSeconds);
    calls_.push_back(call);
}

void Scheduler::cancel(Handle target, std::string_view operation) {
    for (Call& c : calls_) {
        if (c.target == target && c.operation() == operation) c.alive = false;
    }
    // During a tick the entries stay where they are, because erasing would shift the indices that
    // tick and fire are working with.
    if (!ticking_) compact();
}

void Scheduler::cancelAll(Handle target) {
    for (Call& c : calls_) {
        if (c.target == target) c.alive = false;
    }
    if (!ticking_) compact();
}

bool Scheduler::isScheduled(Handle target, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.alive && c.target == target && c.operation() == operation;
    });
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.alive; }));
}

void Scheduler::tick(float deltaSeconds, World& world) {
    ticking_ = true;
    // Calls scheduled while firing join on the next tick.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!calls_[i].alive) continue;
        calls_[i].remaining -= deltaSeconds;
        int fired = 0;
        // With an interval of 0.1, 0.05 remaining and a delta of 0.3, remaining drops to -0.25 and
        // the call fires three times, ending at 0.05.
        while (calls_[i].alive && calls_[i].remaining <= 0.0 && fired < kMaxCatchUpPerTick) {
            fire(i, world);
            ++fired;
        }
        // Time still owed after the cap is dropped, so a long stall does not cause bursts over
        // many ticks; the call is simply due on the next one.
        if (calls_[i].alive && calls_[i].remaining < 0.0) calls_[i].remaining = 0.0;
    }
    ticking_ = false;
    compact();
}

void Scheduler::fire(std::size_t index, World& world) {
    // The entry is updated before the operation runs, so an operation that cancels or reschedules
    // itself finds a one-shot call already finished.
    Call& call = calls_[index];
    if (call.interval < 0.0f) {
        call.alive = false;
    } else {
        call.remaining += call.interval;
    }
    Component* target = world.resolveComponent(call.target);
    if (!target) {
        calls_[index].alive = false;
        return;
    }
    // Copy the name: running the operation may schedule calls and move the vector.
    std::array<char, kMaxNameLength + 1> name = call.name;
    std::string_view op(name.data(), call.nameLength);
    if (!target->runOperation(op)) {
        Log::error("no operation '{}' on object '{}'", op, target->gameObject().name());
        // Indexed afresh, since the reference taken above may dangle once the operation has run.
        calls_[index].alive = false;
    }
}

void Scheduler::compact() {
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.alive; }),
        calls_.end());
}

}  // namespace velorun
