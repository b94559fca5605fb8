#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AudioBackend.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/RenderBackend.h"
#include "platform/Resources.h"
#include "platform/RunReport.h"
#include "platform/SceneCatalog.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace velorun {

class Prefs;
class World;

// Owns the runtime's services and runs one frame at a time. The order within a
// frame is fixed:
//   1. time advances (scaled by the time scale, clamped to 1/3 s)
//   2. start of components enabled since the last frame
//   3. whole fixed steps of 0.02 s from the accumulator (at most 8): fixedUpdate,
//      then the physics step, which delivers contacts and trigger entries
//   4. update
//   5. timed calls, then routines
//   6. lateUpdate, queued destroys flushed
//   7. audio, then render, then routines waiting for the end of the frame
//   8. input edges cleared, then a requested scene load takes effect
class Engine {
  public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    RunReport& report() { return report_; }
    SceneCatalog& scenes() { return scenes_; }
    World& world() { return *world_; }
    Prefs& prefs();
    void setPrefs(std::unique_ptr<Prefs> prefs);
    AudioBackend& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioBackend> audio);
    RenderBackend* renderer() const { return renderer_; }
    void setRenderer(RenderBackend* renderer) { renderer_ = renderer; }
    // A run that never draws (--headless): meshes only the renderer reads are not posed.
    bool drawsNothing() const { return drawsNothing_; }
    void setDrawsNothing(bool nothing) { drawsNothing_ = nothing; }

    void step(float frameSeconds);

    // Takes effect at the end of the current frame; false for an unknown scene.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    // Immediate load, for start-up and tests (never from inside a frame).
    bool loadSceneNow(int buildIndex);
    bool loadSceneNow(std::string_view name);
    int sceneIndex() const { return sceneIndex_; }
    const std::string& sceneName() const { return sceneName_; }
    std::uint64_t scenesLoaded() const { return scenesLoaded_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void runFixedSteps();
    void performSceneLoad(const SceneCatalog::Entry& entry);

    Time time_;
    Input input_;
    Screen screen_;
    Random random_;
    Resources resources_;
    RunReport report_;
    SceneCatalog scenes_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<AudioBackend> audio_;
    RenderBackend* renderer_ = nullptr;
    std::unique_ptr<World> world_;
    double fixedAccumulator_ = 0.0;
    const SceneCatalog::Entry* pendingScene_ = nullptr;
    int sceneIndex_ = -1;
    std::string sceneName_;
    std::uint64_t scenesLoaded_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool drawsNothing_ = false;
};

}  // namespace velorun
