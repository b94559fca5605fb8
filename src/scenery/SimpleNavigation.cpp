/*
 * Loads the neighbouring scene by index and does nothing at either end of the range. Scene buttons
 * reach the two steps by operation name.
 */
#include "scenery/SimpleNavigation.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace velorun {

void SimpleNavigation::start() {
    gameObject().dontDestroyOnLoad();
}

void SimpleNavigation::GotoNextLevel() {
    const int index = engine().sceneIndex();
    // With the default 11, scene 10 still advances to 11, and 11 stays put.
    if (index < EndLevelNumber) engine().loadScene(index + 1);
}

void SimpleNavigation::GotoPrevLevel() {
    const int index = engine().sceneIndex();
    if (index > 0) engine().loadScene(index - 1);
}

bool SimpleNavigation::runOperation(std::string_view op) {
    return dispatch<SimpleNavigation>(op, {{"GotoNextLevel", &SimpleNavigation::GotoNextLevel},
                                           {"GotoPrevLevel", &SimpleNavigation::GotoPrevLevel}});
}

}  // namespace velorun
