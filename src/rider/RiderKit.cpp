/*
 * Applies the rider's kit and bike paint to materials and renderers, and switches the loose bike
 * between thrown and stowed. `dress` takes patterns that `pattern` has looked up, and both
 * tolerate short lists by logging an error and carrying on. `throwBike` and `stowBike` are
 * opposites and must stay so, since each fall uses the pair again.
 */
#include "rider/RiderKit.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "rider/RiderSetupRules.h"

namespace velorun {

namespace {
// Elements 0 to 4, so it must stay one above the highest index, kShorts2.
constexpr std::size_t kKitMaterials = 5;

void colour(const std::vector<std::shared_ptr<Material>>& materials, std::size_t i,
            const glm::vec4& c) {
    if (i < materials.size() && materials[i]) materials[i]->setColor(c);
}

void texture(const std::vector<std::shared_ptr<Material>>& materials, std::size_t i,
             std::shared_ptr<Texture> t) {
    // A null pattern leaves the material's present texture in place.
    if (t && i < materials.size() && materials[i]) materials[i]->setMainTexture(std::move(t));
}

void setBikeCollider(GameObject& bike, bool on) {
    if (auto* box = bike.getComponent<BoxCollider>()) box->setEnabled(on);
}
}  // namespace

void RiderKit::dress(const std::vector<std::shared_ptr<Material>>& materials,
                     const Colours& colours, std::shared_ptr<Texture> jerseyPattern,
                     std::shared_ptr<Texture> shortsPattern) {
    // Only reported: the helpers check each index, so the materials that do exist are still
    // dressed.
    if (materials.size() < kKitMaterials) {
        Log::error("RiderKit: the rider has {} materials, the kit needs {}", materials.size(),
                   kKitMaterials);
    }
    colour(materials, kJersey1, colours[0]);
    colour(materials, kJersey2, colours[1]);
    colour(materials, kShorts1, colours[2]);
    colour(materials, kShorts2, colours[3]);
    texture(materials, kJersey2, std::move(jerseyPattern));
    texture(materials, kShorts2, std::move(shortsPattern));
}

std::shared_ptr<Texture> RiderKit::pattern(const std::vector<std::shared_ptr<Texture>>& patterns,
                                           int number) {
    if (patterns.empty()) return nullptr;
    std::size_t index = RiderSetupRules::patternIndex(number, patterns.size());
    // Spots the fallback by undoing the index: number 3 of 5 gives index 2 and matches, while 9 of
    // 5 gives index 0, and 1 is not 9, so it is logged.
    if (index + 1 != static_cast<std::size_t>(number)) {
        Log::error("RiderKit: pattern {} is not one of the {} patterns; wearing the first", number,
                   patterns.size());
    }
    return patterns[index];
}

void RiderKit::paint(std::initializer_list<MeshRenderer*> renderers,
                     const std::shared_ptr<Material>& paint) {
    // The renderers all share the one material object, and null entries are skipped.
    for (MeshRenderer* r : renderers) {
        if (r) r->setMaterial(0, paint);
    }
}

void RiderKit::showRenderers(GameObject& root, bool visible) {
    std::vector<MeshRenderer*> renderers;
    root.getComponentsInChildren(renderers, true);
    // Switches the renderers, not the objects, so the other components under `root` keep working
    // while hidden.
    for (MeshRenderer* r : renderers) r->setEnabled(visible);
}

void RiderKit::throwBike(GameObject& bike, const glm::vec3& impulse) {
    bike.setActive(true);
    setBikeCollider(bike, true);
    if (auto* body = bike.getComponent<Rigidbody>()) {
        // Must come before the impulse, because a kinematic body does not respond to forces.
        body->setKinematic(false);
        body->addForce(impulse, ForceMode::Impulse);
    }
}

void RiderKit::stowBike(GameObject& bike) {
    bike.setActive(false);
    setBikeCollider(bike, false);
    if (auto* body = bike.getComponent<Rigidbody>()) body->setKinematic(true);
}

}  // namespace velorun
