/*
 * Moves the vertices of its object's mesh up and down each frame, starting from the saved rest
 * shape so that offsets do not pile up.
 */
#include "scenery/Waves.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/PerlinNoise.h"
#include "platform/Time.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

glm::vec3 Waves::heaved(const glm::vec3& v, float t) const {
    const float wave = std::sin(t * speed + v.x + v.y + v.z) * scale;
    const float noise =
        PerlinNoise::sample(v.x + noiseWalk, v.y + std::sin(kNoiseDrift * t)) * noiseStrength;
    return {v.x, v.y + wave + noise, v.z};
}

void Waves::update() {
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh()) return;
    Mesh& mesh = *renderer->mesh();
    // Also takes a new rest shape when the mesh has been swapped for one with another vertex
    // count.
    if (baseHeight.size() != mesh.positions.size()) baseHeight = mesh.positions;
    const auto t = static_cast<float>(time().time());
    for (std::size_t i = 0; i < baseHeight.size(); ++i)
        mesh.positions[i] = heaved(baseHeight[i], t);
    // The normals are worked out from the moved positions, so this follows the loop.
    mesh.recalculateNormals();
    mesh.markChanged();
}

}  // namespace velorun
