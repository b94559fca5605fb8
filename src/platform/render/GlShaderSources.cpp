/*
 * Holds the GLSL text of three vertex and fragment pairs: the scene, the depth-only shadow pass
 * and the 2D interface. The scene's vertex stage places each instance and turns the sub-mesh index
 * into a slot; its fragment stage uses that slot to pick colours, tiling and textures, then
 * applies sun, shadow and ambient to lit slots, and fog last. kInstances and kSlots repeat
 * GlRenderer's kMaxInstances and kMaxSlots, so they must change together. Attribute locations are
 * fixed in the text and the vertex arrays have to match them. Varyings link by name and type, so
 * an edit to one stage usually needs the same edit in its partner.
 */
#include "platform/render/GlShaderSources.h"

namespace velorun {

// Every source starts after its #version line, so one text serves both APIs. ES has no
// default float precision in fragment shaders and none for shadow samplers.
const char* const GlShaderSources::kDesktopPrelude = "#version 330 core\n";
// The #version directive has to be the first thing the ES compiler sees, and its own newline ends
// it before the precision lines. In ES fragment shaders int would otherwise default to mediump and
// sampler2D to lowp, so those two lines raise precision rather than supply a missing default.
const char* const GlShaderSources::kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

// Hands back a pointer to a constant string that the caller must not free. The flag is true for
// desktop, the opposite sense of GlRenderer::openGlEs().
const char* GlShaderSources::prelude(bool desktopGl) {
    return desktopGl ? kDesktopPrelude : kEsPrelude;
}

// The varyings are packed in as few vectors as they fit: software GL keeps every
// vector of every binned triangle until the frame is drawn. The shadow-map position
// is found per fragment from the world position (the light's matrix is affine).
const char* const GlShaderSources::kSceneVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uint aSubmesh;
// Copies of one mesh in the same pose and materials are drawn at once, one instance each.
const int kInstances = 8;
uniform mat4 uModel[kInstances];
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix[kInstances];
uniform int uSlotBase;  // the draw's first sub-mesh
out vec4 vWorldPositionU;  // xyz world position, w the texture's u
out vec4 vNormalV;         // xyz normal, w the texture's v
out vec4 vColor;
flat out int vSlot;
void main() {
    vec4 world = uModel[gl_InstanceID] * vec4(aPosition, 1.0);
    vWorldPositionU = vec4(world.xyz, aUv.x);
    vNormalV = vec4(uNormalMatrix[gl_InstanceID] * aNormal, aUv.y);
    vColor = aColor;
    vSlot = int(aSubmesh) - uSlotBase;
    gl_Position = uViewProjection * world;
}
)";

// One draw covers a run of a renderer's sub-meshes (the slots); every vertex carries the
// index of its sub-mesh, so a fragment takes its own sub-mesh's material.
const char* const GlShaderSources::kSceneFragment = R"(const int kSlots = 16;
in vec4 vWorldPositionU;
in vec4 vNormalV;
in vec4 vColor;
flat in int vSlot;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform sampler2DShadow uShadowMap;
uniform int uSlotCount;
uniform vec4 uSlotColor[kSlots];
uniform vec4 uSlotOverlayColor[kSlots];
uniform vec4 uSlotScale[kSlots];         // xy main texture tiling, zw the overlay's
uniform ivec4 uSlotFlags[kSlots];        // x main texture, y overlay texture (-1 none), z lit
uniform bool uOpaque;
uniform bool uShadows;
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;
uniform int uShadowTaps;  // 4 (a 2x2 pattern) or 1
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;

float sunVisibility(vec3 worldPosition, float facing) {
    if (!uShadows) return 1.0;
    vec4 shadowPosition = uShadowMatrix * vec4(worldPosition, 1.0);
    vec3 p = shadowPosition.xyz / shadowPosition.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Grazing light needs more bias against self-shadowing stripes.
    float bias = mix(0.004, 0.0008, facing);
    if (uShadowTaps < 4) return texture(uShadowMap, vec3(p.xy, p.z - bias));
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = (vec2(i % 2, i / 2) - 0.5) * uShadowTexel;
        sum += texture(uShadowMap, vec3(p.xy + offset, p.z - bias));
    }
    return sum * 0.25;
}

// Each unit is sampled once, outside any branch (software GL builds every sample inline),
// with the tiling of the layer that uses it; a unit shared by both layers takes the base
// layer's tiling.
void main() {
    vec3 worldPosition = vWorldPositionU.xyz;
    vec2 uv = vec2(vWorldPositionU.w, vNormalV.w);
    int slot = clamp(vSlot, 0, uSlotCount - 1);
    ivec4 flags = uSlotFlags[slot];
    vec4 scale = uSlotScale[slot];
    vec2 scale0 = flags.x == 0 ? scale.xy : scale.zw;
    vec2 scale1 = flags.x == 1 ? scale.xy : scale.zw;
    vec4 unit0 = texture(uTexture0, uv * scale0);
    vec4 unit1 = texture(uTexture1, uv * scale1);
    vec4 first = flags.x == 0 ? unit0 : (flags.x == 1 ? unit1 : vec4(1.0));
    vec4 base = first * vColor * uSlotColor[slot];
    if (flags.y >= 0) {
        vec4 over = flags.y == 0 ? unit0 : (flags.y == 1 ? unit1 : vec4(1.0));
        vec4 layer = over * uSlotOverlayColor[slot];
        base.rgb = mix(base.rgb, layer.rgb * vColor.rgb, layer.a);
    }
    vec3 rgb = base.rgb;
    if (flags.z != 0) {
        vec3 n = normalize(vNormalV.xyz);
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, uToLight), 0.0);
        float sun = facing > 0.0 ? facing * sunVisibility(worldPosition, facing) : 0.0;
        // A touch of sky from above keeps shaded sides from going flat.
        vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
        rgb = base.rgb * (ambient + uLightColor * sun);
    }
    float distance = length(worldPosition - uCameraPosition);
    float fog = exp(-(uFogDensity * distance) * (uFogDensity * distance));
    rgb = mix(uFogColor, rgb, clamp(fog, 0.0, 1.0));
    fragColor = vec4(rgb, uOpaque ? 1.0 : base.a);
}
)";

// Reads only the position, at the same location 0 as the scene program. The single matrix must
// already include the model transform, because there is no instance array here: each draw places
// one mesh, straight from mesh space to the light's clip space.
const char* const GlShaderSources::kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() {
    gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0);
}
)";

// An empty main is enough because the rasteriser writes depth by itself and the shadow framebuffer
// has no colour attachment. The stage still has to exist, since ES 3.0 does not link a program
// without a fragment shader.
const char* const GlShaderSources::kShadowFragment = R"(void main() {}
)";

// Maps target pixels to clip space: on a target 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5,
// and x = 800 gives 1. Y is not flipped, so y = 0 is the bottom edge of the target. Both parts of
// uTargetSize must be above zero, as they are divisors.
const char* const GlShaderSources::kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texel and vertex colour multiply per channel, so a white opaque texel leaves the plain vertex
// colour, and alphas of 0.5 and 0.5 give 0.25. The shader does not scale rgb by alpha; that is
// left to the blend state.
const char* const GlShaderSources::kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace velorun
