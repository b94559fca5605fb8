#include "scenery/BatchRegroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"

namespace velorun {

void BatchRegroup::start() {
    // The copies build themselves when they start, in this same frame: fold them in after.
    invoke("Regroup", 0.0f);
}

void BatchRegroup::Regroup() {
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
        if (nested) StaticBatcher::combine(root);
    }
}

bool BatchRegroup::runOperation(std::string_view op) {
    return dispatch<BatchRegroup>(op, {{"Regroup", &BatchRegroup::Regroup}});
}

}  // namespace velorun
