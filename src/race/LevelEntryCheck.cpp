/*
 * Judges a level's entry before anything is built from it. review gathers warnings element by
 * element, then looks for missing settings, and last uses the route's positions to decide on a
 * refusal. report logs the outcome and turns it into a yes or no; warnings alone do not stop a
 * level.
 */
#include "race/LevelEntryCheck.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/Log.h"
#include "race/LevelValue.h"
#include "shared/StageTypes.h"

namespace velorun {

namespace {

// A name handled by LevelGenerator::makeReader must also stand here, or report warns that the game
// does not read it.
constexpr std::array<std::string_view, 18> kSettings = {
    "Type",    "StartType",  "PelotonStart", "PelotonSpeed", "Mountain",    "MaxEnemySpeed",
    "MaxTime", "HalfTime",   "GoalTime",     "AutoAccel",    "PursuitMode", "StartPlayer",
    "Half",    "ActiveZone", "EndPlayer",    "Cyclists",     "Peloton",     "Cars"};
constexpr std::array<std::string_view, 9> kLanguages = {"EN", "ES", "EU", "FR", "CA",
                                                        "IT", "DE", "PT", "ZH"};
constexpr std::array<std::string_view, 3> kTimes = {"MaxTime", "HalfTime", "GoalTime"};
constexpr std::array<std::string_view, 2> kSpeeds = {"MaxEnemySpeed", "PelotonSpeed"};
constexpr std::string_view kDescriptionLines = "123";

// The length is tested first so that name[2] exists. "EN2" passes as language "EN" with line '2';
// "EN4" and "ENG" do not.
bool isDescription(std::string_view name) {
    if (name.size() != 3 || kDescriptionLines.find(name[2]) == std::string_view::npos) return false;
    return std::find(kLanguages.begin(), kLanguages.end(), name.substr(0, 2)) != kLanguages.end();
}

bool contains(std::span<const std::string_view> list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string valueLine(const LevelElement& e, std::string_view why) {
    return "element " + e.name + " with value '" + e.text + "' " + std::string(why);
}

}  // namespace

bool LevelEntryCheck::known(std::string_view name) {
    return contains(kSettings, name) || isDescription(name);
}

namespace {

void checkElement(const LevelElement& e, LevelEntryCheck::Review& out) {
    if (!LevelEntryCheck::known(e.name)) {
        out.warnings.push_back("element " + e.name + " is not one the game reads (misspelt?)");
        return;
    }
    // Plain is also what an unrecognised text comes back as, hence the warning.
    if (e.name == "Type" && StageTypes::fromText(e.text) == StageType::Plain) {
        out.warnings.push_back(valueLine(e, "is not a stage type; it is ridden as a plain stage"));
        return;
    }
    const auto value = LevelValue::toReal(e.text);
    if (!value) return;  // the reader says so when it meets it
    // Zero is out of range for a time but allowed for a speed below: a MaxTime of 0 is warned
    // about, a PelotonSpeed of 0 is not.
    if (contains(kTimes, e.name) && (*value <= 0.0f || *value > LevelEntryCheck::kMaxSeconds)) {
        out.warnings.push_back(valueLine(e, fmt::format("is not a time above 0 s and within {} s",
                                                        LevelEntryCheck::kMaxSeconds)));
    }
    if (contains(kSpeeds, e.name) && (*value < 0.0f || *value > LevelEntryCheck::kMaxSpeed)) {
        out.warnings.push_back(
            valueLine(e, fmt::format("is not a speed from 0 to {}", LevelEntryCheck::kMaxSpeed)));
    }
}

std::optional<int> waypointOf(const LevelEntry& entry, std::string_view name) {
    const LevelElement* e = entry.first(name);
    return e ? LevelValue::toInt(e->text) : std::nullopt;
}

// Sums the straight pieces between neighbouring waypoints; a route of one point, or none, gives 0.
float lengthOf(std::span<const glm::vec3> route) {
    float length = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) length += glm::length(route[i] - route[i - 1]);
    return length;
}

}  // namespace

LevelEntryCheck::Review LevelEntryCheck::review(const LevelEntry& entry,
                                                std::span<const glm::vec3> route) {
    Review out;
    for (const LevelElement& e : entry.elements()) checkElement(e, out);
    const LevelElement* typeElement = entry.first("Type");
    const StageType type = typeElement ? StageTypes::fromText(typeElement->text) : StageType::Plain;
    const bool openEnded = type == StageType::Endless || type == StageType::Survival;
    for (std::string_view needed : {"StartPlayer", "EndPlayer", "Cyclists", "MaxTime"}) {
        if (needed == "MaxTime" && type == StageType::Survival) continue;
        if (!entry.first(needed)) out.warnings.push_back("no element " + std::string(needed));
    }
    // With no positions known, distances cannot be judged, so the entry passes with its warnings
    // alone.
    if (route.empty()) return out;
    // An open-ended run gets no finish line, so the whole route's length is tested instead of the
    // gap between start and finish.
    if (openEnded) {
        if (lengthOf(route) < kMinRaceLength) {
            out.refusal = "its route has no length: every point is in the same place";
        }
        return out;
    }
    // A missing or unreadable StartPlayer is taken as waypoint 0 here.
    const int start = waypointOf(entry, "StartPlayer").value_or(0);
    const std::optional<int> end = waypointOf(entry, "EndPlayer");
    const int last = static_cast<int>(route.size()) - 1;
    // The range tests guard the indexing; a number outside the route is left for
    // LevelGenerator::needWaypoint to reject. The distance is the straight line between the two
    // waypoints, so points 0.5 apart are refused however many waypoints lie between them.
    if (end && start >= 0 && start <= last && *end >= 0 && *end <= last &&
        glm::length(route[static_cast<std::size_t>(*end)] -
                    route[static_cast<std::size_t>(start)]) < kMinRaceLength) {
        out.refusal = "StartPlayer " + std::to_string(start) + " and EndPlayer " +
                      std::to_string(*end) +
                      " are in the same place: the race would be won at once";
    }
    return out;
}

bool LevelEntryCheck::report(const LevelEntry& entry, const Review& review) {
    for (const std::string& w : review.warnings) {
        Log::info("Levels: level {}: warning: {}", entry.level(), w);
    }
    if (review.canRace()) return true;
    Log::error("Levels: level {}: {}; the level is not offered", entry.level(), review.refusal);
    return false;
}

}  // namespace velorun
