#pragma once

#include <string>
#include <vector>

#include "platform/animation/TransformTrack.h"

namespace velorun {

class Transform;

// What a clip does past its end.
enum class WrapMode { Once, Loop, PingPong };

// Named keyframe tracks on an object and its named children.
class AnimationClip {
  public:
    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Loop)
        : name_(std::move(name)), wrap_(wrap) {}

    const std::string& name() const { return name_; }
    WrapMode wrapMode() const { return wrap_; }
    void setWrapMode(WrapMode wrap) { wrap_ = wrap; }

    void addTrack(TransformTrack track);
    const std::vector<TransformTrack>& tracks() const { return tracks_; }
    // The last key of any track.
    float length() const { return length_; }

    // Clip time for `elapsed` seconds of playing; `finished` tells when a Once clip is over
    // (it then rests on its last pose).
    float wrapTime(float elapsed, bool& finished) const;
    // Poses the tracks under `root` at clip time `time`, blended in by `weight`. Tracks whose
    // path names no object are skipped.
    void sample(Transform& root, float time, float weight = 1.0f) const;

  private:
    std::string name_;
    WrapMode wrap_;
    std::vector<TransformTrack> tracks_;
    float length_ = 0.0f;
};

}  // namespace velorun
