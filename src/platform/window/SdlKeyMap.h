#pragma once

#include <SDL.h>

#include "platform/Key.h"

namespace velorun {

// SDL key codes (layout-aware: the key labelled Z is Key::Z) onto the keys the
// game reads; anything else is Key::Unknown.
class SdlKeyMap {
  public:
    static Key toKey(SDL_Keycode code);
};

}  // namespace velorun
