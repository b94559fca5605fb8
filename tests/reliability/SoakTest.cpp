// Hundreds of short races in one process under the sanitizers: AddressSanitizer finds the
// bad accesses and, at exit, the leaks; UndefinedBehaviorSanitizer stops at the first
// undefined operation. Without them the run proves little, so it exists only in that build.
#if defined(__SANITIZE_ADDRESS__)

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "art/SoundFactory.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Key.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "publisher/LocalizationManager.h"
#include "publisher/PublisherServices.h"
#include "race/LevelControl.h"
#include "rider/Autopilot.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "shared/GameDataManager.h"
#include "shared/LevelNumber.h"

namespace velorun {
namespace {

constexpr int kRacesPerHalf = 150;  // two halves, so ctest runs them on two cores
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerRace = 150;  // 2.5 s of game time: start, countdown, the first metres
constexpr int kMenuEvery = 25;       // a pass through the menu between some races
constexpr int kMenuFrames = 30;
constexpr int kPressOdds = 6;  // a random press or release in one frame of this many
constexpr std::array<Key, 8> kKeys = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow,
                                      Key::Z,       Key::X,         Key::Q,         Key::E};
constexpr int kFingers = 2;

int randomLevel(std::mt19937& rng) {
    // The tour, Endless and Survival, each about as likely.
    std::uniform_int_distribution<int> pick(1, LevelNumber::kLastStage + 2);
    const int n = pick(rng);
    if (n == LevelNumber::kLastStage + 1) return LevelNumber::kEndless;
    if (n == LevelNumber::kLastStage + 2) return LevelNumber::kSurvival;
    return n;
}

// The autopilot rides; on top of it a player mashes keys and taps anywhere on the screen.
void randomInput(Engine& engine, std::mt19937& rng) {
    std::uniform_int_distribution<int> odds(1, kPressOdds);
    if (odds(rng) != 1) return;
    Input& input = engine.input();
    std::uniform_int_distribution<int> what(0, 3);
    std::uniform_int_distribution<std::size_t> key(0, kKeys.size() - 1);
    std::uniform_int_distribution<int> finger(0, kFingers - 1);
    std::uniform_real_distribution<float> x(0.0f, static_cast<float>(engine.screen().width));
    std::uniform_real_distribution<float> y(0.0f, static_cast<float>(engine.screen().height));
    switch (what(rng)) {
        case 0:
            input.pressKey(kKeys[key(rng)]);
            break;
        case 1:
            input.releaseKey(kKeys[key(rng)]);
            break;
        case 2:
            input.touchDown(finger(rng), {x(rng), y(rng)});
            break;
        default:
            input.touchUp(finger(rng), {x(rng), y(rng)});
            break;
    }
}

void run(Engine& engine, int frames, std::mt19937& rng) {
    for (int f = 0; f < frames; ++f) {
        randomInput(engine, rng);
        engine.step(kFrame);
    }
}

// Lines the game writes on purpose during such a run (none so far).
bool expected(const std::string&) {
    return false;
}

// Races of random levels with random seeds and input, with a pass through the menu now and
// then; the error lines they log must all be expected ones.
void soak(std::uint32_t seed) {
    GameDataManager::resetForTests();
    LocalizationManager::resetForTests();
    Log::Capture log;
    {
        Engine engine;
        SceneRegistry::registerAll(engine.scenes());
        SoundFactory::registerAll(engine.resources());
        PublisherServices::ensure(engine.world());
        Autopilot::install(engine.world(), true, false);
        std::mt19937 rng(seed);
        for (int race = 1; race <= kRacesPerHalf; ++race) {
            engine.random().seed(rng());
            if (race % kMenuEvery == 0) {
                ASSERT_TRUE(engine.loadSceneNow(SceneRegistry::kMenuIndex));
                run(engine, kMenuFrames, rng);
            }
            const int level = randomLevel(rng);
            LevelControl::ensure(engine.world()).level = level;
            ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(level)))
                << "race " << race << ", level " << level;
            run(engine, kFramesPerRace, rng);
            engine.input().releaseAll();
        }
    }
    std::vector<std::string> unexpected;
    for (const std::string& line : log.errors()) {
        if (!expected(line)) unexpected.push_back(line);
    }
    EXPECT_TRUE(unexpected.empty())
        << unexpected.size() << " unexpected error lines, first: " << unexpected.front();
    GameDataManager::resetForTests();
    LocalizationManager::resetForTests();
}

TEST(Soak, FirstHundredAndFiftyRandomRacesRunClean) {
    soak(20261223u);
}

TEST(Soak, SecondHundredAndFiftyRandomRacesRunClean) {
    soak(20261224u);
}

}  // namespace
}  // namespace velorun

#endif
