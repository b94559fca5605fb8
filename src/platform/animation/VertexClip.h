#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace velorun {

// A baked vertex animation: the mesh's vertex positions (and optionally normals) at each
// frame, played at a fixed frame rate.
struct VertexClip {
    std::string name;
    float framesPerSecond = 30.0f;
    bool loop = true;
    std::vector<std::vector<glm::vec3>> frames;
    std::vector<std::vector<glm::vec3>> normals;  // empty, or one list per frame

    int frameCount() const { return static_cast<int>(frames.size()); }
    float length() const {
        return framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
    }
};

}  // namespace velorun
