/*
 * Translates key codes in two ways: letters and digits by their distance from the start of their
 * range, other keys through a switch. Both Enter keys share one result, as do Escape and the back
 * button.
 */
#include "platform/window/SdlKeyMap.h"

namespace velorun {

namespace {

// Needs Key's letters to be consecutive from Key::A: SDLK_c is 2 past SDLK_a and gives Key::A + 2.
// toKey() checks the range first.
Key letterKey(SDL_Keycode code) {
    return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(code - SDLK_a));
}

// The same holds for digits from Key::Alpha0: SDLK_7 gives Key::Alpha0 + 7.
Key digitKey(SDL_Keycode code) {
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + static_cast<int>(code - SDLK_0));
}

}  // namespace

Key SdlKeyMap::toKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return letterKey(code);
    if (code >= SDLK_0 && code <= SDLK_9) return digitKey(code);
    switch (code) {
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F12:
            return Key::F12;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        default:
            return Key::Unknown;
    }
}

}  // namespace velorun
