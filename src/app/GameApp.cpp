#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "scenes/SceneRegistry.h"

namespace velorun {

namespace {
constexpr int kExitFailure = 1;
}

GameApp::GameApp(LaunchOptions options)
    : options_(std::move(options)), engine_(std::make_unique<Engine>()) {}

GameApp::~GameApp() = default;

int GameApp::run() {
    if (!openProfile()) return kExitFailure;
    applyOptions();
    SceneRegistry::registerAll(engine_->scenes());
    if (!engine_->loadSceneNow(SceneRegistry::kFirstScene)) return kExitFailure;
    if (!options_.headless) {
        Log::info("the window is not available in this build; running headless");
    }
    int status = runHeadless();
    writeReport();
    return status;
}

bool GameApp::openProfile() {
    std::filesystem::path dir = options_.dataDir.empty() ? Prefs::defaultDataDir()
                                                         : std::filesystem::path(options_.dataDir);
    std::string error;
    auto prefs = Prefs::open(dir / Prefs::profileFileName, error);
    if (!prefs) {
        std::fprintf(stderr, "velorun: cannot open the player profile: %s\n", error.c_str());
        return false;
    }
    engine_->setPrefs(std::move(prefs));
    return true;
}

void GameApp::applyOptions() {
    seed_ = options_.seed ? *options_.seed : Random::entropySeed();
    engine_->random().seed(seed_);
    if (options_.lang) engine_->prefs().setInt("Lang", *options_.lang);
}

bool GameApp::timeIsUp() const {
    return options_.seconds && engine_->time().unscaledTime() >= *options_.seconds;
}

int GameApp::runHeadless() {
    while (!engine_->quitRequested() && !timeIsUp()) {
        engine_->step(kHeadlessFrameSeconds);
        ++frames_;
    }
    return 0;
}

void GameApp::writeReport() {
    if (!options_.report) return;
    RunReport& r = engine_->report();
    r.set("scene", engine_->sceneName());
    r.set("sceneIndex", engine_->sceneIndex());
    r.set("frames", static_cast<long long>(frames_));
    r.set("seconds", engine_->time().unscaledTime());
    r.set("seed", static_cast<long long>(seed_));
    r.set("headless", options_.headless);
    if (options_.level) r.set("level", *options_.level);
    if (RenderBackend* renderer = engine_->renderer()) {
        FrameStats stats = renderer->lastFrameStats();
        r.set("drawCalls", stats.drawCalls);
        r.set("triangles", stats.triangles);
    }
    std::fprintf(stdout, "%s\n", r.toJson().c_str());
    std::fflush(stdout);
}

}  // namespace velorun
