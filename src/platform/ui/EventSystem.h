#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Input.h"
#include "platform/ui/UiRaycaster.h"

namespace velorun {

class GameObject;
class UiSelectable;

// Turns the frame's touches (the mouse is finger 0) into control presses:
// a touch going down presses the top-most control under it, moving drags it
// (sliders), going up over the same control clicks it. Non-interactable,
// disabled or inactive controls take nothing. The control pressed last is
// the selected object, which click handlers read (its name carries their
// argument, as in "Pay-3"). The back key (Escape) presses the button marked with
// UiBackKey that is on top. One per scene; a second one disables itself.
class EventSystem : public ComponentOf<EventSystem> {
  public:
    // The active event system of a world, or null.
    static EventSystem* find(const World& world);

    GameObject* currentSelectedGameObject() const;
    void setSelectedGameObject(const GameObject* object);

    // Widgets under the point, top-most first.
    void raycastAll(glm::vec2 screenPoint, std::vector<UiRaycastHit>& out);
    // Whether a raycast target lies under the point (a touch meant for the UI).
    bool isPointerOverUi(glm::vec2 screenPoint);
    // Whether this finger went down on the UI and is still held.
    bool isFingerOnUi(int fingerId) const;
    // Clicks the top-most usable back-key button; false when none can be pressed.
    bool pressBack();

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    struct Finger {
        int id = 0;
        bool inUse = false;
        bool seen = false;    // in this frame's touches
        bool overUi = false;  // went down on a raycast target
        Handle pressed;       // the control it holds down
    };

    Finger* finger(int id, bool create);
    void down(Finger& f, glm::vec2 point);
    void move(Finger& f, glm::vec2 point);
    void up(Finger& f, glm::vec2 point, bool click);
    UiSelectable* topHandler(glm::vec2 point, bool& overUi);
    UiSelectable* pressedControl(const Finger& f) const;

    Handle selected_;
    std::array<Finger, Input::kMaxTouches> fingers_{};
    UiRaycaster raycaster_;
};

}  // namespace velorun
