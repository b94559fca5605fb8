#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptionsParser.h"

namespace velorun {

class AudioBackend;
class AudioClip;
class Engine;
class GlRenderer;
class ReplayDirector;
class ReplayFile;
class Texture;
class TourRunner;
class UiDrawList;
class UiPainter;
class Window;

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
    bool loadReplay();
    bool openProfile();
    void installReplays();
    // The time to step the next frame by, and whether the run goes on.
    float nextFrameSeconds(float proposed);
    bool keepRunning() const;
    void applyOptions();
    void prepareProfileForRace(int level);
    void startPublisherHost();
    bool loadFirstScene();
    int runHeadless();
    // Begun on threads of their own early in a windowed run.
    struct EarlyWork {
        std::future<std::shared_ptr<AudioClip>> music;
        std::future<std::unique_ptr<AudioBackend>> audio;
    };
    bool setUpAndLoad(EarlyWork* early);
    bool openWindowAndLoad(EarlyWork& early);
    bool openWindow(std::string& error);
    bool windowFailed(std::string error);
    int runWindowed();
    void keepShownFrame();
    // After the first present: the moment is kept for the report, and the devices are opened.
    void firstFrameShown();
    bool saveScreenshot();
    bool startsInRace() const;
    bool timeIsUp() const;
    void writeReport();

    LaunchOptions options_;
    std::unique_ptr<Engine> engine_;
    // The renderer's GL objects die before the window's context.
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<UiPainter> uiPainter_;
    std::unique_ptr<UiDrawList> uiList_;
    std::unique_ptr<Texture> shownFrame_;  // for --screenshot
    std::uint32_t seed_ = 0;
    std::uint64_t frames_ = 0;
    long long firstFrameShownUs_ = 0;     // CLOCK_MONOTONIC, 0 until a frame was presented
    TourRunner* tour_ = nullptr;          // owned by its scene object
    std::unique_ptr<ReplayFile> replay_;  // the race played back, with --replay
    ReplayDirector* replays_ = nullptr;   // owned by its scene object
};

}  // namespace velorun
