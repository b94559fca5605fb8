/*
 * Draws a world's meshes, shadows and UI with OpenGL, one frame per call to render. Each frame it
 * gathers the shown renderers as items, sorts the cameras by depth, draws the casters when shadows
 * are on, then culls, queues and draws the items for each camera. Meshes are uploaded when first
 * needed, after culling, and an item remembers the outcome for the frame's other passes. The
 * queues point into items_, so that list must not change until the cameras are done. start must
 * succeed before render, since it builds the programs and the texture cache.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShaderSources.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiDrawList.h"

namespace velorun {

namespace {

// The first unit past those the material slots use, so binding slot textures never displaces the
// shadow map.
constexpr int kShadowTextureUnit = static_cast<int>(GlRenderer::kSlotTextures);
// Negative results of unitFor, apart from real units, which count from 0. kNoTexture also goes to
// the shader in the slot flags.
constexpr int kNoTexture = -1;
constexpr int kUnitsFull = -2;
constexpr std::uint32_t kIndicesPerTriangle = 3;
// The shadowed sphere sits this far along the view, as a share of the shadow distance.
constexpr float kShadowFocusShare = 0.45f;
constexpr float kShadowRadiusShare = 0.6f;
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 2.0f;
// Fog lets through less than this beyond the culling distance: under half a step of an 8-bit
// channel, so what lies there is drawn in the sky's own colour and may as well not be drawn.
constexpr float kFogInvisible = 1.0f / 512.0f;
// FNV-1a, for telling whether the shadow map's still layer must be drawn again.
constexpr std::uint64_t kSignatureSeed = 14695981039346656037ULL;
constexpr std::uint64_t kSignaturePrime = 1099511628211ULL;

// Chains: the result of one call is the h of the next, so the order of the calls matters. It
// hashes raw bytes, so pass only types without padding, whose stray bytes could differ between
// equal values.
std::uint64_t mixSignature(std::uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * kSignaturePrime;
    return h;
}

// With an index buffer bound, GL reads the pointer argument of a draw as a byte offset: first
// index 300 with 2-byte indices gives offset 600.
void* offsetPointer(std::size_t offset) {
    return reinterpret_cast<void*>(offset);
}

bool shown(const Component& c) {
    const GameObject& o = c.gameObject();
    return c.isActiveAndEnabled() && !o.destroyed() && o.activeInHierarchy();
}

// A bounding sphere must still cover the mesh under uneven scale, so the longest axis counts:
// scale (1, 3, 2) turns a radius of 2 into 6.
float largestScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Turns the camera's 0 to 1 rectangle into pixels, cut off at the target's edge. On a 1280 x 720
// target, x = 0.5 with width 1 starts at 640 and is cut from 1280 to 640 wide.
glm::ivec4 viewportOf(const Camera& camera, glm::ivec2 size) {
    const glm::vec4 r = glm::clamp(camera.viewportRect, 0.0f, 1.0f);
    const glm::vec2 s(size);
    glm::ivec4 v(int(r.x * s.x), int(r.y * s.y), int(r.z * s.x), int(r.w * s.y));
    v.z = std::min(v.z, size.x - v.x);
    v.w = std::min(v.w, size.y - v.y);
    return v;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer = createUnstarted();
    if (!renderer->start(error)) return nullptr;
    return renderer;
}

std::unique_ptr<GlRenderer> GlRenderer::createUnstarted() {
    return std::unique_ptr<GlRenderer>(new GlRenderer());
}

GlRenderer::~GlRenderer() = default;

// Needs a current GL context. On false, error names the stage that failed and the renderer must
// not be used; create drops it in that case.
bool GlRenderer::start(std::string& error) {
    if (!scene_.build(GlShaderSources::kSceneVertex, GlShaderSources::kSceneFragment, error)) {
        error = "scene shader: " + error;
        return false;
    }
    if (!shadow_.build(GlShaderSources::kShadowVertex, GlShaderSources::kShadowFragment, error)) {
        error = "shadow shader: " + error;
        return false;
    }
    if (!ui_.init(error)) return false;
    // The locations belong to this link of scene_, so building it again would mean looking them up
    // again. A name the linker dropped gives -1, which the glUniform calls ignore.
    const GLuint p = scene_.id();
    auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    u_ = {.model = at("uModel"),
          .viewProjection = at("uViewProjection"),
          .normalMatrix = at("uNormalMatrix"),
          .shadowMatrix = at("uShadowMatrix"),
          .shadowMap = at("uShadowMap"),
          .slotCount = at("uSlotCount"),
          .slotBase = at("uSlotBase"),
          .slotColor = at("uSlotColor"),
          .slotOverlayColor = at("uSlotOverlayColor"),
          .slotScale = at("uSlotScale"),
          .slotFlags = at("uSlotFlags"),
          .opaque = at("uOpaque"),
          .shadows = at("uShadows"),
          .shadowTexel = at("uShadowTexel"),
          .shadowTaps = at("uShadowTaps"),
          .toLight = at("uToLight"),
          .lightColor = at("uLightColor"),
          .ambient = at("uAmbient"),
          .cameraPosition = at("uCameraPosition"),
          .fogColor = at("uFogColor"),
          .fogDensity = at("uFogDensity"),
          .textures = {at("uTexture0"), at("uTexture1")}};
    shadowMvp_ = shadow_.uniform("uLightModelViewProjection");
    // glGetString can return null, which a std::string must not be built from.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName_ = name ? name : "";
    openGlEs_ = !epoxy_is_desktop_gl();
    // Has to exist before setQuality, which passes the anisotropy on to it.
    textures_ = std::make_unique<GlTextureCache>();
    setQuality(GraphicsQuality::Level::High);
    return true;
}

// Keeps the level that resolve answers for this renderer name and API, which need not be the one
// asked for. A new shadow map size takes effect at the next render, through fitShadowMap.
void GlRenderer::setQuality(GraphicsQuality::Level level) {
    quality_ = GraphicsQuality::resolve(level, rendererName_, openGlEs_);
    qualitySettings_ = GraphicsQuality::settingsFor(quality_, rendererName_);
    textures_->setAnisotropy(qualitySettings_.anisotropy);
}

// Made when first drawn at a size, so the level set at start-up does not make one of its own
// before the saved level replaces it.
void GlRenderer::fitShadowMap() {
    if (!shadowMap_ || shadowMap_->size() != qualitySettings_.shadowMapSize) {
        shadowMap_ = std::make_unique<GlShadowMap>(qualitySettings_.shadowMapSize);
    }
}

// Adds one item with its world placing and bounding sphere, without uploading anything. Renderers
// drawn by a batch are left out here, or their triangles would be drawn twice.
void GlRenderer::collectRenderer(const MeshRenderer& r) {
    if (!r.enabled() || r.drawnByBatch() || !r.mesh()) return;
    const Mesh& mesh = *r.mesh();
    GpuMesh* gpu = meshes_.find(mesh);
    if (!gpu) return;
    Item item;
    item.renderer = &r;
    item.source = &mesh;
    item.mesh = gpu;
    item.vao = 0;
    item.prepared = false;
    item.model = r.transform().localToWorldMatrix();
    const glm::mat3 linear(item.model);
    // The inverse transpose keeps normals at right angles to their surface under uneven scale:
    // stretching x by 2 must halve a normal's x, not double it.
    item.normalMatrix = glm::transpose(glm::inverse(linear));
    // A negative determinant, as from scale (-1, 1, 1), turns the winding of the triangles round;
    // drawRun picks the front face by this.
    item.mirrored = glm::determinant(linear) < 0.0f;
    // Culled by the bounds of what will be drawn, before anything is sent.
    glm::vec3 center = gpu->center;
    float radius = gpu->radius;
    if (r.poseClip() && meshes_.poseBounds(mesh, r.poseClip(), center, radius)) {
        // Asked here because ready may upload the mesh later in this frame, and the request has to
        // come before that first upload.
        GlMeshCache::keepSources(*gpu, mesh);
    } else if (!meshes_.current(*gpu, mesh)) {
        // The uploaded sphere belongs to an older version, so the sphere comes from the mesh's own
        // box. Corners (-1, 0, -1) and (1, 2, 1) give centre (0, 1, 0) and radius about 1.73, half
        // the diagonal.
        const glm::vec3 lo = mesh.boundsMin();
        const glm::vec3 hi = mesh.boundsMax();
        center = (lo + hi) * 0.5f;
        radius = glm::length(hi - lo) * 0.5f;
    }
    item.center = glm::vec3(item.model * glm::vec4(center, 1.0f));
    item.radius = radius * largestScale(item.model);
    item.layer = r.gameObject().layer();
    items_.push_back(item);
}

// Uploads the item's mesh on first use and settles which vertex array draws it. The shadow pass
// and each camera may ask in the same frame; later calls answer from vao, and a failure is
// remembered too, as vao 0.
bool GlRenderer::ready(Item& item) {
    if (item.prepared) return item.vao != 0;
    item.prepared = true;
    const Mesh& mesh = *item.source;
    if (!meshes_.prepare(*item.mesh, mesh)) return false;
    if (mesh.drawOnly() && !mesh.arraysReleased()) item.renderer->mesh()->markUploaded();
    item.vao = item.mesh->vao;
    if (const auto& clip = item.renderer->poseClip()) {
        // When the clip does not fit, posed gives 0 and the mesh is drawn unposed from its own
        // vertex array.
        if (GLuint posed = meshes_.posed(*item.mesh, mesh, clip, item.renderer->poseFrame())) {
            item.vao = posed;
        }
    }
    return item.vao != 0;
}

// The range for a pass that needs no materials, so all sub-meshes go in one draw. queueItem makes
// the same choice of detail for the cameras but keeps the sub-meshes apart.
GpuMesh::Range GlRenderer::wholeMesh(const Item& item, float distance) {
    const GpuMesh& gpu = *item.mesh;
    if (gpu.hasLowDetail() && distance > gpu.lowDetailBeyond) return gpu.lowDetailAll;
    return {0, gpu.indexCount};
}

// Rebuilds the frame's lists from the world. The first shown Light and the first shown
// RenderSettings are used, and further ones are ignored.
void GlRenderer::collect(World& world) {
    items_.clear();
    cameras_.clear();
    for (Component* c : world.componentsOfType<MeshRenderer>()) {
        if (shown(*c)) collectRenderer(*static_cast<const MeshRenderer*>(c));
    }
    for (Component* c : world.componentsOfType<Camera>()) {
        // The place in the world's list is kept because std::sort is not stable: cameras of equal
        // depth still draw in that order.
        if (shown(*c)) cameras_.push_back({static_cast<const Camera*>(c), cameras_.size()});
    }
    const Light* light = nullptr;
    for (Component* c : world.componentsOfType<Light>()) {
        if (!shown(*c)) continue;
        light = static_cast<const Light*>(c);
        break;
    }
    const RenderSettings* settings = nullptr;
    for (Component* c : world.componentsOfType<RenderSettings>()) {
        if (!shown(*c)) continue;
        settings = static_cast<const RenderSettings*>(c);
        break;
    }
    std::sort(cameras_.begin(), cameras_.end(), [](const CameraEntry& a, const CameraEntry& b) {
        if (a.camera->depth != b.camera->depth) return a.camera->depth < b.camera->depth;
        return a.order < b.order;
    });
    setUpLighting(light, settings);
}

// Merges the scene's settings with the limits of the quality level into lighting_. Without
// RenderSettings the defaults apply, except that a light then supplies the ambient colour. The
// shadow map must already exist, which is why render calls fitShadowMap before collect.
void GlRenderer::setUpLighting(const Light* light, const RenderSettings* settings) {
    const RenderSettings& s = settings ? *settings : defaultSettings_;
    Lighting l;
    l.fog = s.fog;
    l.fogDensity = s.fog ? std::max(0.0f, s.fogDensity) : 0.0f;
    // A shorter draw distance brings the fog in with it, so nothing pops out of clear air.
    l.drawDistance = qualitySettings_.drawDistance;
    if (s.fog && std::isfinite(l.drawDistance)) {
        // The density is only ever raised: with a draw distance of 500, fog of 0.001 becomes about
        // 0.005, while fog of 0.01 stays as it is.
        l.fogDensity = std::max(l.fogDensity, fogDensityHiding(l.drawDistance));
    }
    l.fogFollowsBackground = s.fogFollowsBackground;
    l.fogColor = s.fogColor;
    // The quality level caps the scene's distance. A result of 0 switches shadows off below.
    l.shadowDistance = std::clamp(s.shadowDistance, 0.0f, qualitySettings_.shadowDistance);
    l.ambient = s.ambient;
    if (light) {
        // The light shines along its forward axis, while the shader wants the direction back
        // towards it.
        l.toLight = -glm::normalize(light->transform().forward());
        l.lightColor = light->color * light->intensity;
        if (!settings) l.ambient = light->ambient;
        l.shadows = light->shadows && l.shadowDistance > 0.0f && shadowMap_->valid();
    }
    lighting_ = l;
}

// The first camera in depth order that draws to the screen, or the first of all when each has a
// target texture; null without cameras. Its position decides the shadow box and the casters'
// detail, and the other cameras share that one map.
const Camera* GlRenderer::mainCamera() const {
    for (const CameraEntry& e : cameras_) {
        if (!e.camera->targetTexture) return e.camera;
    }
    return cameras_.empty() ? nullptr : cameras_.front().camera;
}

bool GlRenderer::castsInto(const Item& item, const Frustum& box) {
    if (!item.renderer->castShadows()) return false;
    // Slot 0 speaks for the whole mesh: if it is transparent, no sub-mesh casts. A missing
    // material counts as opaque, like the default one.
    const Material* first = item.renderer->material(0);
    if (first && first->shading() == Material::Shading::Transparent) return false;
    return box.intersectsSphere(item.center, item.radius);
}

// What is expected to stay put: static renderers and meshes only the renderer reads (road,
// terrain, batches), never edited since their upload. A guess only: the still layer's
// signature holds their placing, so one that moves after all is drawn again.
bool GlRenderer::stillCaster(const Item& item) {
    const bool placedForGood = item.renderer->isStatic() || item.renderer->mesh()->drawOnly();
    return placedForGood && !item.mesh->changedBefore;
}

// Anything that would change the still layer's picture: the box (which holds the sun's
// direction) and each still caster in it, its mesh's upload and its placing.
std::uint64_t GlRenderer::stillSignature(const glm::mat4& lightViewProjection,
                                         const Frustum& box) const {
    std::uint64_t h = kSignatureSeed;
    h = mixSignature(h, &lightViewProjection, sizeof(lightViewProjection));
    for (const Item& item : items_) {
        if (!stillCaster(item) || !castsInto(item, box)) continue;
        // Addresses serve as identities here, so the signature means something only within this
        // run. Items are mixed in list order, so a mere reordering also causes a redraw.
        h = mixSignature(h, &item.renderer, sizeof(item.renderer));
        h = mixSignature(h, &item.mesh, sizeof(item.mesh));
        // The source's version: the upload happens while the layer is drawn.
        const std::uint64_t version = item.source->version();
        h = mixSignature(h, &version, sizeof(version));
        h = mixSignature(h, &item.model, sizeof(item.model));
    }
    return h;
}

// Draws either the still or the moving casters into the layer now bound. renderShadows has put
// shadow_ in use and made sure of a main camera, which is read here without a check.
void GlRenderer::drawCasters(const glm::mat4& lightViewProjection, const Frustum& box, bool still) {
    const glm::vec3 eye = mainCamera()->transform().position();
    for (Item& item : items_) {
        if (stillCaster(item) != still || !castsInto(item, box)) continue;
        // Checked last, so a mesh outside the box is not uploaded for the shadows' sake.
        if (!ready(item)) continue;
        const glm::mat4 mvp = lightViewProjection * item.model;
        glUniformMatrix4fv(shadowMvp_, 1, GL_FALSE, glm::value_ptr(mvp));
        // Detail goes by the distance to the main camera, not to the light.
        const GpuMesh::Range range = wholeMesh(item, glm::length(item.center - eye));
        glBindVertexArray(item.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), item.mesh->indexType,
                       offsetPointer(std::size_t(range.firstIndex) * item.mesh->indexSize));
        const auto triangles = static_cast<int>(range.indexCount / kIndicesPerTriangle);
        ++current_.drawCalls;
        current_.triangles += triangles;
        if (drawLog_) {
            drawLog_->push_back({item.renderer, item.renderer->material(0), true, triangles});
        }
    }
}

// Still casters go into the map's still layer when the box or they change; each frame the
// map starts from that layer and only the moving casters are drawn.
void GlRenderer::renderShadows() {
    const Camera* main = mainCamera();
    if (!lighting_.shadows || !main) {
        // Clears the flag for the case of a light without a camera; setCameraUniforms passes the
        // flag on to the shader.
        lighting_.shadows = false;
        return;
    }
    const Transform& eye = main->transform();
    // With a shadow distance of 100 the sphere has radius 60 and its centre 45 ahead of the eye,
    // so along the view it reaches from 15 behind to 105 ahead. The part behind takes in ground
    // just beside and behind the camera.
    const float radius = lighting_.shadowDistance * kShadowRadiusShare;
    const glm::vec3 focus =
        eye.position() + eye.forward() * (lighting_.shadowDistance * kShadowFocusShare);
    const glm::mat4 lightViewProjection =
        GlShadowMap::fit(focus, radius, -lighting_.toLight, shadowMap_->size());
    const Frustum box = Frustum::fromMatrix(lightViewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin sheets cast too
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep faces, so a lit surface does not
    // shadow itself through rounding.
    glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
    shadow_.use();
    const std::uint64_t signature = stillSignature(lightViewProjection, box);
    if (!shadowMap_->stillLayerHolds(signature)) {
        shadowMap_->beginStillLayer();
        drawCasters(lightViewProjection, box, true);
        shadowMap_->keepStillLayer(signature);
    }
    shadowMap_->begin(true);
    drawCasters(lightViewProjection, box, false);
    glBindVertexArray(0);
    // The offset is global GL state and would otherwise shift the depths of the cameras' filled
    // triangles as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
    lighting_.shadowMatrix = GlShadowMap::textureMatrix(lightViewProjection);
}

// Binds what the camera draws into and gives its size. False means there is nothing to draw into,
// an empty size or a refused framebuffer, and renderCamera then skips the camera.
bool GlRenderer::bindTarget(const Camera& camera, glm::ivec2& size) {
    Texture* texture = camera.targetTexture.get();
    if (!texture) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        size = screenSize_;
        return size.x > 0 && size.y > 0;
    }
    size = {texture->width(), texture->height()};
    if (size.x <= 0 || size.y <= 0) return false;
    auto [it, inserted] = targets_.try_emplace(texture);
    TargetEntry& entry = it->second;
    // Entries are keyed by address, and a new texture can land on the address of a dead one. An
    // expired owner shows this, and the entry starts afresh instead of trusting the old
    // attachment.
    if (inserted || entry.owner.expired()) {
        entry.target = std::make_unique<GlRenderTarget>();
        entry.owner = texture->weak_from_this();
    }
    if (!entry.target->bind(textures_->renderTarget(*texture), size.x, size.y)) return false;
    // Several cameras may share a texture; the search keeps it to one read-back a frame.
    if (camera.readBackPixels &&
        std::find(readBacks_.begin(), readBacks_.end(), texture) == readBacks_.end()) {
        readBacks_.push_back(texture);
    }
    return true;
}

void GlRenderer::clear(const Camera& camera, glm::ivec4 viewport) {
    if (camera.clearFlags == Camera::ClearFlags::Nothing) return;
    // glClear ignores the viewport but obeys the scissor, so without this a camera covering half
    // the target would wipe the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    // glClear leaves depth alone while depth writes are off.
    glDepthMask(GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == Camera::ClearFlags::Color) {
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

// Hands out units in order of first use and reuses them for repeats: textures A, B, A get 0, 1, 0.
// A missing or empty texture takes no unit, and a full table is left as it was.
int GlRenderer::TextureUnits::unitFor(const Texture* t) {
    if (!t || t->width() <= 0 || t->height() <= 0) return kNoTexture;
    for (std::size_t i = 0; i < count; ++i) {
        if (textures[i] == t) return static_cast<int>(i);
    }
    if (count == textures.size()) return kUnitsFull;
    textures[count] = t;
    return static_cast<int>(count++);
}

const Material& GlRenderer::materialOf(const Item& item, std::size_t slot) const {
    const Material* m = item.renderer->material(slot);
    return m ? *m : defaultMaterial_;
}

// Whether a slot can go into the same draw as the run's first slot. Culling is set once per draw,
// so both must agree on being double-sided, and their textures must fit in the units together.
bool GlRenderer::joins(const Item& item, std::size_t slot, const Material& first,
                       TextureUnits& units) const {
    const Material& m = materialOf(item, slot);
    if (m.shading() == Material::Shading::Transparent || m.doubleSided() != first.doubleSided()) {
        return false;
    }
    // Works on a copy, because a slot may place its main texture and then fail on the overlay's.
    // The caller's table then stays as it was for the slots already accepted.
    TextureUnits trial = units;
    if (trial.unitFor(m.mainTexture().get()) == kUnitsFull) return false;
    if (const Material* o = item.renderer->overlay(slot)) {
        if (trial.unitFor(o->mainTexture().get()) == kUnitsFull) return false;
    }
    units = trial;
    return true;
}

// Transparent sub-meshes draw alone (they are sorted by distance); opaque neighbours
// share a draw while they fit.
void GlRenderer::queueItem(const Item& item, float distance) {
    const GpuMesh& gpu = *item.mesh;
    const bool low = gpu.hasLowDetail() && distance > gpu.lowDetailBeyond;
    queueRun(item, low ? gpu.lowDetail : gpu.submeshes, distance);
}

// Cuts the sub-meshes into draws, each covering as many neighbouring slots as joins and kMaxSlots
// allow. This relies on the sub-meshes lying one after another in the index buffer, so that one
// range spans a run.
void GlRenderer::queueRun(const Item& item, const std::vector<GpuMesh::Range>& subs,
                          float distance) {
    std::size_t i = 0;
    while (i < subs.size()) {
        // An empty sub-mesh starts no draw. One in the middle of a run is harmless, as it adds no
        // indices, and empty ones at the end are trimmed below.
        if (subs[i].indexCount == 0) {
            ++i;
            continue;
        }
        const Material& first = materialOf(item, i);
        std::size_t end = i + 1;
        if (first.shading() == Material::Shading::Transparent) {
            transparent_.push_back(
                {&item, &first, subs[i], distance, static_cast<std::uint32_t>(i), 1});
            i = end;
            continue;
        }
        TextureUnits units;
        // Enters the first slot's textures, so the loop below counts them when it tries the
        // neighbours.
        joins(item, i, first, units);
        while (end < subs.size() && end - i < kMaxSlots && joins(item, end, first, units)) ++end;
        while (end > i + 1 && subs[end - 1].indexCount == 0) --end;
        // Sub-meshes starting at 0, 30 and 90 with 30, 60 and 12 indices become one range from 0
        // with 90 + 12 - 0 = 102 indices.
        const GpuMesh::Range range{
            subs[i].firstIndex,
            subs[end - 1].firstIndex + subs[end - 1].indexCount - subs[i].firstIndex};
        opaque_.push_back({&item, &first, range, distance, static_cast<std::uint32_t>(i),
                           static_cast<std::uint32_t>(end - i)});
        i = end;
    }
}

// Fills both queues for one camera. The layer and frustum tests come before ready, so only meshes
// that pass them are uploaded.
void GlRenderer::queueDraws(const Camera& camera, const Frustum& frustum, const glm::vec3& eye) {
    opaque_.clear();
    transparent_.clear();
    for (Item& item : items_) {
        if (!camera.drawsLayer(item.layer)) continue;
        if (!frustum.intersectsSphere(item.center, item.radius)) continue;
        if (!ready(item)) continue;
        queueItem(item, glm::length(item.center - eye));
    }
    // Opaque grouped by material (fewer state changes), copies of a mesh side by side so they
    // draw as instances.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        // The order of the addresses has no meaning; it only brings equal materials together.
        // drawRun looks no further than the next entries, so copies that end up apart are drawn
        // apart.
        if (a.material != b.material) return a.material < b.material;
        if (a.item->vao != b.item->vao) return a.item->vao < b.item->vao;
        return a.range.firstIndex < b.range.firstIndex;
    });
    // Transparent back to front.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
}

// Sends what stays the same for all of a camera's draws. scene_ must be in use, as glUniform calls
// write to the current program.
void GlRenderer::setCameraUniforms(const Camera& camera, const glm::mat4& viewProjection,
                                   const glm::vec3& eye) {
    const Lighting& l = lighting_;
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(l.shadowMatrix));
    glUniform3fv(u_.cameraPosition, 1, glm::value_ptr(eye));
    glUniform3fv(u_.toLight, 1, glm::value_ptr(l.toLight));
    glUniform3fv(u_.lightColor, 1, glm::value_ptr(l.lightColor));
    glUniform3fv(u_.ambient, 1, glm::value_ptr(l.ambient));
    // Taken per camera, so distant things fade into the background of the camera that sees them.
    const glm::vec3 fog = l.fogFollowsBackground ? glm::vec3(camera.backgroundColor) : l.fogColor;
    glUniform3fv(u_.fogColor, 1, glm::value_ptr(fog));
    glUniform1f(u_.fogDensity, l.fogDensity);
    glUniform1i(u_.shadows, l.shadows ? 1 : 0);
    const float texel = 1.0f / float(shadowMap_->size());
    glUniform2f(u_.shadowTexel, texel, texel);
    glUniform1i(u_.shadowTaps, qualitySettings_.shadowTaps);
    for (std::size_t unit = 0; unit < kSlotTextures; ++unit) {
        glUniform1i(u_.textures[unit], static_cast<GLint>(unit));
    }
    glUniform1i(u_.shadowMap, kShadowTextureUnit);
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    // Later uploads bind to the active unit; keep them off the shadow map's.
    glActiveTexture(GL_TEXTURE0);
}

// Sends the materials of a draw's slots and binds their textures. Units are handed out in the
// order joins used, main texture and then overlay for each slot, so a run accepted there fits here
// as well.
void GlRenderer::setSlots(const Draw& d) {
    const Item& item = *d.item;
    TextureUnits units;
    for (std::uint32_t k = 0; k < d.slotCount; ++k) {
        const std::size_t slot = d.firstSlot + k;
        const Material& m = materialOf(item, slot);
        const Material* overlay = item.renderer->overlay(slot);
        slots_.color[k] = m.color();
        slots_.overlayColor[k] = overlay ? overlay->color() : glm::vec4(0.0f);
        const glm::vec2 overlayScale = overlay ? overlay->textureScale() : glm::vec2(1.0f);
        slots_.scale[k] = glm::vec4(m.textureScale(), overlayScale);
        const int main = units.unitFor(m.mainTexture().get());
        const int layer = overlay ? units.unitFor(overlay->mainTexture().get()) : kNoTexture;
        // An overlay without a texture covers its whole sub-mesh.
        const int overlayUnit = overlay && layer == kNoTexture ? int(kSlotTextures) : layer;
        slots_.flags[k] =
            glm::ivec4(main, overlayUnit, m.shading() == Material::Shading::Unlit ? 0 : 1, 0);
    }
    const auto n = static_cast<GLsizei>(d.slotCount);
    glUniform1i(u_.slotCount, n);
    glUniform1i(u_.slotBase, static_cast<GLint>(d.firstSlot));
    glUniform4fv(u_.slotColor, n, glm::value_ptr(slots_.color[0]));
    glUniform4fv(u_.slotOverlayColor, n, glm::value_ptr(slots_.overlayColor[0]));
    glUniform4fv(u_.slotScale, n, glm::value_ptr(slots_.scale[0]));
    glUniform4iv(u_.slotFlags, n, glm::value_ptr(slots_.flags[0]));
    // Uploads first: an upload binds its texture to the active unit. Unused units get white
    // rather than whatever an earlier draw left there.
    for (std::size_t unit = 0; unit < units.count; ++unit) textures_->get(units.textures[unit]);
    for (std::size_t unit = 0; unit < kSlotTextures; ++unit) {
        textures_->bind(unit < units.count ? units.textures[unit] : nullptr,
                        static_cast<int>(unit));
    }
}

// Whether two draws differ only in their placing, so that they can go out as instances. setSlots
// runs once, for the first of them, hence the comparison of the full material and overlay lists.
// Mirrored ones stay apart because the front face is set per draw.
bool GlRenderer::sameDraw(const Draw& a, const Draw& b) {
    const Item& x = *a.item;
    const Item& y = *b.item;
    return a.material == b.material && x.vao == y.vao && a.range.firstIndex == b.range.firstIndex &&
           a.range.indexCount == b.range.indexCount && a.firstSlot == b.firstSlot &&
           a.slotCount == b.slotCount && x.mirrored == y.mirrored &&
           x.renderer->materials() == y.renderer->materials() &&
           x.renderer->overlays() == y.renderer->overlays();
}

// Draws the entry at first together with the equal ones right after it and returns how many it
// used up, at least 1, by which drawQueue moves on.
std::size_t GlRenderer::drawRun(const std::vector<Draw>& queue, std::size_t first,
                                bool transparent) {
    const Draw& d = queue[first];
    std::size_t count = 1;
    // Transparent draws keep their back-to-front order one by one.
    while (!transparent && count < kMaxInstances && first + count < queue.size() &&
           sameDraw(d, queue[first + count])) {
        ++count;
    }
    for (std::size_t k = 0; k < count; ++k) {
        instances_.model[k] = queue[first + k].item->model;
        instances_.normalMatrix[k] = queue[first + k].item->normalMatrix;
    }
    const Item& item = *d.item;
    const Material& m = *d.material;
    const auto n = static_cast<GLsizei>(count);
    glUniformMatrix4fv(u_.model, n, GL_FALSE, glm::value_ptr(instances_.model[0]));
    glUniformMatrix3fv(u_.normalMatrix, n, GL_FALSE, glm::value_ptr(instances_.normalMatrix[0]));
    glUniform1i(u_.opaque, m.shading() == Material::Shading::Transparent ? 0 : 1);
    setSlots(d);
    if (m.doubleSided()) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    // Front faces wind clockwise on screen; a mirrored object flips that.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(item.vao);
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(d.range.indexCount), item.mesh->indexType,
        offsetPointer(std::size_t(d.range.firstIndex) * item.mesh->indexSize), n);
    // Counts every instance: 300 indices drawn 4 times are 400 triangles, but a single draw call.
    const int triangles = static_cast<int>(d.range.indexCount / kIndicesPerTriangle * count);
    ++current_.drawCalls;
    current_.triangles += triangles;
    if (drawLog_) drawLog_->push_back({item.renderer, d.material, false, triangles});
    return count;
}

void GlRenderer::drawQueue(const std::vector<Draw>& queue, bool transparent) {
    if (queue.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent surfaces are tested against the opaque depth but do not write their own, so they
    // do not hide one another.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glCullFace(GL_BACK);
    for (std::size_t i = 0; i < queue.size();) i += drawRun(queue, i, transparent);
    glBindVertexArray(0);
    // Left on for the next clear, which depends on it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

float GlRenderer::fogHidesBeyond(float fogDensity) {
    if (fogDensity <= 0.0f) return std::numeric_limits<float>::infinity();
    // Solves exp(-(density * distance)^2) = 1/512 for the distance. The root of ln 512 is about
    // 2.5, so a density of 0.01 hides everything beyond about 250.
    return std::sqrt(-std::log(kFogInvisible)) / fogDensity;
}

// The inverse of fogHidesBeyond, for a distance above 0: 250 gives back about 0.01.
float GlRenderer::fogDensityHiding(float distance) {
    return std::sqrt(-std::log(kFogInvisible)) / distance;
}

// A matrix for culling only, with the far plane pulled in to where fog or the draw distance ends
// the view. Drawing keeps the camera's own projection, so depth values do not change.
glm::mat4 GlRenderer::cullingMatrix(const Camera& camera, float aspect) const {
    const float hidden = std::min(fogHidesBeyond(lighting_.fogDensity), lighting_.drawDistance);
    // With a far plane of 1000 and fog hiding beyond 250, culling stops at 250. A limit past the
    // far plane gains nothing, and one at or before the near plane would leave no valid frustum.
    if (camera.orthographic || hidden >= camera.farClip || hidden <= camera.nearClip) {
        return camera.projectionMatrix(aspect) * camera.viewMatrix();
    }
    return glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, hidden) *
           camera.viewMatrix();
}

// Draws one camera from clear to overlay. Opaque draws go first, so that transparent ones blend
// over them and are hidden behind them by the depth test.
void GlRenderer::renderCamera(const Camera& camera) {
    glm::ivec2 size(0);
    if (!bindTarget(camera, size)) return;
    const glm::ivec4 viewport = viewportOf(camera, size);
    if (viewport.z <= 0 || viewport.w <= 0) return;
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    clear(camera, viewport);
    const float aspect = float(viewport.z) / float(viewport.w);
    const glm::mat4 viewProjection = camera.projectionMatrix(aspect) * camera.viewMatrix();
    const glm::vec3 eye = camera.transform().position();
    queueDraws(camera, Frustum::fromMatrix(cullingMatrix(camera, aspect)), eye);
    scene_.use();
    setCameraUniforms(camera, viewProjection, eye);
    drawQueue(opaque_, false);
    drawQueue(transparent_, true);
    if (camera.overlay) {
        // The overlay is laid out over the whole target, not just the camera's viewport.
        glViewport(0, 0, size.x, size.y);
        ui_.draw(*camera.overlay, size, *textures_, current_);
    }
}

// Copies the targets asked for back into their textures' pixels. It runs after the last camera, so
// each copy holds everything drawn into that texture this frame.
void GlRenderer::readBackTargets() {
    // RGBA rows are a multiple of 4 bytes at any width, so this alignment adds no padding and the
    // rows fit the pixel array exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (Texture* texture : readBacks_) {
        auto it = targets_.find(texture);
        if (it == targets_.end()) continue;
        if (!it->second.target->bind(textures_->get(texture), texture->width(),
                                     texture->height())) {
            continue;
        }
        glReadPixels(0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->mutablePixels().data());
        textures_->markCurrent(*texture);
    }
    readBacks_.clear();
    // The loop leaves the last target bound, and what follows expects the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
}

// Does its work once every kCacheSweepFrames frames. Erasing a target entry destroys its
// GlRenderTarget, which deletes the framebuffer and depth buffer.
void GlRenderer::sweepCaches() {
    if (++framesSinceSweep_ < kCacheSweepFrames) return;
    framesSinceSweep_ = 0;
    meshes_.sweep();
    textures_->sweep();
    for (auto it = targets_.begin(); it != targets_.end();) {
        it = it->second.owner.expired() ? targets_.erase(it) : std::next(it);
    }
}

// Draws one frame. The shadow map is fitted before collect, which asks whether it is valid, and
// shadows come before the cameras that sample them. Without a screen size, cameras with target
// textures are still drawn.
void GlRenderer::render(World& world) {
    current_ = {};
    if (drawLog_) drawLog_->clear();
    const Screen& screen = world.engine().screen();
    screenSize_ = {screen.width, screen.height};
    fitShadowMap();
    collect(world);
    renderShadows();
    const bool hasScreen = screenSize_.x > 0 && screenSize_.y > 0;
    if (hasScreen) {
        // The screen starts black where no camera draws.
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
        glViewport(0, 0, screenSize_.x, screenSize_.y);
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraEntry& e : cameras_) renderCamera(*e.camera);
    readBackTargets();
    // The screen's UI goes over the output of all cameras. The source is optional and may return
    // null for a frame without UI.
    if (uiSource_ && hasScreen) {
        if (const UiDrawList* list = uiSource_(world)) {
            glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
            glViewport(0, 0, screenSize_.x, screenSize_.y);
            ui_.draw(*list, screenSize_, *textures_, current_);
        }
    }
    current_.meshBytes = meshes_.takeSentBytes();
    sweepCaches();
    // The counts are published only when complete, so last_ never holds a half-drawn frame.
    last_ = current_;
    renderedOnce_ = true;
}

// Copies the last frame into out, resized to the size that frame was drawn at. False before the
// first render or without a screen size. On a window it must run before the buffers are swapped,
// as the back buffer's content is undefined afterwards.
bool GlRenderer::readScreen(Texture& out) {
    if (!renderedOnce_ || screenSize_.x <= 0 || screenSize_.y <= 0) return false;
    out.resize(screenSize_.x, screenSize_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFramebuffer_);
    // A framebuffer object is read from its colour attachment; GL_BACK is valid only for the
    // default framebuffer, number 0.
    glReadBuffer(screenFramebuffer_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, screenSize_.x, screenSize_.y, GL_RGBA, GL_UNSIGNED_BYTE,
                 out.mutablePixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    return true;
}

}  // namespace velorun
