#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace velorun {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse) on the screen; positions in pixels, origin at the
// bottom-left corner.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    // Every phase the touch went through this frame: a tap shorter than a frame
    // ends as Ended but still began, and readers that wait for a press must see it.
    std::uint8_t phasesThisFrame = bit(TouchPhase::Began);

    bool had(TouchPhase p) const { return (phasesThisFrame & bit(p)) != 0; }
    bool began() const { return had(TouchPhase::Began); }
    void enter(TouchPhase p) {
        phase = p;
        phasesThisFrame = static_cast<std::uint8_t>(phasesThisFrame | bit(p));
    }
    static constexpr std::uint8_t bit(TouchPhase p) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(p));
    }
};

}  // namespace velorun
