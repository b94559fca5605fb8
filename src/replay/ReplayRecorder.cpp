/*
 * Builds a ReplayFile while a race is being ridden. begin stores the starting state, beginFrame
 * opens a frame, and riderReads and raceReads fill that frame in as the race calls them. A frame
 * is therefore appended only when the next one begins or finish is called. The result is renewed
 * at each race reading, so the last one stands as the end.
 */
#include "replay/ReplayRecorder.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "race/GameController.h"
#include "rider/CyclistController.h"

namespace velorun {

ReplayRecorder::ReplayRecorder() {
    file_.tape.reserve(kTapeBytes);
    file_.track.reserve(kTrackSamples);
}

void ReplayRecorder::begin(Engine& engine, const ReplayFile::Start& start) {
    file_.start = start;
    // Overrides whatever the caller passed; state and profile are both taken here, before the race
    // can change them.
    file_.start.randomState = engine.random().state();
    file_.result = {};
    file_.profile.capture(engine.prefs());
    file_.tape.clear();
    file_.track.clear();
    frame_ = TapeFrame{};
    framePending_ = false;
    race_ = nullptr;
    lastStatus_ = RaceStatus::Start;
    // Makes the first reading only note the time limit, so that its initial value is not taken for
    // a change.
    raceRead_ = false;
    winSettled_ = false;
    recording_ = true;
}

void ReplayRecorder::attach(GameController& race) {
    race_ = &race;
    raceHandle_ = race.handle();
    world_ = &race.world();
    race.session().tap = this;
}

GameController* ReplayRecorder::liveRace() const {
    if (!race_) return nullptr;
    // A race destroyed with its scene no longer resolves to the same pointer, and finish then
    // leaves it alone.
    return world_->resolveComponent(raceHandle_) == race_ ? race_ : nullptr;
}

void ReplayRecorder::beginFrame(float seconds, float timeScale) {
    if (!recording_) return;
    if (framePending_) file_.tape.append(frame_);
    // The controls carry over: a frame in which the rider reads nothing keeps the last ones.
    frame_.seconds = seconds;
    frame_.timeScale = timeScale;
    // These two flags mark events of a single frame, so unlike the controls they must not carry
    // over.
    frame_.countdown = frame_.maxTimeSet = false;
    framePending_ = true;
}

ReplayFile ReplayRecorder::finish() {
    // The last frame has no successor to push it onto the tape, so it is appended here.
    if (framePending_) file_.tape.append(frame_);
    framePending_ = false;
    file_.tape.close();
    recording_ = false;
    if (GameController* race = liveRace()) race->session().tap = nullptr;
    race_ = nullptr;
    return file_;
}

void ReplayRecorder::riderReads(RiderInput& input) {
    frame_.controls = InputTape::pack(input);
    frame_.tilt = input.tilt;
    const CyclistController* rider = race_ ? race_->playerController : nullptr;
    // The track covers the race proper; the countdown and the time after the end add no samples.
    if (!rider || race_->raceStatus() != RaceStatus::Race) return;
    const Transform& t = rider->transform();
    file_.track.note(race_->session().raceTime, t.position(), t.eulerAngles().y, rider->meters);
}

bool ReplayRecorder::raceReads(RaceSession& session) {
    // True only on the step from Start to CountDown, so one frame carries the mark and playback
    // returns it there.
    if (session.status() == RaceStatus::CountDown && lastStatus_ == RaceStatus::Start) {
        frame_.countdown = true;
    }
    // If the limit goes from 90 to 100 between two readings, this frame stores 100 and playback
    // sets it at the same reading.
    if (raceRead_ && session.maxTime != lastMaxTime_) {
        frame_.maxTimeSet = true;
        frame_.maxTime = session.maxTime;
    }
    raceRead_ = true;
    lastStatus_ = session.status();
    lastMaxTime_ = session.maxTime;
    if (race_) {
        file_.result = resultOf(*race_);
        winSettled_ = race_->stageResults().settled();
    }
    return false;
}

// Recorder and player both use this, so the two results that sameEnd compares are gathered alike.
// Without a rider, meters, falls and coins stay 0.
ReplayFile::Result ReplayRecorder::resultOf(const GameController& race) {
    const RaceSession& session = race.session();
    ReplayFile::Result r;
    r.status = static_cast<std::uint8_t>(session.status());
    r.raceTime = session.raceTime;
    r.timeLeft = session.timer;
    r.place = race.place();
    r.awards = race.stageResults().awards();
    if (const CyclistController* rider = race.playerController) {
        r.meters = rider->meters;
        r.falls = rider->fallCount;
        r.coins = rider->collectedCoins;
    }
    return r;
}

}  // namespace velorun
