#pragma once

namespace velorun {

// GLSL 3.30 core sources of the renderer's programs.
struct GlShaderSources {
    // Meshes: lit (sun, ambient, shadow map), unlit, and both with distance fog.
    static const char* const kSceneVertex;
    static const char* const kSceneFragment;
    // Depth only, from the sun.
    static const char* const kShadowVertex;
    static const char* const kShadowFragment;
    // 2D user interface in target pixels.
    static const char* const kUiVertex;
    static const char* const kUiFragment;
};

}  // namespace velorun
