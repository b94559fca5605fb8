#pragma once

#include <glm/glm.hpp>

namespace velorun {

class Canvas;
class GameObject;
class UiGraphic;

// One widget under a screen point.
struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    UiGraphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 screenPosition{0.0f};
};

}  // namespace velorun
