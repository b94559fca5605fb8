/*
 * Calls ChangeFour on the shared ChangewindowManager whenever the panel is enabled.
 */
#include "publisher/SettingsPanel.h"

#include "publisher/ChangewindowManager.h"

namespace velorun {

void SettingsPanel::onEnable() {
    ChangewindowManager::Instance().ChangeFour();
}

}  // namespace velorun
