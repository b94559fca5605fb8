#pragma once

#include <string>
#include <vector>

#include "FigureTable.h"
#include "StageCensus.h"
#include "platform/render/GraphicsQuality.h"

namespace benchmark {
class State;
}

namespace velorun::bench {

// Every figure of the results table as a Google Benchmark run that also files its row.
class Figures {
  public:
    static constexpr double kFrameLimitMs = 0.2;
    static constexpr double kSceneBuildLimitMs = 60.0;
    static constexpr double kDrawCallLimit = 60.0;
    static constexpr double kTriangleLimitThousands = 150.0;
    static constexpr double kMeshBytesLimitMb = 0.3;
    // 30 frames a second on the auto quality, as the windowed ride asks.
    static constexpr double kDrawnFrameLimitMs = 1000.0 / 30.0;
    static constexpr double kHeadlessMemoryLimitMb = 150.0;
    static constexpr double kWindowedMemoryLimitMb = 200.0;
    static constexpr double kWindowedFpsAuto = 30.0;
    static constexpr double kWindowedFpsHigh = 15.0;
    static constexpr double kRideMetres = 1000.0;
    // Long enough for the bot to ride 1,000 m; both rows count only a ride that long.
    static constexpr int kRideSeconds = 140;
    static constexpr double kColdStartLimitSeconds = 0.25;
    // Headless simulation speed: a race of kSimSeconds with the bot, simulated seconds per
    // wall second, at least kPeerSpeedFactor times the peer's own 8-kart profile race.
    static constexpr int kSimSeconds = 120;
    static constexpr int kSimRuns = 3;
    static constexpr double kPeerSpeedFactor = 2.0;
    // The peer's figure when make bench-peer has not handed one over (VELORUN_PEER_SIM_SPEED):
    // its 120 s race took 2.13 s on the 15-core VM under a load of about 16.
    static constexpr double kPeerSimSpeed = 120.0 / 2.13;
    static constexpr int kTimedFrames = 600;       // ten seconds of racing
    static constexpr float kSettleSeconds = 1.0f;  // allocations count after this
    static constexpr float kStartLimitSeconds = 20.0f;
    static constexpr float kPoolFillSeconds = 20.0f;
    static constexpr int kSceneBuilds = 5;
    static constexpr int kDrawnFrames = 120;
    static constexpr int kColdStarts = 3;
    // The first menu frame is checked against this later one; riders cross the view meanwhile.
    static constexpr const char* kLaterFrameSeconds = "2";
    static constexpr double kFirstFrameLikeLater = 0.9;
    static constexpr int kMemoryRunSeconds = 30;

    Figures(FigureTable& table, std::string velorun, StageCensus::Stage heaviest,
            std::vector<StageCensus::Stage> stages)
        : table_(table),
          velorun_(std::move(velorun)),
          heaviest_(std::move(heaviest)),
          stages_(std::move(stages)) {}

    void registerAll();

  private:
    void raceFrame(benchmark::State& state);
    void endlessFrame(benchmark::State& state);
    void sceneBuild(benchmark::State& state);
    void allocationsEveryStage(benchmark::State& state);
    void allocationsRecordingWithGhost(benchmark::State& state);
    void drawnWithGhost(benchmark::State& state);
    void drawCalls(benchmark::State& state);
    void peakMemory(benchmark::State& state);
    void windowedRide(benchmark::State& state, GraphicsQuality::Level quality);
    void coldStart(benchmark::State& state);
    void simSpeed(benchmark::State& state);

    std::string stageName() const;

    FigureTable& table_;
    std::string velorun_;
    StageCensus::Stage heaviest_;
    std::vector<StageCensus::Stage> stages_;
};

}  // namespace velorun::bench
