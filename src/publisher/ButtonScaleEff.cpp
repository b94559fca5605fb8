/*
 * Swings the button's scale between two limits with two drivers that take turns. While the time
 * scale is 1, the pulse routine adds or subtracts small steps and fixedUpdate flips isAdd at the
 * limits. At any other time scale the routine enables the animator and ends; onEnable switches the
 * animator off again and starts a new routine.
 */
#include "publisher/ButtonScaleEff.h"

#include <cmath>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace velorun {

namespace {
constexpr float kPulseSeconds = 0.6f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

std::shared_ptr<AnimatorController> ButtonScaleEff::makePulseController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("Pulse", kPulseSeconds, [](GameObject& root, float phase, float weight) {
        // The cosine makes the loop seamless: phase 0 gives scale 1, phase 0.5 gives 1.4 and phase
        // 1 is back at 1.
        const float wave = 0.5f - 0.5f * std::cos(phase * kTwoPi);
        const float target = kDefaultStart + (kDefaultEnd - kDefaultStart) * wave;
        Transform& t = root.transform();
        const float s = t.localScale().x + (target - t.localScale().x) * weight;
        t.setLocalScale({s, s, s});
    });
    return controller;
}

void ButtonScaleEff::registerController(Resources& resources) {
    resources.add<AnimatorController>(kControllerPath, makePulseController());
}

void ButtonScaleEff::onEnable() {
    animator = gameObject().getComponent<Animator>();
    if (!animator) animator = &gameObject().addComponent<Animator>();
    animator->setUpdateMode(AnimationUpdateMode::UnscaledTime);
    if (auto controller = resources().get<AnimatorController>(kControllerPath)) {
        animator->setController(controller);
    } else {
        Log::error("ButtonScaleEff: animation controller '{}' is missing", kControllerPath);
    }
    // The animator and the routine both write the local scale, so the animator stays off until the
    // hand-over.
    animator->setEnabled(false);
    // With the limits equal or swapped, fixedUpdate could flip isAdd twice in one call and the
    // swing would be lost.
    if (scaleEndValue <= scaleStartValue) {
        Log::error("缩放参数错误，请重新设置");
        scaleStartValue = kDefaultStart;
        scaleEndValue = kDefaultEnd;
    }
    startRoutine(pulse());
}

Routine ButtonScaleEff::pulse() {
    for (;;) {
        if (time().timeScale() != 1.0f) {
            animator->setEnabled(true);
            co_return;
        }
        // From 1 to 1.4 takes about 40 steps of 0.01. scaleCD must stay above 0, because the wait
        // below holds the loop's only yield.
        const float step = isAdd ? kStep : -kStep;
        transform().setLocalScale(transform().localScale() + glm::vec3(step));
        // The wait is on game time but looks at the time scale every frame: under a pause
        // it would otherwise last thousands of times longer before the hand-over.
        for (float waited = 0.0f; waited < scaleCD && time().timeScale() == 1.0f;) {
            co_await WaitFrame{};
            waited += time().deltaTime();
        }
    }
}

void ButtonScaleEff::fixedUpdate() {
    const float x = transform().localScale().x;
    if (isAdd && x >= scaleEndValue) isAdd = false;
    if (!isAdd && x <= scaleStartValue) isAdd = true;
}

void ButtonScaleEff::remap(const CloneMap& map) {
    animator = map.mapComponent(animator);
}

}  // namespace velorun
