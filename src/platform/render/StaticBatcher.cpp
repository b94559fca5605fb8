#include "platform/render/StaticBatcher.h"

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"

namespace velorun {

namespace {

// Already drawn by another live batch (a nested group combined on its own)?
bool takenByOtherBatch(const MeshRenderer& r, const StaticBatch* batch) {
    if (!r.drawnByBatch()) return false;
    if (batch && r.batch() == batch->handle()) return false;
    return r.gameObject().world().resolveComponent(r.batch()) != nullptr;
}

}  // namespace

StaticBatch* StaticBatcher::findBatch(const GameObject& root) {
    for (Transform* child : root.transform().children()) {
        GameObject& o = child->gameObject();
        if (o.destroyed() || o.name() != kCombinedName) continue;
        if (auto* batch = o.getComponent<StaticBatch>()) return batch;
    }
    return nullptr;
}

StaticBatch* StaticBatcher::combine(GameObject& root) {
    StaticBatch* batch = findBatch(root);
    std::vector<MeshRenderer*> found;
    root.getComponentsInChildren(found, true);
    std::vector<MeshRenderer*> sources;
    for (MeshRenderer* r : found) {
        if (!r->isStatic() || !r->mesh()) continue;
        if (r->gameObject().getComponent<StaticBatch>()) continue;
        if (takenByOtherBatch(*r, batch)) continue;
        sources.push_back(r);
    }
    if (!batch) {
        if (sources.empty()) return nullptr;
        GameObject& combined = root.world().createObject(std::string(kCombinedName), &root);
        combined.setLayer(root.layer());
        combined.addComponent<MeshRenderer>();
        batch = &combined.addComponent<StaticBatch>();
    }
    batch->assign(sources);
    return batch;
}

}  // namespace velorun
