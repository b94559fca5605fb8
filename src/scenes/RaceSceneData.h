#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scenes/RaceRoute.h"
#include "scenes/RaceZone.h"

namespace velorun {

class Resources;
class XmlNode;

// The data of one race scene: its roads by route slot, the four Endless/Survival start
// waypoints, its zones, and the tour's prizes and unlock prices. Read from the text
// resources "Routes/Scene<n>" and "Tour".
class RaceSceneData {
  public:
    static constexpr std::string_view kTourResource = "Tour";
    static constexpr int kTourLevels = 22;
    // Sane bounds for what the data may hold; the shipped scenes stay far inside them.
    static constexpr int kMaxRoutePoints = 4096;
    static constexpr int kMaxZones = 32;
    static constexpr float kMaxCoordinate = 100000.0f;
    static constexpr int kMaxTokens = 1000000;

    static std::string resourceName(int sceneIndex);

    // False (after error lines naming what was wrong) when the scene's data is missing or
    // malformed; what could be read stays.
    bool load(const Resources& resources, int sceneIndex);
    // Parses the scene's text; exposed for tests.
    // `where` names the text's file in the error line.
    bool parseScene(std::string_view text, std::string_view where = "race scene data");
    bool parseTour(std::string_view text, std::string_view where = "tour data");

    const RaceRoute* route(int slot) const;
    int slotCount() const;  // highest slot + 1

    int index = 0;
    std::string name;
    std::vector<int> startingPoints;
    std::vector<RaceRoute> routes;
    std::vector<RaceZone> zones;
    std::vector<int> prizes;
    std::vector<int> unlockPrices;

  private:
    // Each reads one element, checked against the bounds above and the routes read so far;
    // false after one error line naming the file, the element and the value.
    bool parseRoute(const XmlNode& node, std::string_view where);
    static bool parseFork(const XmlNode& point, std::string_view where, RaceRoute& r);
    bool parseZone(const XmlNode& node, std::string_view where);
    bool parseStarts(const XmlNode& starts, std::string_view where);
};

}  // namespace velorun
