/*
 * Groups the static renderers under a root by ground square and hands each group to a StaticBatch,
 * which merges it. Existing batches are looked up first, so that combining again refills them and
 * makes new ones only for squares without one. The renderers are collected afresh on each run,
 * including those the root's own batches already draw.
 */
#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"

namespace velorun {

namespace {

bool ownBatch(const MeshRenderer& r, const std::vector<StaticBatch*>& own) {
    return std::any_of(own.begin(), own.end(),
                       [&r](const StaticBatch* b) { return r.batch() == b->handle(); });
}

// Already drawn by another live batch (a nested group combined on its own)?
bool takenByOtherBatch(const MeshRenderer& r, const std::vector<StaticBatch*>& own) {
    // A renderer drawn by one of the root's own batches is not taken, or a second combine would
    // lose it. A handle that no longer resolves means that batch is gone, so the renderer is free
    // again.
    if (!r.drawnByBatch()) return false;
    if (ownBatch(r, own)) return false;
    return r.gameObject().world().resolveComponent(r.batch()) != nullptr;
}

StaticBatch* batchOfCell(const std::vector<StaticBatch*>& batches, glm::ivec2 cell) {
    for (StaticBatch* b : batches) {
        if (b->cell() == cell) return b;
    }
    return nullptr;
}

// The MeshRenderer must be there before assign() runs, since rebuild() puts the merged mesh into
// it and gives up without one.
StaticBatch& newBatch(GameObject& root, glm::ivec2 cell) {
    GameObject& combined =
        root.world().createObject(std::string(StaticBatcher::kCombinedName), &root);
    combined.setLayer(root.layer());
    combined.addComponent<MeshRenderer>();
    StaticBatch& batch = combined.addComponent<StaticBatch>();
    batch.setCell(cell);
    return batch;
}

}  // namespace

// Height plays no part. Square 0 runs from -125 up to, but not including, 125: x = 125 gives
// floor(1.0) = 1 and x = -130 gives floor(-0.02) = -1. A plain cast would round that last one to
// 0.
glm::ivec2 StaticBatcher::cellOf(const glm::vec3& position) {
    // Squares centred on the origin, so a small group round its root stays whole.
    return {static_cast<int>(std::floor(position.x / kCellSize + 0.5f)),
            static_cast<int>(std::floor(position.z / kCellSize + 0.5f))};
}

// Looks at direct children only, so batches of a group nested deeper are not counted as the root's
// own.
std::vector<StaticBatch*> StaticBatcher::findBatches(const GameObject& root) {
    std::vector<StaticBatch*> batches;
    for (Transform* child : root.transform().children()) {
        GameObject& o = child->gameObject();
        if (o.destroyed() || o.name() != kCombinedName) continue;
        if (auto* batch = o.getComponent<StaticBatch>()) batches.push_back(batch);
    }
    return batches;
}

StaticBatch* StaticBatcher::findBatch(const GameObject& root) {
    std::vector<StaticBatch*> batches = findBatches(root);
    return batches.empty() ? nullptr : batches.front();
}

StaticBatch* StaticBatcher::combine(GameObject& root) {
    std::vector<StaticBatch*> batches = findBatches(root);
    std::vector<MeshRenderer*> found;
    root.getComponentsInChildren(found, true);
    // Pieces by square, in the order they were found.
    std::vector<std::pair<glm::ivec2, std::vector<MeshRenderer*>>> cells;
    for (MeshRenderer* r : found) {
        if (!r->isStatic() || !r->mesh()) continue;
        // The renderer beside a StaticBatch holds merged geometry; collecting it would merge the
        // same triangles twice.
        if (r->gameObject().getComponent<StaticBatch>()) continue;
        if (takenByOtherBatch(*r, batches)) continue;
        const glm::ivec2 cell = cellOf(r->transform().position() - root.transform().position());
        auto it = std::find_if(cells.begin(), cells.end(),
                               [cell](const auto& c) { return c.first == cell; });
        if (it == cells.end()) it = cells.insert(cells.end(), {cell, {}});
        it->second.push_back(r);
    }
    // A square emptied since the last combine keeps its (now empty) batch.
    for (StaticBatch* b : batches) {
        const bool used = std::any_of(cells.begin(), cells.end(),
                                      [b](const auto& c) { return c.first == b->cell(); });
        if (!used) b->assign({});
    }
    StaticBatch* first = nullptr;
    for (const auto& [cell, sources] : cells) {
        StaticBatch* batch = batchOfCell(batches, cell);
        if (!batch) {
            batch = &newBatch(root, cell);
            batches.push_back(batch);
        }
        // A piece that changed squares may still be listed by its old batch. releaseSources()
        // clears only renderers whose handle names that batch, so the order in which the squares
        // are assigned does not matter.
        batch->assign(sources);
        if (!first) first = batch;
    }
    // With no pieces found, an existing batch, by now emptied, is still returned; null means there
    // was none either.
    return first ? first : (batches.empty() ? nullptr : batches.front());
}

}  // namespace velorun
