#pragma once

namespace velorun {

// A scene object that shows the publisher's level flags (the menu's map): while it lives it
// opens them itself, so what it shows follows at once and only its own count of flags is
// written.
class LevelFlagHolder {
  public:
    virtual ~LevelFlagHolder() = default;
    virtual void openAllLevelFlags() = 0;
};

}  // namespace velorun
