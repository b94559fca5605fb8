#pragma once

namespace velorun {

struct MenuUiContext;

// The menu's pop-ups: free tokens, the tokens granted, the game description, and the
// loading screen shown on the way to a race.
class MenuDialogsBuilder {
  public:
    static void buildFreeTokens(MenuUiContext& c);
    static void buildReward(MenuUiContext& c);
    static void buildDescription(MenuUiContext& c);
    static void buildLoading(MenuUiContext& c);
};

}  // namespace velorun
