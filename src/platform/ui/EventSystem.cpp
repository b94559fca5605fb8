/*
 * Runs the press, drag and click cycle of UI controls from each frame's touches. update() handles
 * the back key, then matches every touch to a finger slot and passes it to down(), move() or up();
 * slots whose touch is missing are released at the end. A slot remembers the pressed control by
 * handle, so a control that disappears mid-press resolves to null instead of leaving a stale
 * pointer. Hit tests go through one shared raycaster, and a click needs the release to land on the
 * same control as the press.
 */
#include "platform/ui/EventSystem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/UiBackKey.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSelectable.h"

namespace velorun {

EventSystem* EventSystem::find(const World& world) {
    for (GameObject* o : world.objects()) {
        if (!o || o->destroyed()) continue;
        EventSystem* e = o->getComponent<EventSystem>();
        if (e && e->isActiveAndEnabled()) return e;
    }
    return nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const {
    // The selection is kept as a handle, so an object destroyed since then reads as null.
    GameObject* o = world().resolve(selected_);
    return o && !o->destroyed() ? o : nullptr;
}

void EventSystem::setSelectedGameObject(const GameObject* object) {
    selected_ = object ? object->handle() : Handle{};
}

void EventSystem::raycastAll(glm::vec2 screenPoint, std::vector<UiRaycastHit>& out) {
    raycaster_.raycastAll(world(), engine().screen(), screenPoint, out);
}

bool EventSystem::isPointerOverUi(glm::vec2 screenPoint) {
    UiRaycastHit hit;
    return raycaster_.raycastTop(world(), engine().screen(), screenPoint, hit);
}

bool EventSystem::isFingerOnUi(int fingerId) const {
    for (const Finger& f : fingers_) {
        // This is the answer recorded by down(); sliding on or off the UI later does not change
        // it.
        if (f.inUse && f.id == fingerId) return f.overUi;
    }
    return false;
}

bool EventSystem::pressBack() {
    UiButton* top = nullptr;
    int topLayer = 0;
    for (GameObject* o : world().objects()) {
        if (!o || o->destroyed()) continue;
        const UiBackKey* mark = o->getComponent<UiBackKey>();
        UiButton* button =
            mark && mark->isActiveAndEnabled() ? o->getComponent<UiButton>() : nullptr;
        if (!button || !button->usable()) continue;
        // Only a strictly lower layer is skipped, so among equals the later object wins: layers 1,
        // 3, 3 pick the last one.
        if (top && mark->layer < topLayer) continue;
        top = button;
        topLayer = mark->layer;
    }
    if (!top) return false;
    // Selected before the click, because click handlers read the selection.
    setSelectedGameObject(&top->gameObject());
    return top->click();
}

void EventSystem::start() {
    // find() returns the first active system in world order, so that one stays on and any other
    // turns itself off here.
    EventSystem* first = find(world());
    if (first && first != this) {
        Log::error("ui: a second EventSystem on '{}' is switched off; one per scene",
                   gameObject().name());
        setEnabled(false);
    }
}

// Returns the slot already holding this id, or claims the first free one when create is set. Null
// means an untracked finger or no free slot, and update() then ignores the touch.
EventSystem::Finger* EventSystem::finger(int id, bool create) {
    Finger* freeSlot = nullptr;
    for (Finger& f : fingers_) {
        if (f.inUse && f.id == id) return &f;
        if (!f.inUse && !freeSlot) freeSlot = &f;
    }
    if (!create || !freeSlot) return nullptr;
    *freeSlot = Finger{};
    freeSlot->id = id;
    freeSlot->inUse = true;
    return freeSlot;
}

UiSelectable* EventSystem::topHandler(glm::vec2 point, bool& overUi) {
    UiRaycastHit hit;
    overUi = raycaster_.raycastTop(world(), engine().screen(), point, hit);
    return overUi ? UiRaycaster::handlerFor(hit.gameObject) : nullptr;
}

UiSelectable* EventSystem::pressedControl(const Finger& f) const {
    return dynamic_cast<UiSelectable*>(world().resolveComponent(f.pressed));
}

void EventSystem::down(Finger& f, glm::vec2 point) {
    UiSelectable* control = topHandler(point, f.overUi);
    // overUi is already set at this point, so a touch on an unusable control still counts as being
    // on the UI although it presses nothing.
    f.pressed = Handle{};
    if (!control || !control->usable()) return;
    setSelectedGameObject(&control->gameObject());
    f.pressed = control->handle();
    control->pointerDown(point);
}

void EventSystem::move(Finger& f, glm::vec2 point) {
    UiSelectable* control = pressedControl(f);
    if (!control) return;
    // A control that becomes unusable while held is released and forgotten. The finger keeps its
    // slot, so its later moves and release do nothing, even if the control becomes usable again.
    if (!control->usable()) {
        control->pointerUp();
        f.pressed = Handle{};
        return;
    }
    bool overUi = false;
    // Something else covering the control counts as being outside it, even when the point is
    // within its bounds.
    control->setPointerInside(topHandler(point, overUi) == control);
    control->pointerDrag(point);
}

void EventSystem::up(Finger& f, glm::vec2 point, bool click) {
    UiSelectable* control = pressedControl(f);
    // The slot is emptied before any control callback, so if a callback disables this system,
    // onDisable() does not release the same finger twice.
    f = Finger{};
    if (!control) return;
    control->pointerUp();
    // Tested after pointerUp(), so the click depends on the control's state at that moment.
    if (!click || !control->usable()) return;
    bool overUi = false;
    if (topHandler(point, overUi) == control) control->pointerClick();
}

void EventSystem::update() {
    if (input().getKeyDown(Key::Escape)) pressBack();
    // Marks are reset each frame; a slot still unmarked after the touch loop has lost its touch.
    for (Finger& f : fingers_) f.seen = false;
    for (const Touch& t : input().touches()) {
        const bool began = t.began();
        const bool ended = t.phase == TouchPhase::Ended;
        Finger* f = finger(t.fingerId, false);
        // For a release and new press within one frame, the old press is finished here, then the
        // finger is treated as fresh and goes down again.
        if (f && began) {
            // The same finger pressed again: a release in between was a click.
            up(*f, t.position, t.had(TouchPhase::Ended));
            f = nullptr;
        }
        const bool fresh = !f;
        // An ended touch without a slot still gets one, so a tap shorter than a frame is pressed
        // and clicked below.
        if (fresh && (began || ended)) f = finger(t.fingerId, true);
        if (!f) continue;  // held since before this scene: not ours
        f->seen = true;
        switch (t.phase) {
            case TouchPhase::Began:
                down(*f, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                move(*f, t.position);
                break;
            case TouchPhase::Ended:
                if (fresh) down(*f, t.position);  // down and up within one frame
                up(*f, t.position, true);
                break;
            case TouchPhase::Canceled:
                up(*f, t.position, false);
                break;
        }
    }
    // Fingers that vanished without an end (input released) let go without a click.
    for (Finger& f : fingers_) {
        // The position is a dummy: up() reads it only for clicks.
        if (f.inUse && !f.seen) up(f, {0.0f, 0.0f}, false);
    }
}

void EventSystem::onDisable() {
    // No update() follows while disabled, so held controls would otherwise stay pressed.
    for (Finger& f : fingers_) {
        if (f.inUse) up(f, {0.0f, 0.0f}, false);
    }
}

}  // namespace velorun
