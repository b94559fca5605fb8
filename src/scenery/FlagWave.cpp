#include "scenery/FlagWave.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

void FlagWave::start() {
    if (randomize) {
        // Neighbouring flags should not flap in step.
        const int half = globalScale / 2;
        if (half > 0) globalScale -= random().range(0, half);
        speed += random().range(-kRandomSpeedShare * speed, kRandomSpeedShare * speed);
    }
    glm::vec3 e = transform().localEulerAngles();
    e.y = static_cast<float>(windDirection);
    transform().setLocalEulerAngles(e);
}

glm::vec3 FlagWave::waved(const glm::vec3& v, float t) const {
    const float g = static_cast<float>(globalScale);
    const float s = std::sin(t * speed + v.x * g + v.y * g + v.z * g);
    glm::vec3 out = v;
    if (waveY) out.y += s * scaleY;
    if (waveZ) out.z += s * scaleZ;
    if (waveX) out.x += s * scaleX;
    return out;
}

void FlagWave::update() {
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (renderer && renderer->isStatic()) return;

    // A plain blend of the angle values: from 350 towards 10 it sweeps back through 180.
    glm::vec3 e = transform().localEulerAngles();
    const float blend = std::clamp(time().deltaTime(), 0.0f, 1.0f);
    e.y += (static_cast<float>(windDirection) - e.y) * blend;
    transform().setLocalEulerAngles(e);

    // The ripple is a function of time alone, so a cloth nobody draws can skip it.
    if (!renderer || !renderer->mesh() || engine().drawsNothing()) return;
    Mesh& mesh = *renderer->mesh();
    if (baseHeight.size() != mesh.positions.size()) baseHeight = mesh.positions;
    const auto t = static_cast<float>(time().time());
    // Written in place: the frame loop allocates nothing.
    for (std::size_t i = 0; i < baseHeight.size(); ++i) mesh.positions[i] = waved(baseHeight[i], t);
    mesh.recalculateNormals();
    mesh.markChanged();
}

}  // namespace velorun
