#pragma once

#include "shared/RiderInput.h"

namespace velorun {

class RaceSession;

// Where a replay meets a race: at the one moment of the frame the rider reads his controls
// and the one the race controller reads its state. A recorder notes what it sees there; a
// player puts the recorded values in, so the frame order of whoever pressed does not matter.
class RaceTap {
  public:
    virtual ~RaceTap() = default;
    virtual void riderReads(RiderInput& input) = 0;
    // True when the countdown is to start now (the start button pressed in the recording).
    virtual bool raceReads(RaceSession& session) = 0;
};

}  // namespace velorun
