/*
 * Drives the game one frame at a time and swaps scenes between frames. While step runs, inFrame_
 * is set, and a scene request only stores a catalog entry; step loads it once the frame's work is
 * done, so a scene is not cleared while its components are being walked. An immediate load asked
 * for inside a frame becomes such a request too.
 */
#include "platform/Engine.h"

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SilentAudioBackend.h"
#include "platform/World.h"

namespace velorun {

Engine::Engine()
    : audio_(std::make_unique<SilentAudioBackend>()), world_(std::make_unique<World>(*this)) {}

Engine::~Engine() {
    // Components may still reach services while they are destroyed.
    world_.reset();
}

Prefs& Engine::prefs() {
    // Opened on first use, so a store handed to setPrefs beforehand is used instead. Passing null
    // to setPrefs brings the in-memory store back on the next call.
    if (!prefs_) {
        std::string error;
        prefs_ = Prefs::open(":memory:", error);
        if (!prefs_) Log::error("in-memory preferences unavailable: {}", error);
    }
    return *prefs_;
}

void Engine::setPrefs(std::unique_ptr<Prefs> prefs) {
    prefs_ = std::move(prefs);
}

void Engine::setAudio(std::unique_ptr<AudioBackend> audio) {
    // Null selects the silent device, so audio() has something to refer to.
    audio_ = audio ? std::move(audio) : std::make_unique<SilentAudioBackend>();
}

void Engine::step(float frameSeconds) {
    inFrame_ = true;
    time_.beginFrame(frameSeconds);
    World& world = *world_;
    world.runPendingStarts();
    runFixedSteps();
    world.update();
    world.scheduler().tick(time_.deltaTime(), world);
    world.routines().tick(time_.deltaTime(), time_.unscaledDeltaTime(), world);
    world.lateUpdate();
    world.flushDestroyed();
    audio_->update(time_.unscaledDeltaTime());
    if (renderer_) renderer_->render(world);
    world.routines().tickEndOfFrame(world);
    // Catches destroys queued since the first flush, by end-of-frame routines for example, so they
    // don't linger into the next frame.
    world.flushDestroyed();
    input_.endFrame();
    inFrame_ = false;
    if (pendingScene_) {
        const SceneCatalog::Entry* entry = pendingScene_;
        // Cleared before the load, so a request made while the new scene is being built is kept
        // for the end of the next frame.
        pendingScene_ = nullptr;
        performSceneLoad(*entry);
    }
}

void Engine::runFixedSteps() {
    const float fixed = time_.fixedDeltaTime();
    fixedAccumulator_ += time_.deltaTime();
    int steps = 0;
    // The remainder carries over: with an empty accumulator, a 0.05 s frame runs two 0.02 s steps
    // and leaves 0.01 s for the next frame.
    while (fixedAccumulator_ >= fixed && steps < kMaxFixedStepsPerFrame) {
        time_.setInFixedStep(true);
        world_->fixedUpdate();
        if (PhysicsBackend* physics = world_->physics()) physics->step(fixed);
        time_.setInFixedStep(false);
        fixedAccumulator_ -= fixed;
        ++steps;
    }
    // A long hitch drops its backlog instead of spiralling.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > fixed) fixedAccumulator_ = 0.0;
}

bool Engine::loadScene(int buildIndex) {
    const SceneCatalog::Entry* entry = scenes_.byIndex(buildIndex);
    if (!entry) {
        Log::error("no scene with build index {}", buildIndex);
        return false;
    }
    // A later request in the same frame replaces this one; only the last is loaded.
    pendingScene_ = entry;
    return true;
}

bool Engine::loadScene(std::string_view name) {
    const SceneCatalog::Entry* entry = scenes_.byName(name);
    if (!entry) {
        Log::error("no scene named '{}'", name);
        return false;
    }
    pendingScene_ = entry;
    return true;
}

bool Engine::loadSceneNow(int buildIndex) {
    if (inFrame_) return loadScene(buildIndex);
    const SceneCatalog::Entry* entry = scenes_.byIndex(buildIndex);
    if (!entry) {
        Log::error("no scene with build index {}", buildIndex);
        return false;
    }
    performSceneLoad(*entry);
    return true;
}

bool Engine::loadSceneNow(std::string_view name) {
    if (inFrame_) return loadScene(name);
    const SceneCatalog::Entry* entry = scenes_.byName(name);
    if (!entry) {
        Log::error("no scene named '{}'", name);
        return false;
    }
    performSceneLoad(*entry);
    return true;
}

void Engine::performSceneLoad(const SceneCatalog::Entry& entry) {
    world_->clearScene();
    // The new scene must not inherit a partial step from the old one.
    fixedAccumulator_ = 0.0;
    sceneIndex_ = entry.buildIndex;
    sceneName_ = entry.name;
    ++scenesLoaded_;
    time_.markLevelLoaded();
    Log::info("loading scene {} '{}'", entry.buildIndex, entry.name);
    world_->beginBuild();
    entry.build(*this);
    world_->endBuild();
}

}  // namespace velorun
