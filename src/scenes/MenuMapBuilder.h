#pragma once

namespace velorun {

class GameObject;
struct MenuUiContext;

// The level map ("Panel21"): a slot per stage with its award marks, length and stage
// type, the publisher's level-select layer, and the dialog that unlocks a stage.
class MenuMapBuilder {
  public:
    static void buildLevelMap(MenuUiContext& c);
    static void buildUnlockDialog(MenuUiContext& c);

  private:
    static void buildSlot(MenuUiContext& c, GameObject& map, int index);
    static void buildPublisherLevels(MenuUiContext& c, GameObject& parent);
};

}  // namespace velorun
