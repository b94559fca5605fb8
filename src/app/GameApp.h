#pragma once

#include <cstdint>
#include <memory>

#include "app/LaunchOptionsParser.h"

namespace velorun {

class Engine;

// The executable's life: open the profile, register the scenes, run frames
// until asked to stop, then print the report.
class GameApp {
  public:
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

    explicit GameApp(LaunchOptions options);
    ~GameApp();
    int run();
    Engine& engine() { return *engine_; }

  private:
    bool openProfile();
    void applyOptions();
    int runHeadless();
    bool timeIsUp() const;
    void writeReport();

    LaunchOptions options_;
    std::unique_ptr<Engine> engine_;
    std::uint32_t seed_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace velorun
