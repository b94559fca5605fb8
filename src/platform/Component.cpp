/*
 * Gives a component its way to the engine's services and to timed work while keeping almost no
 * state of its own. Requests go through the owning object to its world, and from there to the
 * engine, the scheduler or the routine runner, so the component must be attached first. Timed
 * calls and routines are filed under the component's handle, which is how they are later cancelled
 * together.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/World.h"

namespace velorun {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
Engine& Component::engine() const {
    return owner_->world().engine();
}
Time& Component::time() const {
    return engine().time();
}
Input& Component::input() const {
    return engine().input();
}
Random& Component::random() const {
    return engine().random();
}
Resources& Component::resources() const {
    return engine().resources();
}
Prefs& Component::prefs() const {
    return engine().prefs();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before attachment there is no world to tell, so only the flag is stored.
    if (owner_) world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // Goes by the delivered onEnable rather than enabled_, which can be true under an inactive
    // object.
    return enabledCalled_ && !destroyed_;
}

bool Component::checkOperation(std::string_view operation, std::string_view how) const {
    if (answers(operation)) return true;
    world().reportBindingFault(how, operation, gameObject().name());
    return false;
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    if (!checkOperation(operation, "timed call")) return;
    world().scheduler().schedule(handle_, operation, delaySeconds);
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds,
                                float intervalSeconds) {
    if (!checkOperation(operation, "repeating call")) return;
    world().scheduler().schedule(handle_, operation, delaySeconds, intervalSeconds);
}

void Component::cancelInvoke(std::string_view operation) {
    world().scheduler().cancel(handle_, operation);
}

void Component::cancelInvoke() {
    world().scheduler().cancelAll(handle_);
}

bool Component::isInvoking(std::string_view operation) const {
    return world().scheduler().isScheduled(handle_, operation);
}

bool Component::runOperation(std::string_view) {
    // A class without an operation table ends up here, so checkOperation rejects every name for
    // it.
    return false;
}

bool Component::answers(std::string_view operation) const {
    // The operation tables run nothing while probing; see dispatch.
    auto* self = const_cast<Component*>(this);
    // With probing_ set, dispatch reports a match without calling it. An override of runOperation
    // has to go through dispatch for this to hold.
    probing_ = true;
    const bool found = self->runOperation(operation);
    probing_ = false;
    return found;
}

void Component::startRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) return;  // like the engines we follow
    world().routines().start(handle_, std::move(routine), world());
}

void Component::stopAllRoutines() {
    world().routines().stopAll(handle_);
}

}  // namespace velorun
