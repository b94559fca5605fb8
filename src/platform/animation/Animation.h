#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationUpdateMode.h"

namespace velorun {

// Plays keyframe clips on its object and named children. With playAutomatically (the default)
// the default clip starts when the component starts and whenever it is enabled again. Clips are
// shared between copies.
class Animation : public ComponentOf<Animation> {
  public:
    // The first clip added becomes the default one.
    void addClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* clip(std::string_view name) const;
    std::size_t clipCount() const { return clips_.size(); }
    // False, and the default unchanged, for a name that is not here.
    bool setDefaultClip(std::string_view name);
    const AnimationClip* defaultClip() const { return defaultClip_.get(); }

    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool play) { playAutomatically_ = play; }
    AnimationUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimationUpdateMode mode) { updateMode_ = mode; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // From the start; false, with nothing changed, for an unknown name.
    bool play();
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(std::string_view name) const;
    // Seconds played of the current clip.
    float playbackTime() const { return elapsed_; }

    void onEnable() override;
    void start() override;
    void lateUpdate() override;

  private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> defaultClip_;
    std::shared_ptr<const AnimationClip> playing_;
    AnimationUpdateMode updateMode_ = AnimationUpdateMode::Normal;
    float speed_ = 1.0f;
    float elapsed_ = 0.0f;
    bool playAutomatically_ = true;
};

}  // namespace velorun
