/*
 * Sets up an engine with a temporary profile, fixed random seed and silent audio, then loads a
 * level and steps it in fixed frames. The constructor does the setup that load() relies on; the
 * stepping calls then drive the race, and its state is read back through the controller found in
 * the world. The destructor removes the scratch folder.
 */
#include "RaceSession.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/SoundFactory.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/audio/AudioBackends.h"
#include "publisher/PublisherServices.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "rider/Autopilot.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"

namespace velorun::bench {

namespace {
// mkdtemp creates the folder and writes its real name over the X characters in place; an empty
// path means it failed.
std::filesystem::path scratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velorun-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
}  // namespace

RaceSession::RaceSession() : dataDir_(scratchFolder()), engine_(std::make_unique<Engine>()) {
    std::string error;
    std::unique_ptr<Prefs> prefs;
    if (!dataDir_.empty()) prefs = Prefs::open(dataDir_ / Prefs::profileFileName, error);
    // Covers both a missing folder and a profile that would not open; the error text is empty in
    // the first case.
    if (!prefs) {
        std::fprintf(stderr, "bench: no scratch profile (%s), using memory\n", error.c_str());
        prefs = Prefs::open(Prefs::memoryPath, error);
    }
    engine_->setPrefs(std::move(prefs));
    engine_->random().seed(kSeed);
    engine_->setDrawsNothing(true);  // as --headless
    SceneRegistry::registerAll(engine_->scenes());
    engine_->setAudio(AudioBackends::create(true));
    SoundFactory::registerAll(engine_->resources());
    PublisherServices::ensure(engine_->world());
}

// The engine holds the profile, so it goes before the profile's folder. The error_code overload
// keeps a failed removal from throwing out of the destructor.
RaceSession::~RaceSession() {
    engine_->setRenderer(nullptr);
    engine_.reset();
    std::error_code ignored;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

bool RaceSession::load(int level) {
    const int scene = RaceSceneBuilder::sceneFor(level);
    if (scene == 0) return false;
    // Set before the scene loads, so the level is already in the world while the scene is built.
    LevelControl::ensure(engine_->world()).level = level;
    if (!engine_->loadSceneNow(scene)) return false;
    Autopilot::install(engine_->world(), true, false);
    return true;
}

void RaceSession::stepSeconds(float seconds) {
    // The fraction is cut off: 0.51 s is 30.6 frames and runs 30.
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    for (int i = 0; i < frames; ++i) step();
}

bool RaceSession::rideUntilRacing(float limitSeconds) {
    const int limit = static_cast<int>(limitSeconds * kFramesPerSecond);
    for (int i = 0; i < limit && !racing(); ++i) step();
    // Asked again after the loop, so a race that starts on the very last allowed frame still
    // counts.
    return racing();
}

GameController* RaceSession::race() const {
    GameObject* camera = engine_->world().find(GameController::kObjectName);
    return camera ? camera->getComponent<GameController>() : nullptr;
}

RaceStatus RaceSession::status() const {
    // Without a controller, as before the first load, the status reads Start, so racing() is
    // false.
    GameController* controller = race();
    return controller ? controller->raceStatus() : RaceStatus::Start;
}

}  // namespace velorun::bench
