/*
 * Each frame lateUpdate lets takeTransition change the state at most once, then advances the
 * current state's time and runs its pose function on the object. Both play and takeTransition
 * change state through enter, which decides between a cut and a blend. While blendFrom_ is not -1
 * the state being left goes on advancing and is posed first, so that the new one can be laid over
 * it. Times are counted in cycles of a state, not in seconds.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace velorun {

namespace {
const std::string kNoState;
// Frame times summed in float fall a hair short of the blend's length.
constexpr float kBlendDone = 0.9999f;
}  // namespace

// The controller needs its bools added before this call: values_ runs parallel to its parameter
// list and gets its size only here. With no controller, or one without states, current_ stays -1
// and lateUpdate does nothing.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    current_ = -1;
    blendFrom_ = -1;
    normalizedTime_ = 0.0f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue ? 1 : 0);
    if (controller_->stateCount() > 0) current_ = 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (!controller_) return;
    const int i = controller_->parameterIndex(name);
    if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::getBool(std::string_view name) const {
    if (!controller_) return false;
    const int i = controller_->parameterIndex(name);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

bool Animator::play(std::string_view stateName, float normalizedTime) {
    const int state = controller_ ? controller_->stateIndex(stateName) : -1;
    if (state < 0) {
        Log::error("animator on '{}' has no state '{}'", gameObject().name(), stateName);
        return false;
    }
    // A blend of zero seconds makes this a cut, and it also restarts the state when it is already
    // current.
    enter(state, std::max(normalizedTime, 0.0f), 0.0f);
    return true;
}

const std::string& Animator::currentStateName() const {
    return current_ >= 0 ? controller_->state(current_).name : kNoState;
}

bool Animator::isInState(std::string_view name) const {
    return current_ >= 0 && controller_->state(current_).name == name;
}

void Animator::enter(int state, float normalizedTime, float blendSeconds) {
    // A blend begun during another one starts from current_, so the state that was still fading
    // out drops away at once. The old time has to be saved before normalizedTime_ is overwritten
    // below.
    if (blendSeconds > 0.0f && current_ >= 0) {
        blendFrom_ = current_;
        blendFromTime_ = normalizedTime_;
        blendElapsed_ = 0.0f;
        blendSeconds_ = blendSeconds;
    } else {
        blendFrom_ = -1;
    }
    current_ = state;
    // Adding zero cycles only applies the state's range: a start at 1.4 stays 1.4 in a looping
    // state and becomes 1 in one that does not loop.
    normalizedTime_ = advance(state, normalizedTime, 0.0f);
}

// Transitions are tried in the order they were added, so an earlier one wins. One without
// conditions holds at once, and taking a transition leaves the bools as they are.
void Animator::takeTransition() {
    for (const auto& t : controller_->transitions()) {
        // Without this, a transition from any state would enter its target again every frame while
        // its bools hold.
        if (t.to == current_) continue;
        if (t.from != AnimatorController::kAnyState && t.from != current_) continue;
        const bool holds = std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) {
            return (values_[static_cast<std::size_t>(c.parameter)] != 0) == c.value;
        });
        if (!holds) continue;
        enter(t.to, 0.0f, t.blendSeconds);
        return;
    }
}

float Animator::advance(int state, float normalizedTime, float cycles) const {
    const float next = normalizedTime + cycles;
    return controller_->state(state).loop ? std::max(next, 0.0f) : std::clamp(next, 0.0f, 1.0f);
}

// A looping state at 2.25 cycles gives 0.25; a state that does not loop keeps its value, so it can
// rest at exactly 1.
float Animator::phaseOf(const AnimatorController::State& state, float normalizedTime) {
    return state.loop ? normalizedTime - std::floor(normalizedTime) : normalizedTime;
}

void Animator::pose(int state, float normalizedTime, float weight) {
    const AnimatorController::State& s = controller_->state(state);
    if (s.pose) s.pose(gameObject(), phaseOf(s, normalizedTime), weight);
}

void Animator::lateUpdate() {
    if (current_ < 0) return;
    takeTransition();
    const float dt = updateMode_ == AnimationUpdateMode::UnscaledTime ? time().unscaledDeltaTime()
                                                                      : time().deltaTime();
    const float step = dt * speed_;
    // Dividing by the length turns seconds into cycles: a step of 0.5 s in a 2 s state adds 0.25.
    normalizedTime_ =
        advance(current_, normalizedTime_, step / controller_->state(current_).lengthSeconds);
    if (blendFrom_ >= 0) {
        blendFromTime_ = advance(blendFrom_, blendFromTime_,
                                 step / controller_->state(blendFrom_).lengthSeconds);
        // The blend runs on dt, not step, so speed_ does not change how long it takes.
        blendElapsed_ += dt;
        const float progress = blendElapsed_ / blendSeconds_;
        const float weight = progress >= kBlendDone ? 1.0f : progress;
        // The old state goes on at full weight as the base; the new one then moves the parts from
        // there by its own weight.
        pose(blendFrom_, blendFromTime_, 1.0f);
        pose(current_, normalizedTime_, weight);
        if (weight >= 1.0f) blendFrom_ = -1;
        return;
    }
    pose(current_, normalizedTime_, 1.0f);
}

}  // namespace velorun
