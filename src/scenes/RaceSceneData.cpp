/*
 * Reads a race scene's roads, zones and start waypoints from one XML text and the tour's prizes
 * and unlock prices from another, checking values before they are kept. load() runs both parses; a
 * failed check is logged with the name of its source and passed up as false, while whatever was
 * accepted by then stays in the object. Nothing is cleared at the start, so load() needs a fresh
 * object: a second run would meet its own road slots as duplicates.
 */
#include "scenes/RaceSceneData.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "race/LevelValue.h"

namespace velorun {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// Whole numbers separated by blanks; nullopt when any is not one.
std::optional<std::vector<int>> numbers(std::string_view text) {
    // Blank text gives an empty list, not nullopt, so a caller that needs entries has to check the
    // count. "3 7" gives 3 and 7; "3 x" gives nullopt, and the 3 is dropped with it.
    std::vector<int> out;
    std::size_t at = text.find_first_not_of(kBlanks);
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(kBlanks, at);
        // For the last number end is npos; the length is then far too large, and substr cuts it
        // off at the end of the text.
        const auto value = LevelValue::toInt(text.substr(at, end - at));
        if (!value) return std::nullopt;
        out.push_back(*value);
        at = end == std::string_view::npos ? end : text.find_first_not_of(kBlanks, end);
    }
    return out;
}

std::optional<float> real(const XmlNode& node, std::string_view attribute) {
    return LevelValue::toReal(node.attribute(attribute));
}

std::optional<int> whole(const XmlNode& node, std::string_view attribute) {
    return LevelValue::toInt(node.attribute(attribute));
}

// The match is exact, capitals included: "water" gives nullopt, and parseZone() then rejects the
// zone.
std::optional<RaceZone::Kind> zoneKind(std::string_view text) {
    if (text == "Water") return RaceZone::Kind::Water;
    if (text == "Crowd") return RaceZone::Kind::Crowd;
    if (text == "Cones") return RaceZone::Kind::Cones;
    return std::nullopt;
}

}  // namespace

std::string RaceSceneData::resourceName(int sceneIndex) {
    return "Routes/Scene" + std::to_string(sceneIndex);
}

bool RaceSceneData::load(const Resources& resources, int sceneIndex) {
    index = sceneIndex;
    const auto scene = resources.loadText(resourceName(sceneIndex));
    const auto tour = resources.loadText(kTourResource);
    bool ok = scene && parseScene(*scene, resources.textSource(resourceName(sceneIndex)));
    // ok stands last so that the tour is parsed even when the scene has failed; one run then logs
    // the errors of both.
    ok = tour && parseTour(*tour, resources.textSource(kTourResource)) && ok;
    if (!ok) Log::error("race scene {}: its data is incomplete", sceneIndex);
    return ok;
}

bool RaceSceneData::parseScene(std::string_view text, std::string_view where) {
    XmlDocument doc;
    std::string error;
    if (!doc.parse(text, error)) {
        Log::error("{} is not an XML document: {}", where, error);
        return false;
    }
    const XmlNode root = doc.root();
    name = std::string(root.attribute("name"));
    // Routes first: zones and start waypoints are checked against the roads they name.
    for (const XmlNode& node : root.children()) {
        if (node.name() == "Route" && !parseRoute(node, where)) return false;
    }
    for (const XmlNode& node : root.children()) {
        if (node.name() == "Zone" && !parseZone(node, where)) return false;
    }
    // The file may list zones in any order; from here on they run by number.
    std::sort(zones.begin(), zones.end(),
              [](const RaceZone& a, const RaceZone& b) { return a.number < b.number; });
    // Start waypoints are optional: without the element the list stays as it was and the scene
    // still counts as read.
    if (const XmlNode starts = root.child("StartingPoints")) return parseStarts(starts, where);
    return true;
}

bool RaceSceneData::parseRoute(const XmlNode& node, std::string_view where) {
    // Filled locally and added to routes only at the end, so a road with a bad point leaves
    // nothing behind.
    RaceRoute r;
    const auto slot = whole(node, "slot");
    // Both ends count, so there is one slot more than there are tour levels.
    if (!slot || *slot < 0 || *slot > kTourLevels) {
        Log::error("{}: Route slot '{}' is not a route slot (0-{})", where, node.attribute("slot"),
                   kTourLevels);
        return false;
    }
    // route() returns the first match, so a second road in the same slot could not be reached.
    if (route(*slot)) {
        Log::error("{}: Route slot '{}' comes twice", where, *slot);
        return false;
    }
    r.slot = *slot;
    r.facingBack = node.attribute("facing") == "backward";
    r.closed = node.attribute("closed") == "1";
    // Each child element is read as a point, whatever its name.
    for (const XmlNode& p : node.children()) {
        // Tested before the point is added, so a road with exactly kMaxRoutePoints still passes.
        if (r.points.size() >= static_cast<std::size_t>(kMaxRoutePoints)) {
            Log::error("{}: Route slot '{}' has more than {} points", where, r.slot,
                       kMaxRoutePoints);
            return false;
        }
        const auto x = real(p, "x");
        const auto y = real(p, "y");
        const auto z = real(p, "z");
        if (!x || !y || !z || std::abs(*x) > kMaxCoordinate || std::abs(*y) > kMaxCoordinate ||
            std::abs(*z) > kMaxCoordinate) {
            Log::error(
                "{}: Route slot '{}' point {} ('{}', '{}', '{}') is not three numbers "
                "within {} m",
                where, r.slot, r.points.size(), p.attribute("x"), p.attribute("y"),
                p.attribute("z"), kMaxCoordinate);
            return false;
        }
        // The point goes in before its fork is read: parseFork() names it in its error as
        // points.size() - 1, the same index, counted from 0, that the message above uses.
        r.points.emplace_back(*x, *y, *z);
        if (!parseFork(p, where, r)) return false;
    }
    routes.push_back(std::move(r));
    return true;
}

// The fork of the point just read, <Alt x y z/>, or none; false on a bad one.
bool RaceSceneData::parseFork(const XmlNode& point, std::string_view where, RaceRoute& r) {
    const XmlNode alt = point.child("Alt");
    if (!alt) {
        // A point without a fork still adds an empty entry; skipping it would move later forks
        // onto the wrong points.
        r.alternatives.emplace_back();
        return true;
    }
    const auto x = real(alt, "x");
    const auto y = real(alt, "y");
    const auto z = real(alt, "z");
    if (!x || !y || !z || std::abs(*x) > kMaxCoordinate || std::abs(*y) > kMaxCoordinate ||
        std::abs(*z) > kMaxCoordinate) {
        Log::error("{}: Route slot '{}' point {} has a fork that is not three numbers within {} m",
                   where, r.slot, r.points.size() - 1, kMaxCoordinate);
        return false;
    }
    r.alternatives.emplace_back(glm::vec3(*x, *y, *z));
    return true;
}

bool RaceSceneData::parseZone(const XmlNode& node, std::string_view where) {
    RaceZone z;
    const auto number = whole(node, "number");
    const auto slot = whole(node, "slot");
    const auto from = whole(node, "from");
    const auto to = whole(node, "to");
    const auto kind = zoneKind(node.attribute("kind"));
    if (!number || !slot || !from || !to || !kind) {
        Log::error("{}: Zone '{}' is malformed", where, node.attribute("number"));
        return false;
    }
    if (*number < 1 || *number > kMaxZones) {
        Log::error("{}: Zone number '{}' is not a zone number (1-{})", where, *number, kMaxZones);
        return false;
    }
    // Points into routes, which holds still while zones are read because all roads were added
    // before.
    const RaceRoute* road = route(*slot);
    if (!road) {
        Log::error("{}: Zone '{}' slot '{}' names no route of this scene", where, *number, *slot);
        return false;
    }
    const int points = static_cast<int>(road->points.size());
    // Both ends are waypoint indices and belong to the zone. On a road of 20 points, 5 to 5 and 0
    // to 19 pass, 5 to 20 does not.
    if (*from < 0 || *to < *from || *to >= points) {
        Log::error("{}: Zone '{}' from '{}' to '{}' is not a stretch of route {} ({} points)",
                   where, *number, *from, *to, *slot, points);
        return false;
    }
    z.number = *number;
    z.slot = *slot;
    z.from = *from;
    z.to = *to;
    z.kind = *kind;
    zones.push_back(z);
    return true;
}

bool RaceSceneData::parseStarts(const XmlNode& starts, std::string_view where) {
    const auto list = numbers(starts.text());
    if (!list) {
        Log::error("{}: StartingPoints '{}' are not whole numbers", where, starts.text());
        return false;
    }
    // The level generator checks each pick against the route it rides; here only what no
    // route can hold.
    for (const int start : *list) {
        if (start < 0 || start >= kMaxRoutePoints) {
            Log::error("{}: StartingPoints '{}' names waypoint {}, outside any route (0-{})", where,
                       starts.text(), start, kMaxRoutePoints - 1);
            return false;
        }
    }
    // Stored only once each entry has passed, so a bad list leaves the earlier value alone.
    startingPoints = *list;
    return true;
}

bool RaceSceneData::parseTour(std::string_view text, std::string_view where) {
    XmlDocument doc;
    std::string error;
    if (!doc.parse(text, error)) {
        Log::error("{} is not an XML document: {}", where, error);
        return false;
    }
    const auto read = [&](std::string_view element, std::vector<int>& out) {
        const auto list = numbers(doc.root().childText(element));
        // The count also catches an element that is there but blank, since numbers() accepts that
        // as an empty list.
        if (!list || static_cast<int>(list->size()) != kTourLevels) {
            Log::error("{}: {} needs {} whole numbers", where, element, kTourLevels);
            return false;
        }
        for (const int tokens : *list) {
            if (tokens < 0 || tokens > kMaxTokens) {
                Log::error("{}: {} holds '{}', outside 0-{} tokens", where, element, tokens,
                           kMaxTokens);
                return false;
            }
        }
        // Reached only with a full and valid list; after a failure the target keeps what it had.
        out = *list;
        return true;
    };
    // Kept in a variable so that a bad prize list does not stop the unlock prices from being read
    // and reported as well.
    const bool prizesRead = read("Prizes", prizes);
    return read("UnlockPrices", unlockPrices) && prizesRead;
}

// Null means that the slot is free. The pointer holds only until another road is added to routes.
const RaceRoute* RaceSceneData::route(int slot) const {
    for (const RaceRoute& r : routes) {
        if (r.slot == slot) return &r;
    }
    return nullptr;
}

int RaceSceneData::slotCount() const {
    // One more than the highest slot, not the number of roads: slots 0, 2 and 5 give 6, and no
    // roads give 0. Arrays of this size can be indexed by slot directly.
    int count = 0;
    for (const RaceRoute& r : routes) count = std::max(count, r.slot + 1);
    return count;
}

}  // namespace velorun
