#include "ReplayBench.h"

#include "AllocationCounter.h"
#include "RaceSession.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "race/LevelControl.h"
#include "replay/GhostRider.h"
#include "replay/ReplayDirector.h"
#include "replay/ReplayLibrary.h"
#include "scenes/RaceSceneBuilder.h"
#include "shared/PlayerProfile.h"

namespace velorun::bench {

namespace {
int framesIn(float seconds) {
    return static_cast<int>(seconds * static_cast<float>(RaceSession::kFramesPerSecond));
}
}  // namespace

namespace {
// Counts the allocations of up to `timedFrames` racing frames.
template <class Frame>
void countFrames(RaceSession& session, int timedFrames, Frame&& frame, ReplayBench::Result& r) {
    for (int f = 0; f < timedFrames && session.racing(); ++f) {
        const std::uint64_t before = AllocationCounter::count();
        const std::uint64_t newBefore = AllocationCounter::newCount();
        frame();
        if (!session.racing()) break;
        const std::uint64_t made = AllocationCounter::count() - before;
        r.allocations += made;
        r.viaNew += AllocationCounter::newCount() - newBefore;
        if (made > 0) ++r.allocatingFrames;
        ++r.frames;
    }
}
}  // namespace

ReplayBench::Result ReplayBench::plainRace(int timedFrames, float settleSeconds,
                                           float startLimitSeconds, RenderBackend* renderer) {
    Result result;
    RaceSession session;
    if (!session.load(kLevel) || !session.rideUntilRacing(startLimitSeconds)) {
        return {0, 0, 0, 0, false, "the plain ride did not start"};
    }
    session.setRenderer(renderer);
    session.stepSeconds(settleSeconds);
    countFrames(
        session, timedFrames, [&] { session.step(); }, result);
    session.setRenderer(nullptr);
    return result;
}

ReplayBench::Result ReplayBench::recordWithGhost(int timedFrames, float settleSeconds,
                                                 float startLimitSeconds, RenderBackend* renderer) {
    Result result;
    RaceSession session;
    Engine& engine = session.engine();
    // A new player's profile, as a race started from the command line gets it: the prologue
    // is open, so its win is written and its best run kept.
    PlayerProfile profile(engine.prefs());
    profile.writeMenuCreationFlags();
    profile.initialiseFirstRun();
    ReplayDirector::Options options;
    options.folder = engine.prefs().path().parent_path() / ReplayLibrary::kFolder;
    ReplayDirector& replays = ReplayDirector::install(engine.world(), options);
    // As the game's loop runs it: the recorder takes the frame's time, then the frame runs.
    auto frame = [&] {
        replays.beforeFrame(RaceSession::kFrameSeconds);
        session.step();
    };
    if (!session.load(kLevel)) return {0, 0, 0, 0, false, "the prologue did not load"};
    for (int i = 0; i < framesIn(kFinishLimitSeconds); ++i) {
        frame();
        const RaceStatus s = session.status();
        if (s == RaceStatus::Win || s == RaceStatus::Lose) break;
    }
    if (session.status() != RaceStatus::Win)
        return {0, 0, 0, 0, false, "the first ride did not win"};
    // The end panel's seconds: the win is scored and written in them.
    for (int i = 0; i < framesIn(kAfterFinishSeconds); ++i) frame();
    // The same stage again, as the end panel's retry would load it.
    LevelControl::ensure(engine.world()).level = kLevel;
    engine.loadSceneNow(RaceSceneBuilder::sceneFor(kLevel));
    result.ghost = engine.world().find(GhostRider::kObjectName) != nullptr;
    for (int i = 0; i < framesIn(startLimitSeconds) && !session.racing(); ++i) frame();
    if (!session.racing()) return {0, 0, 0, 0, result.ghost, "the second ride did not start"};
    session.setRenderer(renderer);
    for (int i = 0; i < framesIn(settleSeconds); ++i) frame();
    countFrames(session, timedFrames, frame, result);
    session.setRenderer(nullptr);
    return result;
}

}  // namespace velorun::bench
