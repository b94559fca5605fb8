/*
 * Turns irregular frame-by-frame notes into evenly spaced samples and answers questions about them
 * by time or by place. A sample's index is its time, index times kInterval, so no times are stored
 * and no sample may be skipped. note fills the list during a race, and write and read carry it to
 * and from bytes. Positions are whole steps from origin_, which the first note or read sets and
 * which must not change while samples exist.
 */
#include "replay/GhostTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"

namespace velorun {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
// Three 16-bit coordinates, a 16-bit heading and a 4-byte float, as write puts them out; it must
// change with the sample layout.
constexpr std::size_t kSampleBytes = 12;

// Brings an angle into one turn from 0. fmod keeps the sign, so -30 stays -30 and needs the added
// turn to become 330.
float wrapDegrees(float d) {
    d = std::fmod(d, kFullTurn);
    if (d < 0.0f) d += kFullTurn;
    return d;
}

// The short way round from a to b.
float turnBetween(float a, float b) {
    float d = wrapDegrees(b - a);
    return d > kHalfTurn ? d - kFullTurn : d;
}

// Clamped before the cast, so a point more than about 3276 m from the origin on an axis sticks at
// the limit instead of wrapping to the other side.
std::int16_t clampUnit(float v) {
    constexpr float lo = std::numeric_limits<std::int16_t>::min();
    constexpr float hi = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::lround(std::clamp(v, lo, hi)));
}
}  // namespace

// The vector keeps its capacity, so a reserved buffer can be used again. The last-note fields need
// no reset, as the next first note sets them.
void GhostTrack::clear() {
    samples_.clear();
    noted_ = false;
    origin_ = glm::vec3(0.0f);
}

GhostTrack::Sample GhostTrack::quantise(const glm::vec3& p, float yaw, float meters) const {
    const glm::vec3 d = (p - origin_) / kStep;
    Sample s;
    s.x = clampUnit(d.x);
    s.y = clampUnit(d.y);
    s.z = clampUnit(d.z);
    // An angle just under 360 can round to 65536, which does not fit 16 bits; the mask turns it
    // into 0, the same direction.
    s.heading = static_cast<std::uint16_t>(
        static_cast<std::uint32_t>(std::lround(wrapDegrees(yaw) * kHeadingUnits)) & 0xFFFFu);
    s.meters = meters;
    return s;
}

glm::vec3 GhostTrack::positionOf(const Sample& s) const {
    return origin_ + glm::vec3(s.x, s.y, s.z) * kStep;
}

float GhostTrack::yawOf(const Sample& s) {
    return static_cast<float>(s.heading) / kHeadingUnits;
}

// reserve must come first, since samples are added only within the existing capacity.
void GhostTrack::note(float raceTime, const glm::vec3& position, float yawDegrees, float meters) {
    if (!noted_) {
        origin_ = position;
        noted_ = true;
        lastTime_ = 0.0f;
        lastPosition_ = position;
        lastYaw_ = yawDegrees;
        lastMeters_ = meters;
    }
    // One note may add no sample or several. Notes at 0.08 and 0.33 s add those for 0.1, 0.2 and
    // 0.3 s.
    while (true) {
        // Taken from the count rather than summed up, so rounding errors do not build up over a
        // race.
        const float t = static_cast<float>(samples_.size()) * kInterval;
        if (t > raceTime) break;
        const float span = raceTime - lastTime_;
        // For a sample at 0.1 s between notes at 0.08 and 0.13 s, k is 0.4. Two notes at the same
        // time would divide by zero, so the newer one is used whole.
        const float k = span > 0.0f ? std::clamp((t - lastTime_) / span, 0.0f, 1.0f) : 1.0f;
        const glm::vec3 p = glm::mix(lastPosition_, position, k);
        const float yaw = lastYaw_ + turnBetween(lastYaw_, yawDegrees) * k;
        float m = lastMeters_ + (meters - lastMeters_) * k;
        // Metres may not fall from one sample to the next, because read refuses a track where they
        // do.
        if (!samples_.empty()) m = std::max(m, samples_.back().meters);
        // Buffers are sized at the race's start; a longer race stops adding to its ghost.
        if (samples_.size() == samples_.capacity()) break;
        samples_.push_back(quantise(p, yaw, m));
    }
    lastTime_ = raceTime;
    lastPosition_ = position;
    lastYaw_ = yawDegrees;
    lastMeters_ = meters;
}

float GhostTrack::duration() const {
    return samples_.empty() ? 0.0f : static_cast<float>(samples_.size() - 1) * kInterval;
}

// At 0.25 s, at is 2.5, so the pose lies halfway between samples 2 and 3. Times outside the track
// give its first or last pose, and an empty track a default one. The yaw is not wrapped again and
// may pass 360.
GhostTrack::Pose GhostTrack::poseAt(float raceTime) const {
    if (samples_.empty()) return {};
    const float at =
        std::clamp(raceTime / kInterval, 0.0f, static_cast<float>(samples_.size() - 1));
    const auto i = static_cast<std::size_t>(at);
    const std::size_t j = std::min(i + 1, samples_.size() - 1);
    const float k = at - static_cast<float>(i);
    const float yaw = yawOf(samples_[i]);
    return {glm::mix(positionOf(samples_[i]), positionOf(samples_[j]), k),
            yaw + turnBetween(yaw, yawOf(samples_[j])) * k};
}

float GhostTrack::metersAt(float raceTime) const {
    if (samples_.empty()) return 0.0f;
    const float at =
        std::clamp(raceTime / kInterval, 0.0f, static_cast<float>(samples_.size() - 1));
    const auto i = static_cast<std::size_t>(at);
    const std::size_t j = std::min(i + 1, samples_.size() - 1);
    const float k = at - static_cast<float>(i);
    return samples_[i].meters + (samples_[j].meters - samples_[i].meters) * k;
}

float GhostTrack::timeNear(const glm::vec3& position, std::size_t& hint) const {
    if (samples_.empty()) return 0.0f;
    // Height is left out, so only the place on the ground counts.
    auto flatDistance = [&](std::size_t i) {
        const glm::vec3 d = positionOf(samples_[i]) - position;
        return d.x * d.x + d.z * d.z;
    };
    const std::size_t last = samples_.size() - 1;
    // The window runs from 3 s before the hint to 15 s after it. If the track passes the same
    // place again outside the window, that pass cannot be picked.
    const std::size_t from = hint > kLookBack ? hint - kLookBack : 0;
    const std::size_t to = std::min(last, hint + kLookAhead);
    // A hint past the end starts at the last sample.
    std::size_t best = std::min(hint, last);
    for (std::size_t i = from; i <= to; ++i) {
        if (flatDistance(i) < flatDistance(best)) best = i;
    }
    hint = best;
    // Between the nearest sample and the neighbour on the player's side of it.
    auto along = [&](std::size_t a, std::size_t b) {
        const glm::vec3 pa = positionOf(samples_[a]);
        const glm::vec2 ab{positionOf(samples_[b]).x - pa.x, positionOf(samples_[b]).z - pa.z};
        const glm::vec2 ap{position.x - pa.x, position.z - pa.z};
        const float length = glm::dot(ab, ab);
        // The share of the way from a to b, held to 0 to 1. Two samples at one place have no
        // direction, so they give 0 instead of a division by zero.
        return length > 0.0f ? std::clamp(glm::dot(ap, ab) / length, 0.0f, 1.0f) : 0.0f;
    };
    float at = static_cast<float>(best);
    // With best 20 and the player 0.4 of the way to 21, the result is 20.4 samples or 2.04 s. If
    // he is short of 20 and 0.7 of the way from 19, it is 19.7 or 1.97 s.
    if (best < last && along(best, best + 1) > 0.0f) {
        at += along(best, best + 1);
    } else if (best > 0) {
        at -= 1.0f - along(best - 1, best);
    }
    return at * kInterval;
}

void GhostTrack::write(ByteWriter& out) const {
    out.f32(origin_.x);
    out.f32(origin_.y);
    out.f32(origin_.z);
    out.u32(static_cast<std::uint32_t>(samples_.size()));
    for (const Sample& s : samples_) {
        out.i16(s.x);
        out.i16(s.y);
        out.i16(s.z);
        out.u16(s.heading);
        out.f32(s.meters);
    }
}

bool GhostTrack::read(ByteReader& in, std::string& error) {
    clear();
    // Braces evaluate from left to right, so x, y and z are read in the order written.
    origin_ = {in.f32(), in.f32(), in.f32()};
    const std::uint32_t count = in.u32();
    // Dividing what is left avoids an overflowing product, and the check comes before resize so a
    // false count cannot claim a huge buffer.
    if (in.failed() || count > in.left() / kSampleBytes) {
        error = "its ghost track is cut";
        return false;
    }
    samples_.resize(count);
    // Starting at 0 also rejects negative metres in the first sample; equal values pass, as a
    // rider may stand still.
    float before = 0.0f;
    for (Sample& s : samples_) {
        s.x = in.i16();
        s.y = in.i16();
        s.z = in.i16();
        s.heading = in.u16();
        s.meters = in.f32();
        // The gap is found by searching the metres, so they may never go back.
        if (!std::isfinite(s.meters) || s.meters < before) {
            error = "its ghost track goes backwards";
            return false;
        }
        before = s.meters;
    }
    // Sample coordinates are integers, so the origin is the only part of a position that can be
    // infinite or NaN.
    if (!std::isfinite(origin_.x) || !std::isfinite(origin_.y) || !std::isfinite(origin_.z)) {
        error = "its ghost track starts nowhere";
        return false;
    }
    noted_ = !samples_.empty();
    return !in.failed();
}

}  // namespace velorun
