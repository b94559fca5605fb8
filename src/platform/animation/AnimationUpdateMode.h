#pragma once

namespace velorun {

// Which clock an animation follows: the game's (stops when the game is paused with a tiny time
// scale) or the real one (keeps running, for menus and pop-ups over a paused game).
enum class AnimationUpdateMode { Normal, UnscaledTime };

}  // namespace velorun
