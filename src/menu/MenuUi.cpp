/*
 * Null-tolerant helpers for the menu's widgets: a null object or text, or an index past the last
 * child, ends in no action or a null result, so calls can be nested without checks between them.
 */
#include "menu/MenuUi.h"

#include "platform/Transform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace velorun {

void MenuUi::show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void MenuUi::show(UiText* t, bool on) {
    if (t) t->gameObject().setActive(on);
}

GameObject* MenuUi::childOf(const GameObject* o, std::size_t i) {
    if (!o || i >= o->transform().childCount()) return nullptr;
    return &o->transform().child(i).gameObject();
}

GameObject* MenuUi::childOf(const Transform* t, std::size_t i) {
    return t ? childOf(&t->gameObject(), i) : nullptr;
}

Transform* MenuUi::viewpoint(const Transform* group, std::size_t i) {
    GameObject* o = childOf(group, i);
    return o ? &o->transform() : nullptr;
}

void MenuUi::setText(UiText* t, std::string_view text) {
    // An unchanged text is not written again, so callers may refresh a label freely.
    if (t && t->text() != text) t->setText(text);
}

void MenuUi::setColor(GameObject* o, const glm::vec4& c) {
    if (UiImage* image = componentOf<UiImage>(o)) image->setColor(c);
}

// Maps bytes from 0..255 to 0..1: 255 gives 1.0 and 51 gives 0.2.
glm::vec4 MenuUi::toColor(glm::u8vec4 c) {
    return glm::vec4(c) / 255.0f;
}

int MenuUi::at(const std::vector<int>& list, int index, int fallback) {
    if (index < 0 || index >= static_cast<int>(list.size())) return fallback;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace velorun
