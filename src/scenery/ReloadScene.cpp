#include "scenery/ReloadScene.h"

#include "platform/Time.h"

namespace velorun {

void ReloadScene::Pause() {
    time().setTimeScale(0.0f);
}

bool ReloadScene::runOperation(std::string_view op) {
    return dispatch<ReloadScene>(op, {{"Pause", &ReloadScene::Pause}});
}

}  // namespace velorun
