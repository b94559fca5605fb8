#pragma once

namespace velorun {

struct MenuUiContext;

// The main view of the menu: the title, the column of modes and panels, the help and
// free-tokens buttons, the advice card, and the token balance at the top right.
class MenuMainBuilder {
  public:
    static void buildMainPanel(MenuUiContext& c);
    static void buildTokens(MenuUiContext& c);
};

}  // namespace velorun
