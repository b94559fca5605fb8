#pragma once

namespace velorun {

// GLSL sources of the renderer's programs, written once for OpenGL 3.3 core and OpenGL ES
// 3.0: the program puts the API's prelude (#version and precisions) in front.
struct GlShaderSources {
    static const char* const kDesktopPrelude;
    static const char* const kEsPrelude;
    static const char* prelude(bool desktopGl);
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
