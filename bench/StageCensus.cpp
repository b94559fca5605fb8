/*
 * Turns the level file into one record per stage present, then picks the one with the largest
 * load.
 */
#include "StageCensus.h"

#include <charconv>

#include "race/LevelFile.h"

namespace velorun::bench {

namespace {
int number(const LevelEntry& entry, std::string_view name) {
    const LevelElement* e = entry.first(name);
    int value = 0;
    // A missing element or text that does not start with a number leaves 0; "12x" gives 12.
    if (e) std::from_chars(e->text.data(), e->text.data() + e->text.size(), value);
    return value;
}
}  // namespace

std::vector<StageCensus::Stage> StageCensus::read(const Resources& resources) {
    LevelFile file;
    std::vector<Stage> stages;
    if (!file.load(resources)) return stages;
    for (int level = kFirstStage; level <= kLastStage; ++level) {
        // Gaps in the numbering are skipped, so an index in the result is not a level number.
        if (!file.hasEntry(level)) continue;
        const LevelEntry entry = *file.entry(level);
        Stage s;
        s.level = level;
        s.riders = number(entry, "Cyclists") + number(entry, "Peloton");
        s.cars = number(entry, "Cars");
        if (const LevelElement* type = entry.first("Type")) s.type = type->text;
        stages.push_back(s);
    }
    return stages;
}

StageCensus::Stage StageCensus::heaviest(const std::vector<Stage>& stages) {
    Stage best;
    for (const Stage& s : stages) {
        // Loads of 9, 14, 14 pick the third. The initial best has load 0, so a stage with an empty
        // road still replaces it.
        if (s.load() >= best.load()) best = s;
    }
    return best;
}

}  // namespace velorun::bench
