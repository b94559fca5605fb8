/*
 * Tells the shared ChangewindowManager about each enable through ChangeThree().
 */
#include "publisher/CustomPanel.h"

#include "publisher/ChangewindowManager.h"

namespace velorun {

void CustomPanel::onEnable() {
    ChangewindowManager::Instance().ChangeThree();
}

}  // namespace velorun
