#pragma once

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/RenderBackend.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/GlUiPainter.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace velorun {

class Camera;
class Light;
class MeshRenderer;
class Texture;
class UiDrawList;
class World;

// Draws a World with OpenGL 3.3 core (a context must be current). Each frame:
// the sun's shadow map around the main camera, then every active, enabled
// Camera by depth (one with a target texture draws into an offscreen buffer and
// its pixels are read back into that texture, rows bottom-up), each visible
// MeshRenderer with one material per sub-mesh (lit by the scene's Light and
// ambient, or unlit, opaque first and transparent ones back to front, with
// distance fog from RenderSettings), and finally the UI draw list on top.
// A renderer's neighbouring opaque sub-meshes go into one draw call (up to
// kMaxSlots of them, sharing kSlotTextures textures and the same sidedness):
// the materials travel as uniform arrays and each fragment picks its own by
// its triangle. Neighbouring opaque draws of the same mesh, pose, sub-meshes and
// materials are one instanced draw call. Overlays are painted in the same pass. The shadow pass
// draws a renderer's whole mesh at once. Meshes and textures are uploaded once and again only when
// their version changes, and a changed mesh only when a pass draws it (its vertices alone when its
// triangles are the same). A renderer given a clip pose draws the clip's frame from the
// copy every renderer of that clip shares; a mesh with a low detail draws it beyond its
// distance. Draw calls, triangles and mesh bytes sent in the last frame are counted.
class GlRenderer : public RenderBackend {
  public:
    // The interface of the frame, or null; asked once per frame after the cameras.
    using UiSource = std::function<const UiDrawList*(World&)>;
    static constexpr int kCacheSweepFrames = 120;
    // Sub-meshes and distinct textures one draw call can take.
    static constexpr std::size_t kMaxSlots = 16;
    static constexpr std::size_t kSlotTextures = 2;
    // Copies of one mesh drawn at once (the scene shader's instance arrays).
    static constexpr std::size_t kMaxInstances = 8;

    // Null, with the reason, when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    // Not started on a context yet, so a scene can be built knowing what will draw it while
    // the window and its context open; start() then builds the shaders (GL thread, once).
    static std::unique_ptr<GlRenderer> createUnstarted();
    bool start(std::string& error);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    void render(World& world) override;
    FrameStats lastFrameStats() const override { return last_; }
    void setQuality(GraphicsQuality::Level level) override;
    // The level in use (Auto already resolved for this renderer).
    GraphicsQuality::Level quality() const override { return quality_; }
    const std::string& rendererName() const { return rendererName_; }
    // True on an OpenGL ES 3.0 context, false on desktop OpenGL 3.3 core.
    bool openGlEs() const { return openGlEs_; }

    void setUiSource(UiSource source) { uiSource_ = std::move(source); }
    // The picture on screen after the last render, before it is presented
    // (rows bottom-up). False when nothing was drawn yet.
    bool readScreen(Texture& out);
    // The screen is this framebuffer (0, the default, is the window's; a context without a
    // window draws its screen into one of its own, colour attachment 0, the screen's size).
    void setScreenFramebuffer(GLuint framebuffer) { screenFramebuffer_ = framebuffer; }

    // Every draw of the following frames goes into `log` (cleared each frame), for working
    // out where draw calls go; null stops it.
    struct DrawRecord {
        const MeshRenderer* renderer;
        const Material* material;
        bool shadowPass;
        int triangles;
    };
    void recordDraws(std::vector<DrawRecord>* log) { drawLog_ = log; }
    // Distance from the eye past which exponential-squared fog of this density lets through
    // less than half a step of an 8-bit channel; nothing there is drawn (infinite without fog).
    static float fogHidesBeyond(float fogDensity);
    // The density whose fog hides everything beyond `distance` (the inverse of the above).
    static float fogDensityHiding(float distance);

    std::size_t cachedMeshes() const { return meshes_.size(); }
    std::size_t cachedMeshBytes() const { return meshes_.uploadedBytes(); }
    std::size_t cachedTextures() const { return textures_ ? textures_->size() : 0; }

  private:
    struct Item {
        const MeshRenderer* renderer;
        const Mesh* source;
        GpuMesh* mesh;
        GLuint vao;  // the mesh's, or its clip pose's; 0 until asked for by a draw
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec3 center;
        float radius;
        int layer;
        bool mirrored;
        bool prepared;  // uploaded (if it had changed) when first drawn this frame
    };
    // Sub-meshes firstSlot .. firstSlot + slotCount - 1 of the item, drawn at once.
    struct Draw {
        const Item* item;
        const Material* material;
        GpuMesh::Range range;
        float distance;
        std::uint32_t firstSlot;
        std::uint32_t slotCount;
    };
    // The textures of one draw, each on its own unit.
    struct TextureUnits {
        std::array<const Texture*, kSlotTextures> textures{};
        std::size_t count = 0;
        // The unit holding `t` (taking a free one), -1 for none, -2 when all are taken.
        int unitFor(const Texture* t);
    };
    struct CameraEntry {
        const Camera* camera;
        std::size_t order;
    };
    struct Lighting {
        glm::vec3 toLight{0.0f, 1.0f, 0.0f};
        glm::vec3 lightColor{0.0f};
        glm::vec3 ambient{1.0f};
        bool fog = true;
        float fogDensity = 0.0f;
        float drawDistance = 0.0f;
        bool fogFollowsBackground = true;
        glm::vec3 fogColor{1.0f};
        float shadowDistance = 0.0f;
        bool shadows = false;
        glm::mat4 shadowMatrix{1.0f};
    };
    struct SceneUniforms {
        GLint model, viewProjection, normalMatrix, shadowMatrix, shadowMap, slotCount, slotBase,
            slotColor, slotOverlayColor, slotScale, slotFlags, opaque, shadows, shadowTexel,
            shadowTaps, toLight, lightColor, ambient, cameraPosition, fogColor, fogDensity;
        std::array<GLint, kSlotTextures> textures;
    };
    // Per instance of the draw being made, reused.
    struct InstanceArrays {
        std::array<glm::mat4, kMaxInstances> model{};
        std::array<glm::mat3, kMaxInstances> normalMatrix{};
    };
    // Uniform arrays of the draw being made, reused.
    struct SlotArrays {
        std::array<glm::vec4, kMaxSlots> color{};
        std::array<glm::vec4, kMaxSlots> overlayColor{};
        std::array<glm::vec4, kMaxSlots> scale{};
        std::array<glm::ivec4, kMaxSlots> flags{};
    };
    struct TargetEntry {
        std::unique_ptr<GlRenderTarget> target;
        std::weak_ptr<const Texture> owner;
    };

    GlRenderer() = default;
    void fitShadowMap();
    void collect(World& world);
    void collectRenderer(const MeshRenderer& renderer);
    // Sends what changed of an item's mesh (or clip pose) the first time a pass draws it; false
    // when there is nothing to draw.
    bool ready(Item& item);
    // The item's whole mesh, at low detail when it has one and lies beyond its distance.
    static GpuMesh::Range wholeMesh(const Item& item, float distance);
    void setUpLighting(const Light* light, const RenderSettings* settings);
    const Camera* mainCamera() const;
    // Shadow casters in the light's box; still ones are drawn once per box into the map's
    // still layer.
    static bool castsInto(const Item& item, const Frustum& box);
    static bool stillCaster(const Item& item);
    std::uint64_t stillSignature(const glm::mat4& lightViewProjection, const Frustum& box) const;
    void drawCasters(const glm::mat4& lightViewProjection, const Frustum& box, bool still);
    void renderShadows();
    bool bindTarget(const Camera& camera, glm::ivec2& size);
    void clear(const Camera& camera, glm::ivec4 viewport);
    void renderCamera(const Camera& camera);
    // The camera's view cut short where the fog has hidden everything.
    glm::mat4 cullingMatrix(const Camera& camera, float aspect) const;
    void queueDraws(const Camera& camera, const Frustum& frustum, const glm::vec3& eye);
    void queueItem(const Item& item, float distance);
    void queueRun(const Item& item, const std::vector<GpuMesh::Range>& subs, float distance);
    const Material& materialOf(const Item& item, std::size_t slot) const;
    // True when sub-mesh `slot` can join a draw that started with `first`.
    bool joins(const Item& item, std::size_t slot, const Material& first,
               TextureUnits& units) const;
    void setCameraUniforms(const Camera& camera, const glm::mat4& viewProjection,
                           const glm::vec3& eye);
    void drawQueue(const std::vector<Draw>& queue, bool transparent);
    // Draws queue[first] with the identical draws that follow it (up to kMaxInstances) as
    // instances; returns how many it took.
    std::size_t drawRun(const std::vector<Draw>& queue, std::size_t first, bool transparent);
    static bool sameDraw(const Draw& a, const Draw& b);
    void setSlots(const Draw& draw);
    void readBackTargets();
    void sweepCaches();

    GraphicsQuality::Level quality_ = GraphicsQuality::Level::High;
    GraphicsQuality::Settings qualitySettings_ =
        GraphicsQuality::settingsOf(GraphicsQuality::Level::High);
    std::string rendererName_;
    bool openGlEs_ = false;
    GlProgram scene_;
    GlProgram shadow_;
    SceneUniforms u_{};
    GLint shadowMvp_ = -1;
    std::unique_ptr<GlTextureCache> textures_;
    GlMeshCache meshes_;
    std::unique_ptr<GlShadowMap> shadowMap_;
    GlUiPainter ui_;
    std::unordered_map<const Texture*, TargetEntry> targets_;
    UiSource uiSource_;
    std::vector<DrawRecord>* drawLog_ = nullptr;
    Material defaultMaterial_{"Default", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)};
    const RenderSettings defaultSettings_{};

    std::vector<Item> items_;
    std::vector<CameraEntry> cameras_;
    std::vector<Draw> opaque_;
    std::vector<Draw> transparent_;
    std::vector<Texture*> readBacks_;
    SlotArrays slots_;
    InstanceArrays instances_;
    Lighting lighting_;
    glm::ivec2 screenSize_{0};
    GLuint screenFramebuffer_ = 0;
    FrameStats current_;
    FrameStats last_;
    int framesSinceSweep_ = 0;
    bool renderedOnce_ = false;
};

}  // namespace velorun
