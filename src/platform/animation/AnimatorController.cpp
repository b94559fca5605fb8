/*
 * Builds the lists an Animator reads by index: states, bools and transitions are only ever
 * appended, so an index once returned stays valid. Names turn into indices when a transition is
 * added, so its states and bools have to exist by then. Both public ways to add a transition end
 * in add, which checks every name before it stores anything.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/AnimationClip.h"

namespace velorun {

namespace {
// Animator divides by a state's length, so both ways of adding a state keep it at least this long.
constexpr float kShortestCycle = 1e-3f;
}

int AnimatorController::addState(std::string name, float lengthSeconds, Pose pose, bool loop) {
    // The finite test is needed beside the comparison, since a NaN length compares false with
    // everything.
    if (!std::isfinite(lengthSeconds) || lengthSeconds < kShortestCycle) {
        Log::error("animation state '{}' has an unusable length {}; using 1 s", name,
                   lengthSeconds);
        lengthSeconds = 1.0f;
    }
    states_.push_back(State{std::move(name), lengthSeconds, loop, std::move(pose)});
    return static_cast<int>(states_.size()) - 1;
}

// Without a clip the state still exists, as a looping one of 1 s with an empty pose function,
// which Animator skips.
int AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return addState(std::move(name), 1.0f, Pose{}, true);
    const float length = std::max(clip->length(), kShortestCycle);
    const bool loop = clip->wrapMode() != WrapMode::Once;
    // The function holds its own reference to the clip, so the clip lives as long as the state.
    // Phase becomes seconds here: 0.25 of a 2 s clip asks for 0.5 s. The finished flag is dropped
    // because Animator stops the time itself.
    Pose pose = [clip, length](GameObject& root, float phase, float weight) {
        bool finished = false;
        clip->sample(root.transform(), clip->wrapTime(phase * length, finished), weight);
    };
    return addState(std::move(name), length, std::move(pose), loop);
}

int AnimatorController::addBool(std::string name, bool defaultValue) {
    // A repeated name keeps its index and only takes the new default, so conditions that already
    // use it stay right.
    if (const int existing = parameterIndex(name); existing >= 0) {
        parameters_[static_cast<std::size_t>(existing)].defaultValue = defaultValue;
        return existing;
    }
    parameters_.push_back(Parameter{std::move(name), defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

bool AnimatorController::addTransition(std::string_view from, std::string_view to, When when,
                                       float blendSeconds) {
    const int fromIndex = stateIndex(from);
    if (fromIndex < 0) {
        Log::error("animation transition from unknown state '{}'", from);
        return false;
    }
    return add(fromIndex, to, when, blendSeconds);
}

bool AnimatorController::addTransitionFromAnyState(std::string_view to, When when,
                                                   float blendSeconds) {
    return add(kAnyState, to, when, blendSeconds);
}

// The transition is built in a local, so a failed lookup leaves the list untouched. An empty list
// of conditions is accepted and gives a transition that holds at once.
bool AnimatorController::add(int from, std::string_view to, When when, float blendSeconds) {
    Transition t;
    t.from = from;
    t.to = stateIndex(to);
    if (t.to < 0) {
        Log::error("animation transition to unknown state '{}'", to);
        return false;
    }
    for (const auto& [name, value] : when) {
        const int parameter = parameterIndex(name);
        if (parameter < 0) {
            Log::error("animation transition to '{}' tests unknown parameter '{}'", to, name);
            return false;
        }
        t.conditions.push_back(Condition{parameter, value});
    }
    // A negative or non-finite blend becomes 0, which Animator treats as a cut.
    t.blendSeconds = std::isfinite(blendSeconds) ? std::max(blendSeconds, 0.0f) : 0.0f;
    transitions_.push_back(std::move(t));
    return true;
}

// When states share a name, the first one added is found.
int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace velorun
