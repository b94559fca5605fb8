#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "scenery/ElementosAleatorios.h"
#include "scenery/FootprintGrid.h"
#include "scenery/RoadProximity.h"
#include "scenery/RoadsidePath.h"

namespace velorun {

class GroundHeights;
class Random;

// Where the roadside scenery of one road may stand: the road is cut into stretches of open
// country (trees, the odd farmhouse, billboard and spectator), villages (houses facing the
// road on both sides with parked cars and people), camp sites (bungalows and tents on one
// side) and, around the crowd points (the finish), rows of spectators. Every spot keeps clear
// of the road (also where a bend folds back on it), of the spots already taken and of the
// stretches the caller keeps clear, and stands on the ground mesh when there is one (the
// lowest point under a building's footprint, which may not be too steep).
class RoadsideLayout {
  public:
    using Category = ElementosAleatorios::Category;

    struct Placement {
        Category category;
        glm::vec3 position;
        float yaw;  // degrees about +Y; buildings, people and tents face the road
    };
    // Waypoints from..to (inclusive) on one side: -1 left, +1 right, 0 both.
    struct Stretch {
        int from = 0;
        int to = 0;
        int side = 0;
    };
    // Something already standing there (the road's own trees, a zone's props).
    struct Taken {
        glm::vec3 position{0.0f};
        float radius = 0.0f;
    };
    struct Settings {
        bool closed = false;
        std::vector<int> crowdPoints;  // waypoints a crowd gathers round
        std::vector<Stretch> keepClear;
        std::vector<Taken> taken;
        const GroundHeights* ground = nullptr;
    };
    using Frame = RoadsidePath::Frame;
    enum class Zone { Countryside, Village, Camp, Farm };
    struct Section {
        Zone zone;
        float from;
        float to;
        int side;  // camps keep to one side
    };

    // How far from the road's centre line each category keeps (metres), and its radius.
    static float clearanceOf(Category category);
    static float radiusOf(Category category);

    RoadsideLayout(std::vector<glm::vec3> points, Settings settings);

    float length() const { return path_.length(); }
    Frame frameAt(float distance) const;
    // Shortest distance in the ground plane from a point to the road's centre line.
    float distanceToRoad(const glm::vec3& point) const;

    std::vector<Placement> plan(Random& random);
    const std::vector<Section>& sections() const { return sections_; }
    // Beside the crowds: flag poles behind the spectators and banners held over their heads
    // (yaw turned so a sign facing -Z reads from the road).
    struct Pole {
        glm::vec3 position;
        float yaw;
    };
    const std::vector<Pole>& flagPoles() const { return flagPoles_; }
    const std::vector<Pole>& banners() const { return banners_; }

  private:
    struct Spot {
        float distance;
        int side;
        float lateral;
    };

    void planSections(Random& random);
    void fillCountryside(Random& random);
    void fillVillage(Random& random, const Section& section);
    void fillCamp(Random& random, const Section& section);
    void fillFarm(Random& random, const Section& section);
    void fillCrowd(Random& random, int waypoint);
    void plantTree(Random& random, const Spot& spot);

    // True when the spot was free and is now taken.
    bool tryPlace(Category category, const Spot& spot, float yaw);
    void addPole(const Spot& spot);
    void addBanner(const Spot& spot);
    bool facingRoad(Category category, const Spot& spot, float turn = 0.0f);
    float yawFacingRoad(const Spot& spot, float turn) const;
    bool kept(int index, int side) const;
    bool overlaps(Category category, const glm::vec3& at) const;
    bool inCrowd(float distance) const;
    bool inSection(float distance) const;

    RoadsidePath path_;
    Settings settings_;
    RoadProximity road_;
    std::vector<Section> sections_;
    std::vector<Placement> placements_;
    FootprintGrid footprints_;  // of the placements and the taken spots
    std::vector<Pole> flagPoles_;
    std::vector<Pole> banners_;
};

}  // namespace velorun
