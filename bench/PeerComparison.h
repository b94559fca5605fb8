#pragma once

#include <cstdio>
#include <string>

#include "StageCensus.h"

namespace velorun::bench {

// Velorun and an unrelated open racing game (make bench-peer installs it) measured side by side
// in one run, alternating: headless simulated seconds per wall second, windowed frames per
// second at the peer's low and shadow settings against ours at auto and high, peak resident
// memory and cold start. The peer's figures are reported as they are; nothing is tuned to them.
class PeerComparison {
  public:
    static constexpr int kHeadlessSeconds = 120;
    static constexpr int kHeadlessRuns = 3;
    static constexpr int kKarts = 8;
    // Our windowed ride in wall seconds; the peer's profile race steps a fixed 1/60 s a
    // frame whatever the wall clock does, so under software GL it gets a short race.
    static constexpr int kWindowedSeconds = 60;
    static constexpr int kPeerWindowedRaceSeconds = 10;
    static constexpr int kColdStarts = 3;
    // The peer logs nothing once its menu is up: its start ends at the last line before this
    // much silence.
    static constexpr double kQuietSeconds = 4.0;
    static constexpr double kStartLimitSeconds = 60.0;

    PeerComparison(std::string velorun, std::string peer, StageCensus::Stage heaviest)
        : velorun_(std::move(velorun)), peer_(std::move(peer)), heaviest_(std::move(heaviest)) {}

    // Prints the table; false when the peer could not be run at all.
    bool run(std::FILE* out);

  private:
    struct Side {
        double value = 0.0;
        std::string note;
        bool measured = false;
    };
    struct Row {
        std::string figure;
        Side ours;
        Side peers;
        bool higherIsBetter = true;
    };

    Row headless();
    Row windowed(bool shadows, Row& memory);
    Row coldStart();
    // Seconds from exec to the peer's last start-up log line (its menu is up then).
    double peerStartSeconds();

    std::string velorun_;
    std::string peer_;
    StageCensus::Stage heaviest_;
};

}  // namespace velorun::bench
