/*
 * Loads the race scenes' data and the level file, then checks each tour level's entry against its
 * route and collects the numbers of those that cannot race.
 */
#include "scenes/LevelOffers.h"

#include <array>
#include <glm/glm.hpp>
#include <span>

#include "platform/Log.h"
#include "race/LevelEntryCheck.h"
#include "race/LevelFile.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/RaceSceneData.h"

namespace velorun {

std::vector<int> LevelOffers::refused(const Resources& resources) {
    std::vector<int> out;
    LevelFile file;
    std::array<RaceSceneData, RaceSceneBuilder::kLastRaceScene> scenes;
    // Scenes count from 1 and the array from 0, so scene s is kept at s - 1.
    for (int s = RaceSceneBuilder::kFirstRaceScene; s <= RaceSceneBuilder::kLastRaceScene; ++s) {
        scenes[static_cast<std::size_t>(s - 1)].load(resources, s);
    }
    file.load(resources);
    // Without a level file the list is empty, which refuses nothing.
    if (!file.loaded()) return out;
    for (int level = 1; level <= RaceSceneData::kTourLevels; ++level) {
        // A level with no entry is passed over, not refused.
        if (!file.hasEntry(level)) continue;
        const LevelEntry entry = *file.entry(level);
        const RaceSceneData& scene =
            scenes[static_cast<std::size_t>(RaceSceneBuilder::sceneFor(level) - 1)];
        // A missing route is reviewed as an empty list of points, leaving the verdict to the
        // check.
        const RaceRoute* route = scene.route(level);
        const auto review =
            LevelEntryCheck::review(entry, route ? std::span<const glm::vec3>(route->points)
                                                 : std::span<const glm::vec3>());
        if (review.canRace()) continue;
        Log::error("Levels: level {}: {}; the level is not offered", level, review.refusal);
        out.push_back(level);
    }
    return out;
}

}  // namespace velorun
