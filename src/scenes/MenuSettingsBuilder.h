#pragma once

namespace velorun {

struct MenuUiContext;

// The settings panel (control, sound, language, overlay language, graphics) and the
// records panel.
class MenuSettingsBuilder {
  public:
    static void buildSettings(MenuUiContext& c);
    static void buildRecords(MenuUiContext& c);
};

}  // namespace velorun
