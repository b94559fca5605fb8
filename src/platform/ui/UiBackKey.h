#pragma once

#include "platform/Component.h"

namespace velorun {

// Marks the button the back key presses: a phone's back button, Escape on the desktop.
// Of the marked buttons that can be pressed, the highest layer wins (a dialog over its
// panel, a panel over the screen under it); on a tie the one built last, drawn on top.
class UiBackKey : public ComponentOf<UiBackKey> {
  public:
    static constexpr int kScreen = 0;  // the screen everything else opens over
    static constexpr int kPanel = 1;
    static constexpr int kDialog = 2;

    int layer = kPanel;
};

}  // namespace velorun
