// The tour file (Tour.xml): its prizes paid for a win of every level with one to three
// awards and a cup, and its unlock prices paid on the level map, on a well-off profile.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "menu/LevelMap.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "race/StageResults.h"
#include "scenes/RaceSceneData.h"
#include "shared/PlayerProfile.h"

namespace {

constexpr int kRichGold = 2000000000;
constexpr float kMaxTime = 100.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velorun::Log::setQuiet(true);
    velorun::RaceSceneData tour;
    if (!tour.parseTour(std::string(reinterpret_cast<const char*>(data), size), "Tour.xml")) {
        return 0;
    }
    std::string error;
    auto prefs = velorun::Prefs::open(std::string(velorun::Prefs::memoryPath), error);
    if (!prefs) return 0;
    velorun::PlayerProfile profile(*prefs);
    profile.initialiseFirstRun();
    profile.setGold(kRichGold);
    prefs->setString("Levels", std::string(velorun::RaceSceneData::kTourLevels, 'L'));
    for (int i = 0; i < velorun::RaceSceneData::kTourLevels; ++i) {
        const auto at = static_cast<std::size_t>(i);
        velorun::LevelMap(*prefs).pay(i, tour.unlockPrices[at]);
        velorun::StageResults::Race race;
        race.levelID = i;
        race.maxTime = kMaxTime;
        race.goalTime = kMaxTime * static_cast<float>(i % 3) / 2.0f;
        race.timer = 1.0f;
        race.control = i % 2;
        race.prize = tour.prizes[at];
        velorun::StageResults().settle(*prefs, race);
    }
    return 0;
}
