/*
 * Fixes a step and an easing factor at start, then adds the eased step to the rectangle's size
 * each frame, along the direction of the end size.
 */
#include "scenery/StargazerDelta.h"

#include <cmath>
#include <numbers>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/UiRect.h"

namespace velorun {

namespace {
constexpr float kMinimumPath = 1e-6f;
}

void StargazerDelta::start() {
    RT = gameObject().getComponent<UiRect>();
    if (!RT) {
        Log::error("StargazerDelta on {}: no rectangle to pulse", gameObject().name());
        isActive = false;
        return;
    }
    InitScale = RT->sizeDelta();
    EndScale = InitScale * Scale;
    Path = EndScale - InitScale;
    PathLength = glm::length(Path);
    // Without a path (Scale 1 or a zero size) the ease is undefined: nothing to pulse.
    if (PathLength < kMinimumPath || TimePeriod <= 0.0f) {
        isActive = false;
        return;
    }
    EndScaleNormal = glm::normalize(EndScale);
    // A first frame of 0.02 s and a period of 2 s give a hundredth of the path per frame.
    Speed = PathLength * time().deltaTime() / TimePeriod;
    // At full progress the angle is pi / 4, so the squared cosine eases the step from 1 down to
    // about 0.5.
    Param1 = std::numbers::pi_v<float> / (PathLength * 4.0f);
}

void StargazerDelta::update() {
    if (!isActive || !RT) return;
    // The absolute value serves both directions, as progress counts below zero while shrinking.
    if (PathLength > std::abs(CurrentScale)) {
        CurrentScale += Speed;
    } else {
        CurrentScale = 0.0f;
        Speed = -Speed;
    }
    if (Cosine) {
        const float c = std::cos(Param1 * CurrentScale);
        Param2 = c * c;
    } else {
        Param2 = 1.0f;
    }
    RT->setSizeDelta(RT->sizeDelta() + Speed * EndScaleNormal * Param2);
}

void StargazerDelta::remap(const CloneMap& map) {
    // Points a copy at its own rectangle through the clone map.
    RT = map.mapComponent(RT);
}

}  // namespace velorun
