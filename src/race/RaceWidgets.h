#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <glm/glm.hpp>
#include <string_view>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shared/UiTheme.h"

namespace velorun {

// The few writes the race makes to its screens, each a no-op on a widget the scene lacks.
class RaceWidgets {
  public:
    static void show(GameObject* object, bool on) {
        if (object) object->setActive(on);
    }
    static void setText(UiText* widget, std::string_view value) {
        if (widget) widget->setText(value);
    }
    static GameObject* parentOf(const UiText* widget) {
        if (!widget) return nullptr;
        Transform* parent = widget->gameObject().transform().parent();
        return parent ? &parent->gameObject() : nullptr;
    }
    static GameObject* childOf(GameObject* object, int index) {
        if (!object || index < 0 || index >= static_cast<int>(object->transform().childCount())) {
            return nullptr;
        }
        return &object->transform().child(static_cast<std::size_t>(index)).gameObject();
    }
    // An award mark won shows in the theme's full white.
    static void light(GameObject* mark) {
        if (!mark) return;
        if (auto* image = mark->getComponent<UiImage>()) image->setColor(UiTheme::kText);
    }
    // Formats into a fixed buffer so the frame's read-outs allocate nothing.
    template <class... Args>
    static void setFormatted(UiText* widget, fmt::format_string<Args...> format, Args&&... args) {
        if (!widget) return;
        char buffer[64];
        const auto out =
            fmt::format_to_n(buffer, sizeof buffer, format, std::forward<Args>(args)...);
        widget->setText(std::string_view(buffer, std::min(out.size, sizeof buffer)));
    }
};

}  // namespace velorun
