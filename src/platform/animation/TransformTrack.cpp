/*
 * Finds the value of each channel at a given time and blends it into a Transform's local values.
 * The search in sample and the last key read by lastTime both rely on keys in ascending time, so
 * sortKeys has to come before duration and apply.
 */
#include "platform/animation/TransformTrack.h"

#include <algorithm>

#include "platform/Transform.h"

namespace velorun {

namespace {

template <class T>
float lastTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

glm::vec3 blend(const glm::vec3& a, const glm::vec3& b, float t) {
    return glm::mix(a, b, t);
}

glm::quat blend(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

// The value at `time`, holding the first and last keys outside their range.
template <class T>
T sample(const std::vector<Keyframe<T>>& keys, float time) {
    // Finds the first key strictly later than the time. With keys at 0, 1 and 2, time 1 gives the
    // key at 2, so the pair is 1 and 2 with a share of 0. The list must not be empty, which apply
    // checks.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe<T>& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Keyframe<T>& a = *(after - 1);
    const Keyframe<T>& b = *after;
    const float span = b.time - a.time;
    return blend(a.value, b.value, span > 0.0f ? (time - a.time) / span : 1.0f);
}

// A stable sort keeps keys of equal time in the order they were given, so the last of them is the
// one sample holds from that time on.
template <class T>
void sortByTime(std::vector<Keyframe<T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

}  // namespace

float TransformTrack::duration() const {
    return std::max({lastTime(position), lastTime(rotation), lastTime(scale)});
}

void TransformTrack::sortKeys() {
    sortByTime(position);
    sortByTime(rotation);
    sortByTime(scale);
}

// The blend starts from what the target holds now, so a weight of 0.25 goes a quarter of the way
// from the pose applied before, and the order of calls matters.
void TransformTrack::apply(Transform& target, float time, float weight) const {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (!position.empty()) {
        target.setLocalPosition(blend(target.localPosition(), sample(position, time), w));
    }
    if (!rotation.empty()) {
        target.setLocalRotation(blend(target.localRotation(), sample(rotation, time), w));
    }
    if (!scale.empty()) {
        target.setLocalScale(blend(target.localScale(), sample(scale, time), w));
    }
}

Transform* TransformTrack::resolve(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        // For "a/b" this looks up "a", then "b" below it. A null result ends the walk and is
        // returned.
        at = at->find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

}  // namespace velorun
