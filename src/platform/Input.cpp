/*
 * Turns key, touch and acceleration events into state the game can poll: a held flag for each key,
 * one-frame down and up edges, and a list of touches with phases. Feeding calls pile up between
 * two endFrame calls, which clears the edges and movement. A key pressed and released inside one
 * frame therefore reports both edges although it is no longer held.
 */
#include "platform/Input.h"

#include <algorithm>

namespace velorun {

Input::Input() {
    touches_.reserve(kMaxTouches);
}

bool Input::anyKeyDown() const {
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

void Input::pressKey(Key key) {
    std::size_t i = index(key);
    if (i >= kKeyCount) return;
    // Repeated presses of a held key raise no second down edge.
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
}

void Input::releaseKey(Key key) {
    std::size_t i = index(key);
    if (i >= kKeyCount) return;
    if (held_[i]) up_[i] = true;
    held_[i] = false;
}

Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

void Input::touchDown(int fingerId, glm::vec2 position) {
    // An id still listed reuses its entry, so no finger appears twice.
    if (Touch* t = findTouch(fingerId)) {
        t->position = position;
        t->enter(TouchPhase::Began);
        return;
    }
    if (touches_.size() >= kMaxTouches) return;
    touches_.push_back({fingerId, position, {0.0f, 0.0f}, TouchPhase::Began});
}

void Input::touchMove(int fingerId, glm::vec2 position) {
    Touch* t = findTouch(fingerId);
    if (!t) return;
    // Moves within a frame add up: x going 10, 13, 18 gives 3 + 5 = 8.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that began this frame keeps Began even if it also moved.
    if (t->phase != TouchPhase::Began) t->enter(TouchPhase::Moved);
}

void Input::touchUp(int fingerId, glm::vec2 position) {
    Touch* t = findTouch(fingerId);
    if (!t) return;
    t->position = position;
    t->enter(TouchPhase::Ended);
}

void Input::setAcceleration(const glm::vec3& g, bool fromSensor) {
    acceleration_ = g;
    hasAccelerometer_ = hasAccelerometer_ || fromSensor;
}

void Input::releaseAll() {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (held_[i]) up_[i] = true;
        held_[i] = false;
    }
    for (Touch& t : touches_) t.enter(TouchPhase::Canceled);
}

void Input::endFrame() {
    down_.fill(false);
    up_.fill(false);
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.phasesThisFrame = Touch::bit(TouchPhase::Stationary);
        t.deltaPosition = {0.0f, 0.0f};
    }
}

}  // namespace velorun
