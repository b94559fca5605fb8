#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UiRaycastHit.h"

namespace velorun {

class Canvas;
class GameObject;
class UiSelectable;
class World;
struct Screen;

// Finds the raycast-target graphics under a screen point, top-most first:
// later canvases (higher sort order) over earlier ones, and inside a canvas
// children over parents and later siblings over earlier ones. Inactive
// objects and disabled graphics are not hit. Keeps its scratch lists.
class UiRaycaster {
  public:
    void raycastAll(World& world, const Screen& screen, glm::vec2 point,
                    std::vector<UiRaycastHit>& out);
    // The top-most hit, or false.
    bool raycastTop(World& world, const Screen& screen, glm::vec2 point, UiRaycastHit& out);
    // The control that handles a touch on `object`: the nearest selectable on
    // it or above it in the tree (enabled and active, usable or not).
    static UiSelectable* handlerFor(GameObject* object);

  private:
    std::vector<Canvas*> canvases_;
    std::vector<UiRaycastHit> hits_;
};

}  // namespace velorun
