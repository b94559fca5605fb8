/*
 * Owns objects and components in reusable slots addressed by index and generation, and drives
 * their life cycle. A component is woken, enabled, queued for start and then visited by the frame
 * walks, with waking held back while a build is open. Destroying marks things dead at once, but
 * memory is freed later in flushDestroyed. The ordered lists hold raw pointers whose positions are
 * stored in the items, so a release leaves a null hole that compactOrder closes once no walk is
 * running.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace velorun {

namespace {
constexpr std::size_t kInitialObjects = 1024;
constexpr std::size_t kCompactThreshold = 256;
const char* const kCloneSuffix = "(Clone)";
// Indices of the walk lists; list p holds the components with bit 1 << p of framePhases.
constexpr int kFixedPhase = 0;
constexpr int kUpdatePhase = 1;
constexpr int kLatePhase = 2;
// adopt files components by bit while the walks read by index, so a change to either side has to
// stop the build.
static_assert(Component::kFixedUpdate == 1 << kFixedPhase &&
              Component::kUpdate == 1 << kUpdatePhase && Component::kLateUpdate == 1 << kLatePhase);

template <class T>
void eraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}
}  // namespace

World::World(Engine& engine) : engine_(&engine) {
    objects_.reserve(kInitialObjects);
    components_.reserve(kInitialObjects);
    for (auto& list : phaseLists_) list.reserve(kInitialObjects);
    pendingStart_.reserve(kInitialObjects);
    destroyQueue_.reserve(kInitialObjects);
    componentDestroyQueue_.reserve(kInitialObjects);
}

World::~World() {
    // Roots are enough here, since marking and release both descend to the children.
    for (GameObject* o : objects_) {
        if (o && !o->transform().parent() && !o->destroyed_) destroy(*o);
    }
    // Runs before the teardown below because onDestroy and releaseComponent still use the routines
    // and the scheduler.
    flushDestroyed();
    routines_.clear();
    scheduler_.clear();
    physics_.reset();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    std::uint32_t index;
    // A reused slot already had its generation raised on release, so handles to its former object
    // do not match the new one.
    if (!freeObjectSlots_.empty()) {
        index = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objectSlots_.size());
        objectSlots_.emplace_back();
    }
    ObjectSlot& slot = objectSlots_[index];
    slot.object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *slot.object;
    o.handle_ = {index, slot.generation};
    // The position lets release blank this entry without searching.
    o.order_ = objects_.size();
    objects_.push_back(&o);
    // The pose is not kept, so the new object sits at its parent's origin.
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
}

GameObject& World::copyTree(const GameObject& original, GameObject* parent, CloneMap& map) {
    GameObject& copy = createObject(original.name(), parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    // Written straight to the field, so copying the state sends no enable or disable callbacks.
    copy.activeSelf_ = original.activeSelf_;
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    // The map pairs originals with copies, objects and components alike, and is complete only when
    // the outermost call returns.
    map.add(&original, &copy);
    for (Component* c : original.components_) {
        if (c->destroyed_) continue;
        map.add(c, &copy.addComponentCopy(*c));
    }
    for (Transform* child : original.transform().children()) {
        if (child->gameObject().destroyed_) continue;
        copyTree(child->gameObject(), &copy, map);
    }
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    beginBuild();  // the whole tree exists before any awake
    GameObject& root = copyTree(original, parent, map);
    root.setName(original.name() + kCloneSuffix);
    std::vector<Component*> copies;
    root.getComponentsInChildren(copies, true);
    // Remapping waits for the full map, because a component may refer to something copied after
    // it.
    for (Component* c : copies) c->remap(map);
    endBuild();
    return root;
}

GameObject& World::instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
    CloneMap map;
    beginBuild();
    GameObject& root = copyTree(original, parent, map);
    root.setName(original.name() + kCloneSuffix);
    // Set while the build is still open, so that awake already sees the final world pose.
    root.transform().setPositionAndRotation(position, rotation);
    std::vector<Component*> copies;
    root.getComponentsInChildren(copies, true);
    for (Component* c : copies) c->remap(map);
    endBuild();
    return root;
}

// Flags the whole subtree immediately: resolve and the find methods stop returning it, although
// the memory lives until the flush.
void World::markDestroyed(GameObject& object) {
    object.destroyed_ = true;
    object.forgetLookups();
    for (Component* c : object.components_) c->destroyed_ = true;
    for (Transform* child : object.transform().children()) markDestroyed(child->gameObject());
}

void World::destroy(GameObject& object) {
    // A repeated request is ignored, as is one for a child whose parent was destroyed first. A
    // child destroyed before its parent has a queue entry of its own, which release blanks.
    if (object.destroyed_) return;
    markDestroyed(object);
    destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    component.owner_->forgetLookups();
    componentDestroyQueue_.push_back(&component);
}

void World::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        destroy(object);
        return;
    }
    // Stores a handle rather than a pointer, since the object may be gone before the delay runs
    // out.
    delayedDestroys_.push_back({object.handle(), delaySeconds});
}

GameObject* World::resolve(Handle h) const {
    if (!h.valid() || h.index >= objectSlots_.size()) return nullptr;
    const ObjectSlot& slot = objectSlots_[h.index];
    // If a handle holds slot 5 at generation 2 and that object is released, the slot moves to
    // generation 3 and the handle resolves to null even after reuse.
    if (slot.generation != h.generation || !slot.object) return nullptr;
    return slot.object->destroyed_ ? nullptr : slot.object.get();
}

Component* World::resolveComponent(Handle h) const {
    if (!h.valid() || h.index >= componentSlots_.size()) return nullptr;
    const ComponentSlot& slot = componentSlots_[h.index];
    if (slot.generation != h.generation || !slot.component) return nullptr;
    return slot.component->destroyed_ ? nullptr : slot.component.get();
}

GameObject* World::find(std::string_view name) const {
    // Objects are searched in creation order, so the oldest match wins. Null entries are holes
    // left by releases.
    for (GameObject* o : objects_) {
        if (o && !o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

GameObject* World::findIncludingInactive(std::string_view name) const {
    for (GameObject* o : objects_) {
        if (o && !o->destroyed_ && o->name() == name) return o;
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (GameObject* o : objects_) {
        if (o && !o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

// Appends to out without clearing it, so results of several calls can be collected together.
void World::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (GameObject* o : objects_) {
        if (o && !o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
    }
}

// Objects marked destroyed still count until they are flushed.
std::size_t World::objectCount() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(),
                                                  [](GameObject* o) { return o != nullptr; }));
}

void World::beginBuild() {
    ++building_;
}

void World::endBuild() {
    // A surplus call does nothing; with nested builds, just the outermost end wakes the
    // components.
    if (building_ == 0) return;
    if (--building_ > 0) return;
    // Awake may create more components; they are appended and handled here too.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        // Components on inactive objects are dropped from the list here and woken by
        // componentBecameActive later.
        if (c->destroyed_ || !c->gameObject().activeInHierarchy()) continue;
        // An awake that opens and closes a build of its own walks this same list from the start;
        // the check in awaken keeps components from waking twice.
        awaken(*c);
    }
    pendingAwake_.clear();
}

Component& World::adopt(std::unique_ptr<Component> component) {
    std::uint32_t index;
    if (!freeComponentSlots_.empty()) {
        index = freeComponentSlots_.back();
        freeComponentSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(componentSlots_.size());
        componentSlots_.emplace_back();
    }
    ComponentSlot& slot = componentSlots_[index];
    slot.component = std::move(component);
    Component& c = *slot.component;
    c.handle_ = {index, slot.generation};
    c.order_ = components_.size();
    components_.push_back(&c);
    // Asked once and stored, so that release clears exactly the lists this component was filed in.
    c.phases_ = c.framePhases();
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        if (!(c.phases_ & (1 << p))) continue;
        c.phaseOrder_[p] = phaseLists_[p].size();
        phaseLists_[p].push_back(&c);
    }
    registry_.attached(c);
    return c;
}

void World::componentAttached(Component& c) {
    if (building_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    if (c.gameObject().activeInHierarchy()) awaken(c);
}

// The flag is set before the callback, so re-entry cannot wake the component again.
void World::awaken(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    c.awake();
    // Checked afresh because awake itself may disable the component, destroy it or deactivate its
    // object.
    if (c.enabled_ && !c.destroyed_ && c.gameObject().activeInHierarchy()) deliverEnable(c);
}

void World::deliverEnable(Component& c) {
    // This flag pairs the callbacks: no second onEnable without an onDisable between, and no
    // onDisable without an earlier onEnable.
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.onEnable();
    queueStart(c);
}

void World::deliverDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void World::queueStart(Component& c) {
    // start runs once in a component's life, and the queued flag keeps repeated enabling from
    // adding it twice.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void World::componentBecameActive(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // During a build the component is left for endBuild. Otherwise awaken delivers the enable
        // too, hence the return.
        if (building_ == 0) awaken(c);
        return;
    }
    if (c.enabled_) deliverEnable(c);
}

void World::componentBecameInactive(Component& c) {
    deliverDisable(c);
    // Deactivating the object ends the routines; merely disabling the component, in
    // componentEnabledChanged, leaves them running.
    routines_.stopAll(c.handle_);
}

void World::componentEnabledChanged(Component& c) {
    if (c.destroyed_ || !c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (c.enabled_) {
        deliverEnable(c);
    } else {
        deliverDisable(c);
    }
}

void World::runPendingStarts() {
    // Indexed because a start may enable other components and grow the list; those are started in
    // this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Cleared before the checks, so a component skipped for being inactive can be queued again
        // when it is next enabled.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

template <class Fn>
void World::walk(int phase, Fn&& fn) {
    // While this is above zero flushDestroyed does not compact, which would shift entries under
    // the loop index and skip or repeat components.
    ++walking_;
    // Components added during the walk join on the next one.
    const std::vector<Component*>& list = phaseLists_[phase];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Tested right before each call, since an earlier callback may have disabled, destroyed or
        // released this component.
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        fn(*c);
    }
    --walking_;
}

void World::fixedUpdate() {
    walk(kFixedPhase, [](Component& c) { c.fixedUpdate(); });
}

void World::update() {
    walk(kUpdatePhase, [](Component& c) { c.update(); });
}

void World::lateUpdate() {
    walk(kLatePhase, [](Component& c) { c.lateUpdate(); });
    // Uses the engine's delta after the late callbacks, so an object destroyed with a delay in
    // this frame is already charged for it.
    tickDelayedDestroys(engine_->time().deltaTime());
}

void World::tickDelayedDestroys(float delta) {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        DelayedDestroy& d = delayedDestroys_[i];
        d.remaining -= delta;
        if (d.remaining > 0.0f) {
            ++i;
            continue;
        }
        if (GameObject* o = resolve(d.object)) destroy(*o);
        // The last entry fills the gap and the index stays put, so the moved entry is examined
        // next. The order of delays is not kept.
        delayedDestroys_[i] = delayedDestroys_.back();
        delayedDestroys_.pop_back();
    }
}

void World::flushDestroyed() {
    // Repeats because callbacks in one half may fill the queue of the other.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // onDestroy may queue more; indices stay valid while the vectors grow.
        for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
            Component* c = componentDestroyQueue_[i];
            deliverDisable(*c);
            // A component that was never woken gets no onDestroy.
            if (c->awoken_) c->onDestroy();
            releaseComponent(*c);
        }
        componentDestroyQueue_.clear();
        for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
            if (destroyQueue_[i]) release(*destroyQueue_[i]);
        }
        destroyQueue_.clear();
    }
    // Closing holes costs a pass over all lists, so it waits until more than 256 releases have
    // piled up.
    if (releasedSinceCompact_ > kCompactThreshold && walking_ == 0) compactOrder();
}

void World::release(GameObject& object) {
    // Children go first, from the last one. Each detaches itself further down, which shrinks the
    // list and ends the loop.
    Transform& t = object.transform();
    while (t.childCount() > 0) release(t.child(t.childCount() - 1).gameObject());
    for (Component* c : object.components_) deliverDisable(*c);
    // A separate pass, so during its onDestroy a component can still reach its siblings, which are
    // disabled but not yet freed.
    for (Component* c : object.components_) {
        if (c->awoken_) c->onDestroy();
    }
    while (!object.components_.empty()) releaseComponent(*object.components_.back());
    // Takes the transform out of its parent's child list, which would otherwise keep a dangling
    // pointer.
    t.setParent(nullptr, false);
    // A child queued on its own goes with its parent.
    std::replace(destroyQueue_.begin(), destroyQueue_.end(), &object,
                 static_cast<GameObject*>(nullptr));
    objects_[object.order_] = nullptr;
    ObjectSlot& slot = objectSlots_[object.handle_.index];
    ++slot.generation;
    freeObjectSlots_.push_back(object.handle_.index);
    ++releasedSinceCompact_;
    // Comes last because the object lives in this slot and its handle and order are read above.
    slot.object.reset();
}

void World::releaseComponent(Component& c) {
    // Cancelled by handle while the handle still names this component, before its slot can be
    // given to another.
    scheduler_.cancelAll(c.handle_);
    routines_.stopAll(c.handle_);
    eraseValue(c.owner_->components_, &c);
    c.owner_->forgetLookups();
    registry_.released(c);
    // Both queues hold raw pointers, so an entry left behind would be used after the component is
    // freed.
    eraseValue(pendingStart_, &c);
    eraseValue(pendingAwake_, &c);
    // Blanked rather than erased: the positions stored in other components stay right, and a
    // running walk is not disturbed.
    components_[c.order_] = nullptr;
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        if (c.phases_ & (1 << p)) phaseLists_[p][c.phaseOrder_[p]] = nullptr;
    }
    ComponentSlot& slot = componentSlots_[c.handle_.index];
    ++slot.generation;
    freeComponentSlots_.push_back(c.handle_.index);
    ++releasedSinceCompact_;
    slot.component.reset();
}

void World::compactOrder() {
    // Erasing keeps the relative order, then positions are renumbered: in [A, null, B], B moves
    // from 2 to 1. Skipping the renumbering would make a later release blank the wrong entry.
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->order_ = i;
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->order_ = i;
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        std::vector<Component*>& list = phaseLists_[p];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseOrder_[p] = i;
    }
    releasedSinceCompact_ = 0;
}

// Logs the fault and also keeps its text until the next clearScene.
void World::reportBindingFault(std::string_view how, std::string_view operation,
                               std::string_view object) {
    std::string fault =
        fmt::format("{} '{}' on '{}': no component answers it", how, operation, object);
    Log::error("{}", fault);
    bindingFaults_.push_back(std::move(fault));
}

void World::clearScene() {
    // Emptied first, so faults reported by onDestroy during the flush below are kept.
    bindingFaults_.clear();
    for (GameObject* o : objects_) {
        // Persistence is judged at the root: a child goes or stays with its root, whatever its own
        // setting.
        if (o && !o->destroyed_ && !o->transform().parent() && !o->persistent()) destroy(*o);
    }
    // Drops the pending delays of persistent objects too, so those objects stay.
    delayedDestroys_.clear();
    flushDestroyed();
    // Follows the flush, so physics is still in place while onDestroy callbacks run.
    physics_.reset();
}

}  // namespace velorun
