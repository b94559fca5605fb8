#pragma once

#include <filesystem>
#include <memory>

#include "platform/Component.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLibrary.h"

namespace velorun {

class CyclistController;
class Engine;
class GameController;
class ReplayPlayer;
class ReplayRecorder;
class World;

// Records every race ridden to the replay folder, or plays one replay back; it lives across
// scene loads. The frame loop asks it for each frame's time; the race scene builder tells it
// when a race is about to be built and when it is built, and it brings the stage's ghost.
class ReplayDirector : public ComponentOf<ReplayDirector> {
  public:
    static constexpr const char* kObjectName = "Replays";

    struct Options {
        std::filesystem::path folder;  // the replay folder, next to the profile
        std::uint32_t appSeed = 0;
        bool autopilot = false;
        bool quitAfterRace = false;
        bool record = true;
    };

    ReplayDirector();
    ~ReplayDirector() override;

    static ReplayDirector& install(World& world, const Options& options);
    // Plays `file` back instead of recording.
    static ReplayDirector& installPlayer(World& world, const Options& options, ReplayFile file);
    static ReplayDirector* find(const World& world);

    // Hooks of the race scene build; nothing happens without a director.
    static void raceBuilding(Engine& engine);
    static void raceBuilt(Engine& engine, GameController& race, CyclistController& rider);

    // The time to step the coming frame by: the one given, or the recorded one in playback.
    float beforeFrame(float proposedSeconds);
    // Playback has run out of frames (or left its race).
    bool playbackOver() const { return playbackOver_; }
    // Ends a recording still open (at exit).
    void finish();
    const ReplayPlayer* player() const { return player_.get(); }

  private:
    void startRace();
    void attachRace(GameController& race, CyclistController& rider);
    void finishRecording();
    void bringGhost(GameController& race, CyclistController& rider);

    Options options_;
    std::shared_ptr<ReplayRecorder> recorder_;  // shared: components are copyable
    std::shared_ptr<ReplayPlayer> player_;
    std::uint64_t raceScene_ = 0;  // the engine's scene count when the race was built
    bool raceOpen_ = false;
    bool racesPlayed_ = false;
    bool playbackOver_ = false;
};

}  // namespace velorun
