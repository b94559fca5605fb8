#pragma once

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
// Meshes and textures are uploaded once and again only when their version
// changes. Draw calls and triangles of the last frame are counted.
class GlRenderer : public RenderBackend {
  public:
    // The interface of the frame, or null; asked once per frame after the cameras.
    using UiSource = std::function<const UiDrawList*(World&)>;
    static constexpr int kCacheSweepFrames = 120;

    // Null, with the reason, when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    void render(World& world) override;
    FrameStats lastFrameStats() const override { return last_; }

    void setUiSource(UiSource source) { uiSource_ = std::move(source); }
    // The picture on screen after the last render, before it is presented
    // (rows bottom-up). False when nothing was drawn yet.
    bool readScreen(Texture& out);

    std::size_t cachedMeshes() const { return meshes_.size(); }
    std::size_t cachedTextures() const { return textures_ ? textures_->size() : 0; }

  private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec3 center;
        float radius;
        int layer;
        bool mirrored;
    };
    struct Draw {
        const Item* item;
        const Material* material;
        GpuMesh::Range range;
        float distance;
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
        bool fogFollowsBackground = true;
        glm::vec3 fogColor{1.0f};
        float shadowDistance = 0.0f;
        bool shadows = false;
        glm::mat4 shadowMatrix{1.0f};
    };
    struct SceneUniforms {
        GLint model, viewProjection, normalMatrix, shadowMatrix, textureScale, mainTexture,
            shadowMap, color, lit, opaque, shadows, shadowTexel, toLight, lightColor, ambient,
            cameraPosition, fogColor, fogDensity;
    };
    struct TargetEntry {
        std::unique_ptr<GlRenderTarget> target;
        std::weak_ptr<const Texture> owner;
    };

    GlRenderer() = default;
    bool init(std::string& error);
    void collect(World& world);
    void collectRenderer(const MeshRenderer& renderer);
    void setUpLighting(const Light* light, const RenderSettings* settings);
    const Camera* mainCamera() const;
    void renderShadows();
    bool bindTarget(const Camera& camera, glm::ivec2& size);
    void clear(const Camera& camera, glm::ivec4 viewport);
    void renderCamera(const Camera& camera);
    void queueDraws(const Camera& camera, const Frustum& frustum, const glm::vec3& eye);
    void setCameraUniforms(const Camera& camera, const glm::mat4& viewProjection,
                           const glm::vec3& eye);
    void drawQueue(const std::vector<Draw>& queue, bool transparent);
    void drawOne(const Draw& draw);
    void readBackTargets();
    void sweepCaches();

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
    Material defaultMaterial_{"Default", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f)};
    const RenderSettings defaultSettings_;

    std::vector<Item> items_;
    std::vector<CameraEntry> cameras_;
    std::vector<Draw> opaque_;
    std::vector<Draw> transparent_;
    std::vector<Texture*> readBacks_;
    Lighting lighting_;
    glm::ivec2 screenSize_{0};
    FrameStats current_;
    FrameStats last_;
    int framesSinceSweep_ = 0;
    bool renderedOnce_ = false;
};

}  // namespace velorun
