#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/Engine.h"
#include "shared/RaceStatus.h"

namespace velorun {
class GameController;
class RenderBackend;
}  // namespace velorun

namespace velorun::bench {

// One level as the executable runs it with --headless --level N --autopilot: a profile in
// a scratch folder, the scenes, silent audio, the publisher host and the bot that presses
// start and rides. Frames are the headless loop's fixed 1/60 s.
class RaceSession {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr std::uint32_t kSeed = 17;
    static constexpr int kFramesPerSecond = 60;

    RaceSession();
    ~RaceSession();
    RaceSession(const RaceSession&) = delete;
    RaceSession& operator=(const RaceSession&) = delete;

    // Loads the level's race scene now; false when no scene hosts it.
    bool load(int level);
    void setRenderer(RenderBackend* renderer) {
        engine_->setRenderer(renderer);
        engine_->setDrawsNothing(renderer == nullptr);
    }

    void step() { engine_->step(kFrameSeconds); }
    void stepSeconds(float seconds);
    // Runs frames until the race is on (the bot presses start, the countdown runs);
    // false when it never gets there within `limitSeconds`.
    bool rideUntilRacing(float limitSeconds);

    RaceStatus status() const;
    bool racing() const { return status() == RaceStatus::Race; }
    Engine& engine() { return *engine_; }

  private:
    GameController* race() const;

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace velorun::bench
