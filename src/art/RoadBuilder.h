#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace velorun {

class Transform;

// The road ribbon along a route and a strip of terrain either side of it. The ribbon passes
// through every waypoint (a smooth curve between them) and is tilted by each waypoint's right
// axis, so banked waypoints give banked road; slopes come from the waypoints' heights. The
// terrain starts exactly at the road's outer edge and follows its height, with a shallow
// ditch and gentle noise that grows with the distance from the road; on the inside of tight
// bends it is narrowed so it never folds over itself.
//
// The meshes are cut into chunks along the route (for culling) and serve both for drawing and
// as triangle-mesh colliders. Road chunks: sub-mesh 0 asphalt, 1 painted lines, 2 shoulders.
class RoadBuilder {
  public:
    struct Point {
        glm::vec3 position{0.0f};
        glm::vec3 right{1.0f, 0.0f, 0.0f};
    };

    struct Style {
        float halfWidth = 4.0f;  // centre to the asphalt edge
        float shoulderWidth = 0.6f;
        float shoulderDrop = 0.08f;
        float edgeLineInset = 0.25f;
        float edgeLineWidth = 0.15f;
        bool centreLine = true;
        float centreLineWidth = 0.12f;
        float dashLength = 3.0f;
        float gapLength = 4.0f;
        float terrainWidth = 60.0f;  // beyond the shoulder, each side
        int terrainColumns = 12;
        float terrainRoughness = 2.5f;  // noise amplitude reached at the outer edge
        float terrainRise = 2.0f;       // the land climbs this much towards the outer edge
        float ditchDepth = 0.3f;
        float ditchDistance = 1.5f;  // from the shoulder to the bottom of the ditch
        float noiseScale = 0.03f;    // noise cycles per metre
        float sampleSpacing = 2.0f;  // longest step between cross-sections
        float chunkLength = 160.0f;
        float textureLength = 8.0f;  // metres of road per texture repeat
        bool closed = false;         // the last waypoint joins the first
        float endExtension = 12.0f;  // an open road runs on this far past its end waypoints
    };

    // A cross-section of the ribbon.
    struct Frame {
        glm::vec3 position;
        glm::vec3 right;  // across the road, tilted by the bank
        glm::vec3 up;
        glm::vec3 forward;
        float distance;     // along the route from waypoint 0 (negative on the run-out)
        float param;        // waypoint index plus the fraction to the next one
        float terrainLeft;  // usable terrain width on each side
        float terrainRight;
    };

    struct Meshes {
        std::vector<std::shared_ptr<Mesh>> road;
        std::vector<std::shared_ptr<Mesh>> terrain;
    };

    static constexpr std::size_t asphaltSubmesh = 0;
    static constexpr std::size_t lineSubmesh = 1;
    static constexpr std::size_t shoulderSubmesh = 2;
    // Waypoints closer than this are one waypoint.
    static constexpr float minWaypointStep = 0.05f;

    explicit RoadBuilder(std::vector<Point> waypoints);
    RoadBuilder(std::vector<Point> waypoints, Style style);
    // Positions and right axes of a route's waypoint transforms (null entries are skipped).
    static std::vector<Point> fromWaypoints(const std::vector<Transform*>& waypoints);

    const Style& style() const { return style_; }
    const std::vector<Frame>& frames() const { return frames_; }
    bool valid() const { return frames_.size() >= 2; }
    // Length of the whole ribbon, run-outs included.
    float length() const {
        return frames_.empty() ? 0.0f : frames_.back().distance - frames_.front().distance;
    }

    // Up to `threads` threads share the work; the meshes are the same on any number.
    Meshes build(std::size_t threads = 1) const;

    // The ground at a place given as a route parameter (waypoint index + fraction) and a
    // signed distance to the right of the centre line: on the road, the shoulder or the
    // terrain, as the meshes have it. Parameters outside the route clamp to its ends.
    glm::vec3 surfacePoint(float param, float lateral) const;
    // Full road width including the shoulders.
    float roadHalfWidth() const { return style_.halfWidth + style_.shoulderWidth; }

  private:
    friend class RoadMeshBuilder;  // meshes the cross-sections
    struct Sample;

    void sample(const std::vector<Point>& points);
    std::vector<Sample> curveSamples(const std::vector<Point>& points, bool closed) const;
    void addRunOuts(std::vector<Sample>& samples, const std::vector<Point>& points) const;
    void makeFrames(const std::vector<Sample>& samples, bool closed);
    void limitTerrainInBends();
    Frame frameAt(float param) const;
    glm::vec3 crossSection(const Frame& f, float lateral) const;
    float terrainHeight(float distanceOut, const glm::vec3& at) const;
    glm::vec3 terrainPoint(const Frame& f, float side, float distanceOut) const;
    // terrainPoint before the land's height is added (the same x and z): the road's edge on
    // that side plus `out` times the distance.
    struct Outward {
        glm::vec3 edge;
        glm::vec3 out;
    };
    Outward outward(const Frame& f, float side) const;
    glm::vec3 terrainFoot(const Frame& f, float side, float distanceOut) const;

    Style style_;
    std::vector<Frame> frames_;
};

}  // namespace velorun
