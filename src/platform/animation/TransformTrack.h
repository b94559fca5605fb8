#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace velorun {

class Transform;

template <class T>
struct Keyframe {
    float time;
    T value;
};

// Keyframes of one object's local position, rotation and scale, linearly interpolated
// (rotations spherically). A channel without keys is left alone.
class TransformTrack {
  public:
    // Child names from the animated object separated by '/'; empty for the object itself.
    std::string path;
    std::vector<Keyframe<glm::vec3>> position;
    std::vector<Keyframe<glm::quat>> rotation;
    std::vector<Keyframe<glm::vec3>> scale;

    // Time of the last key of any channel.
    float duration() const;
    // Keys in time order; AnimationClip does this when a track is added.
    void sortKeys();
    // Moves `target` toward the pose at `time` by `weight` (1: exactly the pose).
    void apply(Transform& target, float time, float weight) const;

    // The object at `path` under `root`, or nullptr.
    static Transform* resolve(Transform& root, std::string_view path);
};

}  // namespace velorun
