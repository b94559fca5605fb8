#pragma once

#include <SDL.h>

#include <array>
#include <glm/glm.hpp>

#include "platform/Input.h"
#include "platform/window/TiltEmulator.h"

namespace velorun {

// Turns SDL input events into the game's Input: the left mouse button is touch
// finger 0, real touches are fingers 1 and up, positions are drawable pixels
// with the origin at the bottom-left; keys map through SdlKeyMap; a gamepad's
// left stick feeds the tilt emulation. Window-level events (close, resize, full
// screen) are the Window's business.
class SdlEventTranslator {
  public:
    static constexpr float kStickRange = 32767.0f;

    // Window size in SDL's coordinates and the drawable size in pixels (they
    // differ on high-density screens).
    void setSizes(glm::ivec2 window, glm::ivec2 drawable);
    // True when the event was an input event it handled.
    bool translate(const SDL_Event& event, Input& input);

    TiltEmulator& tilt() { return tilt_; }

  private:
    glm::vec2 mouseToPixels(int x, int y) const;
    glm::vec2 fingerToPixels(float x, float y) const;
    int fingerSlot(SDL_FingerID id, bool allocate);
    void releaseFinger(SDL_FingerID id);
    bool translateMouse(const SDL_Event& event, Input& input);
    bool translateFinger(const SDL_Event& event, Input& input);

    struct FingerSlot {
        SDL_FingerID id = 0;
        bool used = false;
    };
    std::array<FingerSlot, Input::kMaxTouches> fingers_{};
    glm::vec2 window_{1280.0f, 720.0f};
    glm::vec2 drawable_{1280.0f, 720.0f};
    bool mouseDown_ = false;
    TiltEmulator tilt_;
};

}  // namespace velorun
