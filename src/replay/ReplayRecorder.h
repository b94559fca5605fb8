#pragma once

#include <cstdint>

#include "platform/Handle.h"
#include "replay/ReplayFile.h"
#include "shared/RaceStatus.h"
#include "shared/RaceTap.h"

namespace velorun {

class Engine;
class GameController;
class World;

// Records the race being ridden: what it starts from, each frame's time and what the race
// read in it, how it ends, and the rider's track. Its buffers are sized once, so recording a
// frame allocates nothing.
class ReplayRecorder : public RaceTap {
  public:
    // Room for half an hour at 60 frames a second, and twice as long of ghost track.
    static constexpr std::size_t kTapeBytes = 512u << 10;
    static constexpr std::size_t kTrackSamples = 36000;

    ReplayRecorder();

    // A race scene is about to be built from the engine's present state.
    void begin(Engine& engine, const ReplayFile::Start& start);
    void attach(GameController& race);
    bool recording() const { return recording_; }
    void beginFrame(float seconds, float timeScale);
    // Ends the recording: the file of the race, its frames and its end.
    ReplayFile finish();
    // The race's win has been written to the profile (its results settled).
    bool winSettled() const { return winSettled_; }

    void riderReads(RiderInput& input) override;
    bool raceReads(RaceSession& session) override;

    // How a race stands now, as a replay file keeps it.
    static ReplayFile::Result resultOf(const GameController& race);

    ReplayFile file_;
    TapeFrame frame_;
    bool framePending_ = false;
    // The race's controller is used only while its scene lives (its handle says so).
    GameController* liveRace() const;

    GameController* race_ = nullptr;
    Handle raceHandle_;
    World* world_ = nullptr;
    RaceStatus lastStatus_ = RaceStatus::Start;
    float lastMaxTime_ = 0.0f;
    bool raceRead_ = false;
    bool recording_ = false;
    bool winSettled_ = false;
};

}  // namespace velorun
