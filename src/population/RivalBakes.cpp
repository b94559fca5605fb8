/*
 * Splits each bake in two: posing needs the world and runs on the calling thread, filling runs on
 * a worker until finish() collects it.
 */
#include "population/RivalBakes.h"

#include <system_error>

namespace velorun {

GameObject& RivalBakes::spawn(World& world, Resources& resources, int bike,
                              const RiderModel::Materials& materials, GameObject& scratchParent,
                              GameObject& parent) {
    auto posed = std::make_shared<RivalBody::Posed>(
        RivalBody::pose(world, resources, bike, materials, scratchParent));
    Pending& pending = pending_.emplace_back();
    pending.model = &RivalBody::spawn(world, posed->bake, parent);
    pending.posed = posed;
    try {
        // The lambda's own shared pointer keeps the posed data alive while the worker runs.
        pending.filled = std::async(std::launch::async, [posed] { posed->fill(); });
    } catch (const std::system_error&) {
        posed->fill();  // no thread to be had: on this one
    }
    return *pending.model;
}

void RivalBakes::finish() {
    for (Pending& pending : pending_) {
        // Waits, and rethrows what the fill threw; the clips are complete only after this.
        if (pending.filled.valid()) pending.filled.get();
        RivalBody::addClips(*pending.model, pending.posed->bake);
    }
    pending_.clear();
}

}  // namespace velorun
