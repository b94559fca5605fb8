/*
 * Steers recording and playback of races from hooks in the scene build and the frame loop. A race
 * passes through startRace before it is built, attachRace once it stands, then beforeFrame for
 * each frame, until finishRecording or the end of the tape. The director holds a recorder, a
 * player or neither, and most methods branch on which pointer is set. raceScene_ and raceOpen_ let
 * beforeFrame notice that the race's scene has gone.
 */
#include "replay/ReplayDirector.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "replay/GhostHud.h"
#include "replay/GhostRider.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {
// The profile holds the stage as won: its state is the number of awards, one or more (a
// practice ride on a locked stage writes none).
bool wonInProfile(Prefs& prefs, int level) {
    // Only tour levels have a state to look up; any other level counts as not won, so its run is
    // not offered as a best.
    if (!LevelNumber::isTour(level)) return false;
    const char state = PlayerProfile(prefs).levelState(LevelNumber::index(level));
    // The state is a character, not a number: '3' passes, '0' does not.
    return state >= '1' && state <= '9';
}
}  // namespace

ReplayDirector::ReplayDirector() = default;
ReplayDirector::~ReplayDirector() = default;

ReplayDirector& ReplayDirector::install(World& world, const Options& options) {
    GameObject& object = world.createObject(kObjectName);
    // Keeps the object through scene loads; otherwise an open recording would go with the scene it
    // began in.
    object.dontDestroyOnLoad();
    ReplayDirector& director = object.addComponent<ReplayDirector>();
    director.options_ = options;
    if (options.record) director.recorder_ = std::make_shared<ReplayRecorder>();
    return director;
}

ReplayDirector& ReplayDirector::installPlayer(World& world, const Options& options,
                                              ReplayFile file) {
    Options playing = options;
    // Playback must have no recorder: beforeFrame looks at the recorder first and would return
    // before it reached the player.
    playing.record = false;
    ReplayDirector& director = install(world, playing);
    director.player_ = std::make_shared<ReplayPlayer>(std::move(file));
    return director;
}

ReplayDirector* ReplayDirector::find(const World& world) {
    GameObject* object = world.find(kObjectName);
    return object ? object->getComponent<ReplayDirector>() : nullptr;
}

void ReplayDirector::raceBuilding(Engine& engine) {
    if (ReplayDirector* director = find(engine.world())) director->startRace();
}

void ReplayDirector::raceBuilt(Engine& engine, GameController& race, CyclistController& rider) {
    if (ReplayDirector* director = find(engine.world())) director->attachRace(race, rider);
}

void ReplayDirector::startRace() {
    if (recorder_) {
        // A race can begin while the last one is still open, as on a restart. That one has to be
        // saved first, because begin clears the recorder's tape and track.
        finishRecording();
        const LevelControl* handOff = LevelControl::find(world());
        ReplayFile::Start start;
        // Without a hand-off from the level choice the level is recorded as 0.
        start.level = handOff ? handOff->level : 0;
        start.scene = engine().sceneIndex();
        start.appSeed = options_.appSeed;
        start.autopilot = options_.autopilot;
        start.quitAfterRace = options_.quitAfterRace;
        recorder_->begin(engine(), start);
    }
    if (player_) {
        // A replay holds one race; a second one (the same stage again) is not in it.
        if (racesPlayed_) {
            playbackOver_ = true;
            return;
        }
        // Set before the race is built, the same moment at which the recorder took the state, so
        // that random draws made during the build repeat as well.
        engine().random().setState(player_->file().start.randomState);
        racesPlayed_ = true;
    }
    // Remembers the scene count of this race; beforeFrame takes any other count as the race having
    // been left.
    raceScene_ = engine().scenesLoaded();
    raceOpen_ = true;
}

void ReplayDirector::attachRace(GameController& race, CyclistController& rider) {
    if (recorder_ && recorder_->recording()) recorder_->attach(race);
    // Once playback is over the player must not tap a further race, as its tape has nothing for
    // it.
    if (player_ && !playbackOver_) player_->attach(race);
    bringGhost(race, rider);
}

float ReplayDirector::beforeFrame(float proposedSeconds) {
    // With a race begun at scene count 4, a count of 5 means another scene has replaced it, even
    // if it is the same stage again.
    const bool raceLeft = raceOpen_ && engine().scenesLoaded() != raceScene_;
    if (recorder_) {
        if (raceLeft) finishRecording();
        // Asked again because finishRecording may just have closed the recording. The proposed
        // time is stored and returned unchanged, so recording does not alter the ride.
        if (recorder_->recording()) recorder_->beginFrame(proposedSeconds, time().timeScale());
        return proposedSeconds;
    }
    if (!player_ || playbackOver_) return proposedSeconds;
    float seconds = proposedSeconds;
    float scale = 1.0f;
    // nextFrame is not called for a race that was left, so framesPlayed stays at the frame where
    // playback broke off.
    if (raceLeft || !player_->nextFrame(seconds, scale)) {
        playbackOver_ = true;
        player_->detach();
        return proposedSeconds;
    }
    // The recorded scale replaces whatever the game has set, since the recorded time was stepped
    // under it.
    time().setTimeScale(scale);
    return seconds;
}

void ReplayDirector::finish() {
    if (recorder_) finishRecording();
    if (!player_) return;
    // Harmless if beforeFrame has already detached the player; the result compared below is kept
    // in the player, not read from the race.
    player_->detach();
    const ReplayFile::Result& got = player_->reached();
    const ReplayFile::Result& want = player_->file().result;
    // Both ends are compared only after the full tape; a playback stopped early would differ
    // without anything being wrong.
    if (!player_->over()) {
        Log::info("the replay stopped at frame {} of {}", player_->framesPlayed(),
                  player_->file().tape.frames());
    } else if (player_->sameEnd()) {
        Log::info("the replay reached its recorded end: place {}, {:.2f} s left, {} falls",
                  got.place, got.timeLeft, got.falls);
    } else {
        Log::error(
            "the replay ended elsewhere than its recording: place {} (recorded {}), {:.2f} s left "
            "({:.2f}), {:.1f} m ({:.1f}), {} falls ({}); it was recorded by another build",
            got.place, want.place, got.timeLeft, want.timeLeft, got.meters, want.meters, got.falls,
            want.falls);
    }
}

void ReplayDirector::finishRecording() {
    raceOpen_ = false;
    if (!recorder_ || !recorder_->recording()) return;
    const ReplayFile file = recorder_->finish();
    // Three things must hold: the results had settled at the last reading, the store lost no
    // writes, and the profile itself shows the stage as won. The recorder keeps its settled flag
    // after finish, so asking it here still works.
    const bool winWritten =
        recorder_->winSettled() && !prefs().lostWrites() && wonInProfile(prefs(), file.start.level);
    if (options_.folder.empty() || file.tape.frames() == 0) return;
    ReplayLibrary library(options_.folder);
    std::string error;
    const std::optional<std::filesystem::path> saved = library.saveRace(file, error);
    if (!saved) {
        Log::error("the race's replay was not saved: {}", error);
        return;
    }
    std::error_code ec;
    Log::info("replay saved to {} ({} bytes, {} frames)", saved->string(),
              std::filesystem::file_size(*saved, ec), file.tape.frames());
    // The ghost changes only once the win it shows is in the profile.
    if (winWritten && library.offerBest(file, error)) {
        Log::info("best run of level {} kept for its ghost", file.start.level);
    } else if (!error.empty()) {
        Log::error("the stage's best run was not kept: {}", error);
    }
}

void ReplayDirector::bringGhost(GameController& race, CyclistController& rider) {
    // Ghosts are on unless the player turned them off: a missing key reads as 1.
    if (options_.folder.empty() || prefs().getInt(ProfileKeys::Ghosts, 1) == 0) return;
    const LevelControl* handOff = LevelControl::find(world());
    if (!handOff) return;
    std::optional<ReplayFile> best = ReplayLibrary(options_.folder).best(handOff->level);
    if (!best || best->track.empty()) return;
    // The track is moved out of the loaded file, so `best` must not be used for it after this
    // line.
    GhostRider& ghost = GhostRider::spawn(engine(), race, std::move(best->track));
    GhostHud::build(world(), race, rider, ghost);
    Log::info("the best run of level {} rides along as a ghost", handOff->level);
}

}  // namespace velorun
