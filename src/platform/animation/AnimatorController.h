#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorun {

class AnimationClip;
class GameObject;

// The data of a state machine that an Animator runs: named states, each a pose of the
// animated object's tree over one cycle; bool parameters with defaults; transitions between
// states when parameters hold given values. Shared, unchanged, by every Animator using it.
class AnimatorController {
  public:
    // Poses `root` (usually its named children) at `phase` in [0, 1] of the state's cycle,
    // moving each part toward the pose by `weight` (1: exactly the pose). During a blend the
    // old state is posed first, then the new one with the blend's weight.
    using Pose = std::function<void(GameObject& root, float phase, float weight)>;

    static constexpr int kAnyState = -1;
    static constexpr float kDefaultBlendSeconds = 0.15f;

    struct State {
        std::string name;
        float lengthSeconds = 1.0f;  // one cycle at speed 1
        bool loop = true;
        Pose pose;
    };
    struct Condition {
        int parameter = 0;
        bool value = true;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        float blendSeconds = kDefaultBlendSeconds;
    };
    struct Parameter {
        std::string name;
        bool defaultValue = false;
    };
    using When = std::initializer_list<std::pair<std::string_view, bool>>;

    // The first state added is the one an Animator starts in. Returns the state's index.
    int addState(std::string name, float lengthSeconds, Pose pose, bool loop = true);
    // A state that plays a keyframe clip (its length and wrap mode give the cycle).
    int addState(std::string name, std::shared_ptr<const AnimationClip> clip);
    int addBool(std::string name, bool defaultValue = false);

    // False, with an error line and nothing added, when a state or parameter is unknown.
    bool addTransition(std::string_view from, std::string_view to, When when,
                       float blendSeconds = kDefaultBlendSeconds);
    // Taken from whatever state is current (except the target itself).
    bool addTransitionFromAnyState(std::string_view to, When when,
                                   float blendSeconds = kDefaultBlendSeconds);

    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
    int stateCount() const { return static_cast<int>(states_.size()); }
    const State& state(int index) const { return states_.at(static_cast<std::size_t>(index)); }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Transition>& transitions() const { return transitions_; }

  private:
    bool add(int from, std::string_view to, When when, float blendSeconds);

    std::vector<State> states_;
    std::vector<Parameter> parameters_;
    std::vector<Transition> transitions_;
};

}  // namespace velorun
