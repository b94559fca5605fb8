/*
 * Feeds a recorded race back into a live one. nextFrame loads one tape frame into frame_, and
 * riderReads and raceReads then hand out parts of that same frame, so it has to run before them.
 */
#include "replay/ReplayPlayer.h"

#include "platform/World.h"
#include "race/GameController.h"
#include "replay/ReplayRecorder.h"

namespace velorun {

// The reader takes its bytes from file_, not from the parameter, which is already moved from;
// file_ must therefore stay declared before reader_.
ReplayPlayer::ReplayPlayer(ReplayFile file) : file_(std::move(file)), reader_(file_.tape.bytes()) {}

void ReplayPlayer::attach(GameController& race) {
    race_ = &race;
    raceHandle_ = race.handle();
    world_ = &race.world();
    race.session().tap = this;
}

void ReplayPlayer::detach() {
    // The handle is resolved first, since the race may have gone with its scene and race_ would
    // then dangle.
    if (race_ && world_->resolveComponent(raceHandle_) == race_) {
        race_->session().tap = nullptr;
    }
    race_ = nullptr;
}

bool ReplayPlayer::nextFrame(float& seconds, float& timeScale) {
    // With three frames the fourth call returns false and leaves both outputs as they were.
    if (over() || !reader_.next(frame_)) return false;
    ++played_;
    seconds = frame_.seconds;
    timeScale = frame_.timeScale;
    return true;
}

void ReplayPlayer::riderReads(RiderInput& input) {
    InputTape::unpack(frame_.controls, input);
    input.tilt = frame_.tilt;
}

bool ReplayPlayer::raceReads(RaceSession& session) {
    if (race_) reached_ = ReplayRecorder::resultOf(*race_);
    if (frame_.maxTimeSet) session.maxTime = frame_.maxTime;
    return frame_.countdown;
}

bool ReplayPlayer::sameEnd() const {
    const ReplayFile::Result& a = reached_;
    // Floats are compared exactly on purpose: a faithful playback repeats the same steps, so the
    // smallest difference counts.
    const ReplayFile::Result& b = file_.result;
    return a.status == b.status && a.raceTime == b.raceTime && a.timeLeft == b.timeLeft &&
           a.meters == b.meters && a.place == b.place && a.awards == b.awards &&
           a.falls == b.falls && a.coins == b.coins;
}

}  // namespace velorun
