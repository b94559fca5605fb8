#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "shared/UiTheme.h"

namespace velorun {

class Transform;
class UiText;

// The small widget steps every menu view takes: a missing widget is skipped, so a scene built
// without some part of the menu still runs.
class MenuUi {
  public:
    // The theme's: an award not won or a price not met, and the full look.
    static constexpr glm::vec4 kGrey = UiTheme::kDimMark;
    static constexpr glm::vec4 kWhite = UiTheme::kText;

    static void show(GameObject* o, bool on);
    static void show(UiText* t, bool on);
    static GameObject* childOf(const GameObject* o, std::size_t i);
    static GameObject* childOf(const Transform* t, std::size_t i);
    // Child i of a viewpoint group, or null.
    static Transform* viewpoint(const Transform* group, std::size_t i);
    static void setText(UiText* t, std::string_view text);
    static void setColor(GameObject* o, const glm::vec4& c);
    static glm::vec4 toColor(glm::u8vec4 c);
    static int at(const std::vector<int>& list, int index, int fallback = 0);

    template <class T>
    static T* componentOf(GameObject* o) {
        return o ? o->getComponent<T>() : nullptr;
    }
};

}  // namespace velorun
