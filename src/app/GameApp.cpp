#include "app/GameApp.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <future>

#include "app/TourRunner.h"
#include "art/SoundFactory.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/audio/AudioBackends.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/share/DesktopShareService.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPainter.h"
#include "platform/window/Window.h"
#include "publisher/DesktopHost.h"
#include "publisher/DesktopLocale.h"
#include "publisher/Health.h"
#include "publisher/PublisherServices.h"
#include "publisher/RewardController.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "replay/ReplayDirector.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLibrary.h"
#include "rider/Autopilot.h"
#include "rider/FPS.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "sharing/SharingContext.h"

namespace velorun {

namespace {
constexpr int kExitFailure = 1;
// How long a rewarded video's sponsor card stays up on the desktop.
constexpr double kDesktopVideoSeconds = 3.0;
constexpr long long kMicrosecondsPerSecond = 1000000;
constexpr long kNanosecondsPerMicrosecond = 1000;
}  // namespace

GameApp::GameApp(LaunchOptions options)
    : options_(std::move(options)), engine_(std::make_unique<Engine>()) {}

GameApp::~GameApp() {
    engine_->setRenderer(nullptr);
}

int GameApp::run() {
    // The first scene's music is synthesised on a thread of its own from the start; the
    // window's side opens the sound device apart too (probing every sound system takes a
    // while).
    EarlyWork early;
    if (!options_.headless) {
        Window::prepareProcess();  // before the first thread
        early.music = std::async(std::launch::async, startsInRace() ? &SoundFactory::raceLoop
                                                                    : &SoundFactory::menuTheme);
    }
    if (!loadReplay()) return kExitFailure;
    engine_->setDrawsNothing(options_.headless);
    if (!(options_.headless ? setUpAndLoad(nullptr) : openWindowAndLoad(early))) {
        return kExitFailure;
    }
    // The bot survives scene loads; given a level it also starts the race and ends the run.
    if (options_.autopilot) {
        const bool level = options_.level.has_value();
        Autopilot::install(engine_->world(), level, level && !options_.tour);
    } else if (replay_ && replay_->start.autopilot) {
        // The bot's run ends as it ended: the race itself comes from the file.
        Autopilot::install(engine_->world(), false, replay_->start.quitAfterRace).handsOff = true;
    }
    if (options_.fps) FPS::install(engine_->world());
    if (options_.tour) {
        // Each stage's line goes out as it ends; the finished tour is the report's line.
        tour_ = &TourRunner::install(engine_->world(), options_.tourEnd, [](const std::string& l) {
            std::fprintf(stdout, "%s\n", l.c_str());
            std::fflush(stdout);
        });
    }
    int status = options_.headless ? runHeadless() : runWindowed();
    if (replays_) replays_->finish();
    writeReport();
    if (tour_ && tour_->outcome() != TourRunner::Outcome::Finished) return kExitFailure;
    // The profile refused a change it should have kept (said once when it happened).
    if (engine_->prefs().lostWrites()) return kExitFailure;
    return status;
}

bool GameApp::loadReplay() {
    if (options_.replay.empty()) return true;
    std::string error;
    std::optional<ReplayFile> file = ReplayFile::load(options_.replay, error);
    if (!file) {
        std::fprintf(stderr, "velorun: cannot play the replay %s: %s\n",
                     Log::escaped(options_.replay).c_str(), error.c_str());
        return false;
    }
    replay_ = std::make_unique<ReplayFile>(std::move(*file));
    options_.level = replay_->start.level;
    return true;
}

bool GameApp::openProfile() {
    std::filesystem::path dir = options_.dataDir.empty() ? Prefs::defaultDataDir()
                                                         : std::filesystem::path(options_.dataDir);
    std::string error;
    // A replay rides on the profile it was recorded with, in memory: the player's stays as it is.
    auto prefs = Prefs::open(
        replay_ ? std::filesystem::path(Prefs::memoryPath) : dir / Prefs::profileFileName, error);
    if (prefs && replay_ && !replay_->profile.restore(*prefs)) {
        error = "the replay's profile values do not fit in memory";
        prefs.reset();
    }
    if (!prefs) {
        std::fprintf(stderr, "velorun: cannot open the player profile: %s\n",
                     Log::escaped(error).c_str());
        return false;
    }
    engine_->setPrefs(std::move(prefs));
    // The certificate goes next to the profile; with a window it also opens in the viewer.
    DesktopShareService::Options share;
    share.openViewer = !options_.headless;
    SharingContext::install(engine_->resources(), dir,
                            std::make_shared<DesktopShareService>(share));
    return true;
}

void GameApp::applyOptions() {
    seed_ = options_.seed ? *options_.seed : Random::entropySeed();
    if (replay_) seed_ = replay_->start.appSeed;
    engine_->random().seed(seed_);
    if (options_.lang) engine_->prefs().setInt(ProfileKeys::Lang, *options_.lang);
    if (options_.level && !replay_) prepareProfileForRace(*options_.level);
    // Headless runs lay the UI out for the asked shape too; a window reports its own size.
    Screen& screen = engine_->screen();
    if (options_.window) {
        screen.width = options_.window->x;
        screen.height = options_.window->y;
    }
    screen.safeArea = options_.safeArea;
}

// Every race is recorded next to the profile; --replay plays one back instead.
void GameApp::installReplays() {
    ReplayDirector::Options o;
    const std::filesystem::path profile = engine_->prefs().path();
    if (profile != Prefs::memoryPath) o.folder = profile.parent_path() / ReplayLibrary::kFolder;
    if (replay_) {
        const std::filesystem::path dir = options_.dataDir.empty()
                                              ? Prefs::defaultDataDir()
                                              : std::filesystem::path(options_.dataDir);
        o.folder = dir / ReplayLibrary::kFolder;  // for the stage's ghost only
        replays_ = &ReplayDirector::installPlayer(engine_->world(), o, *replay_);
        return;
    }
    o.appSeed = seed_;
    o.autopilot = options_.autopilot;
    o.quitAfterRace = options_.autopilot && options_.level && !options_.tour;
    replays_ = &ReplayDirector::install(engine_->world(), o);
}

float GameApp::nextFrameSeconds(float proposed) {
    return replays_ ? replays_->beforeFrame(proposed) : proposed;
}

bool GameApp::keepRunning() const {
    if (engine_->quitRequested() || timeIsUp()) return false;
    return !(replays_ && replays_->playbackOver());
}

// A race started from the command line skips the menu, so a new profile gets the menu's
// first-run values here, in the menu's order.
void GameApp::prepareProfileForRace(int level) {
    Prefs& prefs = engine_->prefs();
    PlayerProfile profile(prefs);
    if (!prefs.hasKey(ProfileKeys::M1)) profile.writeMenuCreationFlags();
    profile.initialiseFirstRun();
    if (!LevelNumber::isTour(level)) return;
    const char state = profile.levelState(level - 1);
    if (state == 'X' || state == 'L') {
        std::fprintf(stderr,
                     "level %d is locked in this profile: racing it as practice, nothing is paid\n",
                     level);
    }
}

void GameApp::startPublisherHost() {
    DesktopHost& host = PublisherServices::ensure(engine_->world());
    const std::string locale = DesktopLocale::fromEnvironment();
    // The desktop host answers for itself: the player's channel and language, and a short
    // sponsor card for each rewarded video. It has no native advertisement to place.
    host.bridgesInTestMode = false;
    host.channel =
        options_.channel.empty() ? std::string(DesktopLocale::channel(locale)) : options_.channel;
    host.menuLanguage = options_.lang ? *options_.lang : DesktopLocale::languageIndex(locale);
    host.videoSeconds = static_cast<float>(options_.videoSeconds.value_or(kDesktopVideoSeconds));
    if (options_.age) host.age = *options_.age;
    host.rewardOffered = !options_.noReward;
    host.openWindow = options_.rewardWindow;
    if (RewardController* rewards = RewardController::Instance()) {
        rewards->isShowNativeIcon = false;
    }
}

// The profile, the scenes, the audio, the publisher's host and the recorder, then the first
// scene (with its music and sound device, when those were made apart).
bool GameApp::setUpAndLoad(EarlyWork* early) {
    if (!openProfile()) return false;
    applyOptions();
    SceneRegistry::registerAll(engine_->scenes());
    engine_->setAudio(early ? early->audio.get() : AudioBackends::create(options_.headless));
    startPublisherHost();
    installReplays();
    if (early) {
        engine_->resources().add<AudioClip>(
            std::string(startsInRace() ? SoundFactory::kRaceLoop : SoundFactory::kMenuTheme),
            early->music.get());
    }
    return loadFirstScene();
}

// --level goes straight into that race, with the hand-off the menu would have made.
bool GameApp::loadFirstScene() {
    if (!options_.level) {
        if (!engine_->loadSceneNow(SceneRegistry::kFirstScene)) return false;
        // Every start passes through the health notice.
        Health::Initialize(*engine_);
        return true;
    }
    LevelControl::ensure(engine_->world()).level = *options_.level;
    return engine_->loadSceneNow(RaceSceneBuilder::sceneFor(*options_.level));
}

// A replay is a race too (its level is read from the file).
bool GameApp::startsInRace() const {
    return options_.level.has_value() || !options_.replay.empty();
}

bool GameApp::timeIsUp() const {
    return options_.seconds && engine_->time().unscaledTime() >= *options_.seconds;
}

int GameApp::runHeadless() {
    if (!options_.screenshot.empty()) Log::info("--screenshot: nothing is drawn with --headless");
    while (keepRunning()) {
        const float seconds = nextFrameSeconds(kHeadlessFrameSeconds);
        if (!keepRunning()) break;
        engine_->step(seconds);
        ++frames_;
    }
    return 0;
}

// The profile is opened and the first scene built on a second thread while this one opens
// the window and its GL context (the longest wait of a start). The build makes no GL call:
// meshes and textures go up when first drawn. It already sees the renderer that will draw it
// (objects that share their poses with the renderer ask), not started until the context is
// there. The window's side touches nothing of the build's: the profile is read and the
// screen synced once both are done.
bool GameApp::openWindowAndLoad(EarlyWork& early) {
    std::string error;
    // Without a display the start ends here, in one line, before anything is built.
    if (!Window::displayOffered(error)) return windowFailed(error);
    early.audio = std::async(std::launch::async, [] { return AudioBackends::create(false); });
    renderer_ = GlRenderer::createUnstarted();
    engine_->setRenderer(renderer_.get());
    // The fonts the first frame's text needs are read on a thread of their own too.
    uiPainter_ = std::make_unique<UiPainter>();
    std::future<void> fonts =
        std::async(std::launch::async, [this] { uiPainter_->fonts().available(); });
    std::future<bool> scene =
        std::async(std::launch::async, [this, &early] { return setUpAndLoad(&early); });
    const bool opened = openWindow(error);
    const bool loaded = scene.get();
    fonts.get();
    if (!opened) return windowFailed(error);
    if (!loaded) return false;  // said by the side that failed
    const GraphicsQuality::Level saved =
        GraphicsQuality::fromNumber(engine_->prefs().getInt(ProfileKeys::Quality));
    renderer_->setQuality(options_.quality.value_or(saved));
    Log::info("graphics quality {} ({}, {})", GraphicsQuality::name(renderer_->quality()),
              renderer_->openGlEs() ? "OpenGL ES 3.0" : "OpenGL 3.3 core",
              renderer_->rendererName());
    window_->syncScreen(*engine_);
    return true;
}

bool GameApp::windowFailed(std::string error) {
    engine_->setRenderer(nullptr);
    renderer_.reset();
    window_.reset();
    // A shader log must not break the one-line message.
    std::replace(error.begin(), error.end(), '\n', ' ');
    std::fprintf(stderr,
                 "velorun: cannot open the game window: %s; run with --headless, or under a "
                 "virtual display: xvfb-run -a velorun\n",
                 error.c_str());
    return false;
}

bool GameApp::openWindow(std::string& error) {
    Window::Options windowOptions;
    windowOptions.openGlEs = options_.gles;
    if (options_.window) {
        windowOptions.width = options_.window->x;
        windowOptions.height = options_.window->y;
    }
    window_ = Window::open(windowOptions, error);
    if (!window_ || !renderer_->start(error)) return false;
    // The canvases are drawn over the 3D view each frame.
    uiList_ = std::make_unique<UiDrawList>();
    renderer_->setUiSource([this](World& world) -> const UiDrawList* {
        uiPainter_->build(world, engine_->screen(), *uiList_);
        return uiList_.get();
    });
    return true;
}

int GameApp::runWindowed() {
    float frameSeconds = kHeadlessFrameSeconds;
    double last = Window::clockSeconds();
    while (keepRunning()) {
        window_->pumpEvents(*engine_, frameSeconds);
        if (replay_) {
            // A replay is watched: the player's keys and touches change nothing in it.
            engine_->input().releaseAll();
            engine_->input().endFrame();
        }
        const float seconds = nextFrameSeconds(frameSeconds);
        if (!keepRunning()) break;
        engine_->step(seconds);
        // The picture the player saw last: read before the swap, on the frame that ends the run.
        if (!options_.screenshot.empty() && !keepRunning()) keepShownFrame();
        window_->present();
        if (frames_ == 0) firstFrameShown();
        ++frames_;
        const double now = Window::clockSeconds();
        frameSeconds = static_cast<float>(now - last);
        last = now;
    }
    return saveScreenshot() ? 0 : kExitFailure;
}

// The moment on the system's monotonic clock, which another process (a launcher timing the
// start) reads alike; the devices wait until then, and only a run that goes on opens them.
void GameApp::firstFrameShown() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    firstFrameShownUs_ = static_cast<long long>(now.tv_sec) * kMicrosecondsPerSecond +
                         now.tv_nsec / kNanosecondsPerMicrosecond;
    if (keepRunning()) window_->openDevices();
}

void GameApp::keepShownFrame() {
    auto shot = std::make_unique<Texture>();
    if (renderer_->readScreen(*shot)) shownFrame_ = std::move(shot);
}

// The frame that ended the run, as it was shown. A run that ends between frames has none:
// the back buffer is undefined once presented, so the last frame is drawn once more from
// the same state and read before any swap.
bool GameApp::saveScreenshot() {
    if (options_.screenshot.empty()) return true;
    if (!shownFrame_) {
        renderer_->render(engine_->world());
        keepShownFrame();
    }
    std::string error;
    if (!shownFrame_ || !ImageFile::writePng(options_.screenshot, *shownFrame_, error)) {
        std::fprintf(stderr, "velorun: cannot save the screenshot: %s\n",
                     error.empty() ? "nothing was drawn" : Log::escaped(error).c_str());
        return false;
    }
    Log::info("screenshot saved to {}", options_.screenshot);
    return true;
}

void GameApp::writeReport() {
    if (!options_.report && !options_.tour) return;
    RunReport& r = engine_->report();
    r.set("scene", engine_->sceneName());
    r.set("sceneIndex", engine_->sceneIndex());
    r.set("frames", static_cast<long long>(frames_));
    r.set("seconds", engine_->time().unscaledTime());
    r.set("seed", static_cast<long long>(seed_));
    r.set("headless", options_.headless);
    if (options_.level) r.set("level", *options_.level);
    // In a race: how it stands (level, type, status, time left, place, metres).
    // (A tour's report is the finished profile instead.)
    GameObject* camera = tour_ ? nullptr : engine_->world().find(GameController::kObjectName);
    if (camera) {
        if (auto* race = camera->getComponent<GameController>()) race->reportTo(r);
    }
    if (firstFrameShownUs_ > 0) r.set("firstFrameShownUs", firstFrameShownUs_);
    if (RenderBackend* renderer = engine_->renderer()) {
        FrameStats stats = renderer->lastFrameStats();
        r.set("drawCalls", stats.drawCalls);
        r.set("triangles", stats.triangles);
    }
    std::fprintf(stdout, "%s\n", r.toJson().c_str());
    std::fflush(stdout);
}

}  // namespace velorun
