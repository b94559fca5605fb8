#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace velorun {

class ByteReader;
class ByteWriter;

// Where a rider was through a race, ten times a second of race time: position, heading and
// metres ridden. A ghost rides along it; the gap to it is the race time at which it passed
// where the player is now. Positions are kept to the decimetre from the first one.
class GhostTrack {
  public:
    static constexpr float kInterval = 0.1f;  // seconds of race time between samples
    static constexpr float kStep = 0.1f;      // metres per position unit
    static constexpr float kHeadingUnits = 65536.0f / 360.0f;

    struct Pose {
        glm::vec3 position{0.0f};
        float yawDegrees = 0.0f;
    };

    void reserve(std::size_t samples) { samples_.reserve(samples); }
    void clear();
    // Notes the rider at race time `raceTime` (seconds since the start, increasing); samples
    // between the last note and this one are interpolated.
    void note(float raceTime, const glm::vec3& position, float yawDegrees, float meters);

    bool empty() const { return samples_.empty(); }
    std::size_t size() const { return samples_.size(); }
    // Seconds of race time the track covers.
    float duration() const;
    Pose poseAt(float raceTime) const;
    float metersAt(float raceTime) const;
    // The race time at which the track passed nearest to `position`, looked for a little
    // before and well after sample `hint`, which is moved to the sample found.
    float timeNear(const glm::vec3& position, std::size_t& hint) const;
    static constexpr std::size_t kLookBack = 30;
    static constexpr std::size_t kLookAhead = 150;

    void write(ByteWriter& out) const;
    bool read(ByteReader& in, std::string& error);

  private:
    struct Sample {
        std::int16_t x = 0, y = 0, z = 0;
        std::uint16_t heading = 0;
        float meters = 0.0f;
    };
    Sample quantise(const glm::vec3& position, float yawDegrees, float meters) const;
    glm::vec3 positionOf(const Sample& s) const;
    static float yawOf(const Sample& s);

    glm::vec3 origin_{0.0f};
    std::vector<Sample> samples_;
    // The last note, for interpolating the next samples.
    float lastTime_ = 0.0f;
    glm::vec3 lastPosition_{0.0f};
    float lastYaw_ = 0.0f;
    float lastMeters_ = 0.0f;
    bool noted_ = false;
};

}  // namespace velorun
