/*
 * Routes each SDL event through the mouse handler, then the finger handler, then the switch for
 * keys, stick and focus, and reports whether one of them took it. Positions depend on the sizes
 * last given to setSizes(), so those must be current before events are translated. A touch holds
 * one slot of fingers_ from down to up, which keeps its finger number stable however other touches
 * come and go.
 */
#include "platform/window/SdlEventTranslator.h"

#include <algorithm>

#include "platform/window/SdlKeyMap.h"

namespace velorun {

void SdlEventTranslator::setSizes(glm::ivec2 window, glm::ivec2 drawable) {
    // The floor of one pixel keeps mouseToPixels() from dividing by zero when a size is reported
    // as 0.
    window_ = glm::max(glm::vec2(window), glm::vec2(1.0f));
    drawable_ = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
}

glm::vec2 SdlEventTranslator::mouseToPixels(int x, int y) const {
    // With a 1280x720 window and a 2560x1440 drawable the scale is 2, so the mouse at (100, 50)
    // becomes (200, 1340).
    const glm::vec2 scale = drawable_ / window_;
    return {float(x) * scale.x, drawable_.y - float(y) * scale.y};
}

glm::vec2 SdlEventTranslator::fingerToPixels(float x, float y) const {
    // SDL gives touch positions as fractions of the window from the top-left: y = 0.25 on a
    // 720-pixel drawable becomes 540.
    return {x * drawable_.x, (1.0f - y) * drawable_.y};
}

// Finger 0 is the mouse; touches take the lowest free id from 1.
int SdlEventTranslator::fingerSlot(SDL_FingerID id, bool allocate) {
    // Looks for the id before taking a free slot, so a finger already down is not given a second
    // one.
    for (std::size_t i = 1; i < fingers_.size(); ++i) {
        if (fingers_[i].used && fingers_[i].id == id) return static_cast<int>(i);
    }
    if (!allocate) return -1;
    for (std::size_t i = 1; i < fingers_.size(); ++i) {
        if (fingers_[i].used) continue;
        fingers_[i] = {id, true};
        return static_cast<int>(i);
    }
    // With every slot taken the touch gets -1, and the callers drop its events.
    return -1;
}

void SdlEventTranslator::releaseFinger(SDL_FingerID id) {
    int slot = fingerSlot(id, false);
    if (slot > 0) fingers_[static_cast<std::size_t>(slot)].used = false;
}

bool SdlEventTranslator::translateMouse(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            mouseDown_ = true;
            input.touchDown(Input::kMouseFingerId, mouseToPixels(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            // Motion with the button up is taken but not passed on, as a hovering mouse is no
            // touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            input.touchMove(Input::kMouseFingerId, mouseToPixels(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            mouseDown_ = false;
            input.touchUp(Input::kMouseFingerId, mouseToPixels(event.button.x, event.button.y));
            return true;
        default:
            return false;
    }
}

bool SdlEventTranslator::translateFinger(const SDL_Event& event, Input& input) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    const glm::vec2 p = fingerToPixels(f.x, f.y);
    switch (event.type) {
        case SDL_FINGERDOWN: {
            int slot = fingerSlot(f.fingerId, true);
            if (slot > 0) input.touchDown(slot, p);
            return true;
        }
        case SDL_FINGERMOTION: {
            int slot = fingerSlot(f.fingerId, false);
            if (slot > 0) input.touchMove(slot, p);
            return true;
        }
        case SDL_FINGERUP: {
            // The slot is read before releaseFinger() frees it, since touchUp needs the finger's
            // number.
            int slot = fingerSlot(f.fingerId, false);
            if (slot > 0) input.touchUp(slot, p);
            releaseFinger(f.fingerId);
            return true;
        }
        default:
            return false;
    }
}

bool SdlEventTranslator::translate(const SDL_Event& event, Input& input) {
    if (translateMouse(event, input) || translateFinger(event, input)) return true;
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!event.key.repeat) input.pressKey(SdlKeyMap::toKey(event.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            input.releaseKey(SdlKeyMap::toKey(event.key.keysym.sym));
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                tilt_.setStickAxis(float(event.caxis.value) / kStickRange);
            return true;
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never arrive.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            input.releaseAll();
            // The button and slots are cleared along with Input, so later motion from a press made
            // before the focus loss is ignored until a new press.
            mouseDown_ = false;
            for (auto& slot : fingers_) slot.used = false;
            return true;
        default:
            return false;
    }
}

}  // namespace velorun
