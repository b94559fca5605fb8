/*
 * Checks how routines, written as coroutines on a component, advance with the engine's frames.
 * startRoutine runs the body up to its first wait, and later calls to step resume it when that
 * wait is over. The log shows how far a body got, and runningCount shows whether the world still
 * holds it. A routine ends by finishing, by being stopped, or when its object is switched off or
 * destroyed.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/World.h"

namespace velorun {
namespace {

class Sequencer : public ComponentOf<Sequencer> {
  public:
    std::vector<std::string> log;

    Routine Steps() {
        log.push_back("begin");
        co_await WaitFrame{};
        log.push_back("frame");
        co_await WaitSeconds{0.5f};
        log.push_back("half-second");
        co_await WaitEndOfFrame{};
        log.push_back("end-of-frame");
    }
    Routine RealTime() {
        co_await WaitRealSeconds{0.5f};
        log.push_back("real");
    }
    Routine SelfStopping() {
        log.push_back("stopping");
        // Called from inside the body that is being stopped. A coroutine may only be destroyed
        // while suspended, so the body has to be able to go on to the next co_await, where it ends
        // for good.
        stopAllRoutines();
        co_await WaitFrame{};
        log.push_back("never");
    }
    Routine Forever() {
        for (;;) {
            co_await WaitFrame{};
            log.push_back("tick");
        }
    }
};

TEST(Routine, RunsToFirstWaitAtOnceThenResumesInOrder) {
    Engine engine;
    auto& s = engine.world().createObject("S").addComponent<Sequencer>();
    s.startRoutine(s.Steps());
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"}));
    engine.step(0.02f);
    EXPECT_EQ(s.log.back(), "frame");
    // The wait begins in the frame that logged "frame", and that frame's own 0.02 s does not count
    // towards it. So 24 more frames give 0.48 s, and the 25th reaches 0.5 s.
    for (int i = 0; i < 24; ++i) engine.step(0.02f);  // 0.48 s of waiting
    EXPECT_EQ(s.log.back(), "frame");
    engine.step(0.02f);
    // The half second passes and the end-of-frame wait resumes in the same frame.
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin", "frame", "half-second", "end-of-frame"}));
    EXPECT_EQ(engine.world().routines().runningCount(), 0u);
}

TEST(Routine, RealSecondsIgnoreThePause) {
    Engine engine;
    auto& s = engine.world().createObject("S").addComponent<Sequencer>();
    engine.time().setTimeScale(0.0001f);
    s.startRoutine(s.RealTime());
    // 31 frames make about 0.517 s of real time, one frame past the 0.5 s wait. In scaled time
    // they come to only some 0.00005 s, so a wait on game time would still be pending.
    for (int i = 0; i < 31; ++i) engine.step(1.0f / 60.0f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"real"}));
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    Engine engine;
    auto& o = engine.world().createObject("S");
    auto& s = o.addComponent<Sequencer>();
    s.startRoutine(s.Forever());
    engine.step(0.02f);
    o.setActive(false);
    engine.step(0.02f);
    o.setActive(true);
    engine.step(0.02f);
    // The single tick is from the frame before the object was switched off. Switching it on again
    // does not revive the routine; it has to be started anew, as below.
    EXPECT_EQ(s.log.size(), 1u);
    s.startRoutine(s.Forever());
    engine.world().destroy(o);
    engine.step(0.02f);
    EXPECT_EQ(engine.world().routines().runningCount(), 0u);
}

TEST(Routine, ARoutineMayStopItself) {
    Engine engine;
    auto& s = engine.world().createObject("S").addComponent<Sequencer>();
    s.startRoutine(s.SelfStopping());
    engine.step(0.02f);
    engine.step(0.02f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"stopping"}));
    EXPECT_EQ(engine.world().routines().runningCount(), 0u);
}

}  // namespace
}  // namespace velorun
