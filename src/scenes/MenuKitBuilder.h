#pragma once

namespace velorun {

class GameObject;
struct MenuUiContext;

// The kit designer ("CustomPanel"): jersey and shorts patterns and colours, the colour
// picker, and the dialog that pays for a saved kit.
class MenuKitBuilder {
  public:
    static void buildCustomPanel(MenuUiContext& c);
    static void buildSaveDialog(MenuUiContext& c);

  private:
    static void buildGarment(MenuUiContext& c, GameObject& card, float y, bool jersey);
    static void buildPicker(MenuUiContext& c, GameObject& parent);
};

}  // namespace velorun
