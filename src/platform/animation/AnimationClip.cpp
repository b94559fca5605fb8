/*
 * Holds transform tracks under one common length, maps elapsed time into that length by wrap mode,
 * and applies the tracks to a transform hierarchy.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

namespace velorun {

void AnimationClip::addTrack(TransformTrack track) {
    track.sortKeys();
    length_ = std::max(length_, track.duration());
    tracks_.push_back(std::move(track));
}

float AnimationClip::wrapTime(float elapsed, bool& finished) const {
    finished = false;
    // Also keeps a zero length away from fmod, which would return NaN.
    if (length_ <= 0.0f) {
        finished = wrap_ == WrapMode::Once;
        return 0.0f;
    }
    const float t = std::max(elapsed, 0.0f);
    switch (wrap_) {
        case WrapMode::Once:
            finished = t >= length_;
            return std::min(t, length_);
        case WrapMode::Loop:
            return std::fmod(t, length_);
        case WrapMode::PingPong: {
            // With length 2, an elapsed time of 3 gives phase 3 and plays backwards at 4 - 3 = 1.
            const float phase = std::fmod(t, 2.0f * length_);
            return phase <= length_ ? phase : 2.0f * length_ - phase;
        }
    }
    return 0.0f;
}

void AnimationClip::sample(Transform& root, float time, float weight) const {
    for (const TransformTrack& track : tracks_) {
        // A track whose path finds no transform is skipped; the others still apply.
        if (Transform* target = TransformTrack::resolve(root, track.path)) {
            track.apply(*target, time, weight);
        }
    }
}

}  // namespace velorun
