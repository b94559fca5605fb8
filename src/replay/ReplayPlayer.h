#pragma once

#include "platform/Handle.h"
#include "replay/ReplayFile.h"
#include "shared/RaceTap.h"

namespace velorun {

class GameController;
class World;

// Plays a recorded race back: each frame's time and time scale for the frame loop, and at
// the race's two reading moments the controls and start the recording saw there.
class ReplayPlayer : public RaceTap {
  public:
    explicit ReplayPlayer(ReplayFile file);
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const ReplayFile& file() const { return file_; }
    void attach(GameController& race);
    void detach();
    // The next frame's time and time scale; false when the recording has no more frames.
    bool nextFrame(float& seconds, float& timeScale);
    std::uint32_t framesPlayed() const { return played_; }
    bool over() const { return played_ >= file_.tape.frames(); }
    // How the race stood at its last reading, to hold against the recorded end.
    const ReplayFile::Result& reached() const { return reached_; }
    bool sameEnd() const;

    void riderReads(RiderInput& input) override;
    bool raceReads(RaceSession& session) override;

  private:
    ReplayFile file_;
    InputTape::Reader reader_;
    TapeFrame frame_;
    GameController* race_ = nullptr;
    // The controller is touched only while its scene lives (its handle says so).
    Handle raceHandle_;
    World* world_ = nullptr;
    ReplayFile::Result reached_;
    std::uint32_t played_ = 0;
};

}  // namespace velorun
