/*
 * Owns the coroutine handles released by Routine and resumes each when its recorded wait is over.
 * start() runs a routine to its first wait, tick() handles frame and timed waits, and
 * tickEndOfFrame() handles the rest. A finished or stopped routine leaves an empty handle in
 * entries_, which compact() removes once no tick is looping over the indices.
 */
#include "platform/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace velorun {

namespace {
constexpr std::size_t kInitialCapacity = 64;
}

RoutineRunner::RoutineRunner() {
    entries_.reserve(kInitialCapacity);
}

RoutineRunner::~RoutineRunner() {
    clear();
}

void RoutineRunner::start(Handle owner, Routine routine, World& world) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // The entry is added before the first resume so that stopAll() can find a routine that stops
    // its own owner while starting.
    entries_.push_back({owner, h});
    (void)world;
    resume(entries_.size() - 1);
    if (!ticking_) compact();
}

void RoutineRunner::stopAll(Handle owner) {
    for (Entry& e : entries_) {
        if (e.owner != owner || !e.coroutine) continue;
        // A coroutine that is executing must not be destroyed, so only a flag is set and resume()
        // destroys it after control returns.
        if (e.coroutine == running_) {
            stopRunning_ = true;  // a routine stopping itself ends when it next waits
            continue;
        }
        e.coroutine.destroy();
        e.coroutine = {};
    }
    if (!ticking_) compact();
}

void RoutineRunner::clear() {
    for (Entry& e : entries_) {
        if (e.coroutine) e.coroutine.destroy();
    }
    entries_.clear();
}

std::size_t RoutineRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.coroutine); }));
}

bool RoutineRunner::ownerAlive(const Entry& e, World& world) const {
    Component* c = world.resolveComponent(e.owner);
    // An inactive owner counts as gone: its routines are destroyed at their next check, not
    // paused.
    return c && c->gameObject().activeInHierarchy();
}

void RoutineRunner::resume(std::size_t index) {
    // The handle is copied because the routine may start others, and growing entries_ would
    // invalidate a reference into it.
    Routine::Handle h = entries_[index].coroutine;
    // A routine can start another while it runs, so the outer routine's handle and stop flag are
    // saved here and restored after the inner one yields.
    Routine::Handle outer = std::exchange(running_, h);
    bool outerStop = std::exchange(stopRunning_, false);
    h.resume();
    bool stop = std::exchange(stopRunning_, outerStop);
    running_ = outer;
    if (h.done() || stop) {
        h.destroy();
        entries_[index].coroutine = {};
    }
}

void RoutineRunner::tick(float scaledDelta, float unscaledDelta, World& world) {
    ticking_ = true;
    // Routines started during this tick already ran up to their first wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].coroutine) continue;
        if (!ownerAlive(entries_[i], world)) {
            entries_[i].coroutine.destroy();
            entries_[i].coroutine = {};
            continue;
        }
        // This reference points into the coroutine frame, not into entries_, so it stays valid if
        // the vector grows.
        RoutineWait& wait = entries_[i].coroutine.promise().wait;
        switch (wait.kind) {
            case RoutineWait::Kind::NextFrame:
                resume(i);
                break;
            case RoutineWait::Kind::ScaledSeconds:
            case RoutineWait::Kind::RealSeconds:
                wait.remaining -=
                    wait.kind == RoutineWait::Kind::ScaledSeconds ? scaledDelta : unscaledDelta;
                // A wait of 1.0 with deltas of 0.4 goes 0.6, 0.2, -0.2 and resumes on the third
                // tick; the overshoot is not carried into the next wait.
                if (wait.remaining <= 0.0f) resume(i);
                break;
            case RoutineWait::Kind::EndOfFrame:
                break;
        }
    }
    ticking_ = false;
    compact();
}

void RoutineRunner::tickEndOfFrame(World& world) {
    ticking_ = true;
    // Each index is visited once, so a routine that waits for the end of frame again, or one
    // started in this loop, resumes at a later call.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].coroutine) continue;
        if (entries_[i].coroutine.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        if (!ownerAlive(entries_[i], world)) {
            entries_[i].coroutine.destroy();
            entries_[i].coroutine = {};
            continue;
        }
        resume(i);
    }
    ticking_ = false;
    compact();
}

void RoutineRunner::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.coroutine; }),
                   entries_.end());
}

}  // namespace velorun
