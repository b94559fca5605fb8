#include "scenery/BatchRegroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"

namespace velorun {

void BatchRegroup::start() {
    // The copies build themselves when they start, in this same frame: fold them in after.
    invoke("Regroup", 0.0f);
}

namespace {

// A static piece no batch draws yet (a house that left its merging to the group).
bool hasLoosePieces(const GameObject& root) {
    std::vector<MeshRenderer*> renderers;
    root.getComponentsInChildren(renderers, true);
    return std::any_of(renderers.begin(), renderers.end(), [](const MeshRenderer* r) {
        return r->isStatic() && r->mesh() && !r->drawnByBatch() &&
               !r->gameObject().getComponent<StaticBatch>();
    });
}

}  // namespace

bool BatchRegroup::willFold(const GameObject& piece) {
    const auto* regroup = piece.getComponentInParent<BatchRegroup>();
    if (!regroup || regroup->regrouped_ || !regroup->isActiveAndEnabled()) return false;
    return std::any_of(regroup->groups.begin(), regroup->groups.end(),
                       [&piece](Transform* g) { return g && piece.transform().isChildOf(*g); });
}

void BatchRegroup::Regroup() {
    regrouped_ = true;
    for (Transform* group : groups) {
        if (!group) continue;
        GameObject& root = group->gameObject();
        const std::vector<StaticBatch*> own = StaticBatcher::findBatches(root);
        std::vector<StaticBatch*> batches;
        root.getComponentsInChildren(batches, true);
        bool nested = false;
        for (StaticBatch* b : batches) {
            if (std::find(own.begin(), own.end(), b) != own.end()) continue;
            b->assign({});  // its renderers are free again
            world().destroy(b->gameObject());
            nested = true;
        }
        if (nested || hasLoosePieces(root)) StaticBatcher::combine(root);
    }
}

bool BatchRegroup::runOperation(std::string_view op) {
    return dispatch<BatchRegroup>(op, {{"Regroup", &BatchRegroup::Regroup}});
}

}  // namespace velorun
