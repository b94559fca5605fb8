/*
 * Moves factor by tweenSpeed per second, turning round once it passes minSize or maxSize, and
 * writes it to the x and y scale.
 */
#include "menu/Tweener.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace velorun {

void Tweener::start() {
    factor = transform().localScale().x;
}

void Tweener::update() {
    if (!tweening) return;
    const float dt = time().deltaTime();
    if (dir == -1) {
        factor -= tweenSpeed * dt;
        if (factor < minSize) dir = 1;
    }
    // Not an else: the frame that passes minSize already steps back up.
    if (dir == 1) {
        factor += tweenSpeed * dt;
        if (factor > maxSize) dir = -1;
    }
    const float z = transform().localScale().z;
    transform().setLocalScale({factor, factor, z});
}

}  // namespace velorun
