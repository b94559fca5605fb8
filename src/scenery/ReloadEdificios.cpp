#include "scenery/ReloadEdificios.h"

#include "platform/Engine.h"

namespace velorun {

void ReloadEdificios::ReloadScene() {
    engine().loadScene(kMenuScene);
}

bool ReloadEdificios::runOperation(std::string_view op) {
    return dispatch<ReloadEdificios>(op, {{"ReloadScene", &ReloadEdificios::ReloadScene}});
}

}  // namespace velorun
