/*
 * Advances one clip at a time and writes its pose to the object's transform in lateUpdate.
 * Starting a clip, by name or by default, sets playing_ and rewinds elapsed_; each later frame
 * adds scaled time, lets the clip map it to its own range and samples there. A clip that reports
 * its end is released after that last sample.
 */
#include "platform/animation/Animation.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace velorun {

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (!defaultClip_) defaultClip_ = clip;
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::clip(std::string_view name) const {
    // With duplicate names, the clip added first wins.
    for (const auto& c : clips_) {
        if (c->name() == name) return c.get();
    }
    return nullptr;
}

bool Animation::setDefaultClip(std::string_view name) {
    for (const auto& c : clips_) {
        if (c->name() != name) continue;
        defaultClip_ = c;
        return true;
    }
    return false;
}

bool Animation::play() {
    if (!defaultClip_) return false;
    playing_ = defaultClip_;
    elapsed_ = 0.0f;
    return true;
}

bool Animation::play(std::string_view name) {
    for (const auto& c : clips_) {
        if (c->name() != name) continue;
        playing_ = c;
        elapsed_ = 0.0f;
        return true;
    }
    Log::error("animation on '{}' has no clip '{}'", gameObject().name(), name);
    return false;
}

void Animation::stop() {
    playing_.reset();
    elapsed_ = 0.0f;
}

bool Animation::isPlaying(std::string_view name) const {
    return playing_ && playing_->name() == name;
}

void Animation::onEnable() {
    // Restarts the default clip from zero, even if another clip was still set as playing.
    if (playAutomatically_) play();
}

// Also at start: clips are often added after the component was enabled.
void Animation::start() {
    if (playAutomatically_ && !playing_) play();
}

void Animation::lateUpdate() {
    if (!playing_) return;
    const float dt = updateMode_ == AnimationUpdateMode::UnscaledTime ? time().unscaledDeltaTime()
                                                                      : time().deltaTime();
    // Kept unwrapped, so it can exceed the clip length when looping. A negative speed can take it
    // below zero, which wrapTime treats as zero.
    elapsed_ += dt * speed_;
    bool finished = false;
    const float clipTime = playing_->wrapTime(elapsed_, finished);
    playing_->sample(transform(), clipTime);
    // Cleared only after sampling, so the final pose is applied; elapsed_ keeps its last value.
    if (finished) playing_.reset();
}

}  // namespace velorun
