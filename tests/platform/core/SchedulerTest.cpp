/*
 * Checks calls that a component schedules by operation name, once with invoke or over and over
 * with invokeRepeating. Delays count in scaled time and are served as frames run, so a test sets
 * up its calls, runs a number of frames and reads the probe's counters. A name the component does
 * not answer is reported when the call is made and kept in the world's bindingFaults until a scene
 * is loaded.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/Probe.h"

namespace velorun {
namespace {

using test::Probe;

void runFrames(Engine& engine, int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
}

TEST(Scheduler, DelayedCallFiresOnceAfterItsDelay) {
    Engine engine;
    auto& p = engine.world().createObject("O").addComponent<Probe>();
    p.invoke("Once", 0.5f);
    runFrames(engine, 24, 0.02f);  // 0.48 s
    EXPECT_EQ(p.onces, 0);
    // Two frames, to 0.52 s, rather than the one that lands on 0.5 s, where float rounding could
    // decide the result.
    runFrames(engine, 2, 0.02f);
    EXPECT_EQ(p.onces, 1);
    runFrames(engine, 100, 0.02f);
    EXPECT_EQ(p.onces, 1);
    EXPECT_FALSE(p.isInvoking("Once"));
}

TEST(Scheduler, RepeatingCallKeepsItsRemainder) {
    Engine engine;
    auto& p = engine.world().createObject("O").addComponent<Probe>();
    p.invokeRepeating("Tick", 0.0f, 0.1f);
    // 0.07 s frames do not divide 0.1 s; over 7 s there must still be ~70 calls.
    runFrames(engine, 100, 0.07f);
    // Calls fall due at 0, 0.1 and so on up to 7.0 s, which makes 71. If each wait began afresh at
    // the frame that fired, a call would take two frames, 0.14 s, and only about 50 would come.
    EXPECT_NEAR(p.ticks, 71, 1);
}

TEST(Scheduler, CancelByNameStopsOnlyThatOperation) {
    Engine engine;
    auto& p = engine.world().createObject("O").addComponent<Probe>();
    p.invokeRepeating("Tick", 0.1f, 0.1f);
    p.invoke("Once", 0.3f);
    runFrames(engine, 10, 0.02f);
    p.cancelInvoke("Tick");
    EXPECT_FALSE(p.isInvoking("Tick"));
    EXPECT_TRUE(p.isInvoking("Once"));
    // Read after the cancel, so the test does not depend on whether the call due at 0.2 s, right
    // on the tenth frame, has already fired.
    int ticks = p.ticks;
    runFrames(engine, 20, 0.02f);
    EXPECT_EQ(p.ticks, ticks);
    EXPECT_EQ(p.onces, 1);
}

TEST(Scheduler, TimeScaleSlowsTimedCalls) {
    Engine engine;
    auto& p = engine.world().createObject("O").addComponent<Probe>();
    p.invoke("Once", 1.0f);
    engine.time().setTimeScale(0.0001f);
    // Two real seconds, but only 0.0002 s of scaled time, so the full 1 s delay is practically
    // still ahead. The 61 frames at normal scale then cover it with one frame to spare.
    runFrames(engine, 120, 1.0f / 60.0f);
    EXPECT_EQ(p.onces, 0);
    engine.time().setTimeScale(1.0f);
    runFrames(engine, 61, 1.0f / 60.0f);
    EXPECT_EQ(p.onces, 1);
}

TEST(Scheduler, CallsOfADestroyedComponentAreDropped) {
    Engine engine;
    auto& o = engine.world().createObject("O");
    auto& p = o.addComponent<Probe>();
    p.invokeRepeating("Tick", 0.1f, 0.1f);
    engine.world().destroy(o);
    runFrames(engine, 30, 0.02f);
    // The 0.6 s that have passed cover several due times. The entry itself must be gone, not
    // merely skipped each time, or repeating calls of dead components would pile up.
    EXPECT_EQ(engine.world().scheduler().pendingCount(), 0u);
}

TEST(Scheduler, AnUnknownOperationIsAFaultWhenScheduledAndNothingRuns) {
    Engine engine;
    Log::Capture capture;
    auto& p = engine.world().createObject("Named").addComponent<Probe>();
    p.invokeRepeating("NoSuchThing", 0.0f, 0.1f);
    p.invoke("AlsoMissing", 0.1f);
    // Found when the call is made, not when it would fire.
    EXPECT_EQ(capture.errorCount(), 2u);
    EXPECT_FALSE(p.isInvoking("NoSuchThing"));
    EXPECT_FALSE(p.isInvoking("AlsoMissing"));
    ASSERT_EQ(engine.world().bindingFaults().size(), 2u);
    // The fault text names both the operation and the object, which is what leads a reader to the
    // wrong call.
    EXPECT_NE(engine.world().bindingFaults()[0].find("'NoSuchThing' on 'Named'"),
              std::string::npos);
    // 0.4 s, well past both due times: a refused call is not queued, so it neither runs nor
    // reports its error again.
    runFrames(engine, 20, 0.02f);
    EXPECT_EQ(capture.errorCount(), 2u);
    EXPECT_EQ(p.ticks + p.onces, 0);
    // Asking whether an operation is answered runs nothing.
    EXPECT_TRUE(p.answers("Tick"));
    EXPECT_FALSE(p.answers("Tock"));
    EXPECT_EQ(p.ticks, 0);
}

TEST(Scheduler, BindingFaultsLastUntilTheNextSceneLoad) {
    Engine engine;
    engine.scenes().add(0, "Empty", [](Engine&) {});
    // No frame is run here; even with a delay of zero the fault is recorded by the invoke call
    // itself.
    engine.world().createObject("O").addComponent<Probe>().invoke("Missing", 0.0f);
    EXPECT_EQ(engine.world().bindingFaults().size(), 1u);
    ASSERT_TRUE(engine.loadSceneNow(0));
    EXPECT_TRUE(engine.world().bindingFaults().empty());
}

}  // namespace
}  // namespace velorun
