/*
 * Draws small scenes through a real GL context into textures and checks the pixels read back,
 * along with draw calls, triangles and bytes uploaded. The fixture opens the context, creates the
 * renderer on it and prepares a world without fog; a test adds cameras, quads and lights, calls
 * draw(), then looks at the camera's target texture and the renderer's figures for that frame.
 * Meshes, materials and clips are often edited between two draws to see what the renderer sends
 * again and what it reuses. The last test stands apart: it builds its own scene once per graphics
 * API and compares the two pictures. Where no context can be opened, tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/animation/VertexClip.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlTestContext.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelReadback.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"
#include "platform/ui/UiDrawList.h"

namespace velorun {
namespace {

// The standard camera shows 2 m across this many pixels, so one pixel is 1/32 m and the centre of
// column p is at x = -1 + (p + 0.5) / 32. Column 10 is x = -0.67 and column 54 is x = 0.70.
constexpr int kSize = 64;
// Levels out of 255 that a channel may be off, which leaves room for rounding: half intensity is
// 127.5 and may arrive as 127 or 128.
constexpr int kTolerance = 2;
const glm::u8vec4 kRed{255, 0, 0, 255};
const glm::u8vec4 kGreen{0, 255, 0, 255};
const glm::u8vec4 kBlue{0, 0, 255, 255};
const glm::u8vec4 kWhite{255, 255, 255, 255};
const glm::u8vec4 kBlack{0, 0, 0, 255};

::testing::AssertionResult near(glm::u8vec4 actual, glm::u8vec4 expected) {
    for (int i = 0; i < 4; ++i) {
        // Alpha is compared like the colour channels. The first channel out of tolerance ends the
        // check, but the message prints the whole pixel; the casts to int there make the bytes
        // print as numbers instead of characters.
        if (std::abs(int(actual[i]) - int(expected[i])) > kTolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                   << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                   << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Each call makes a new material object, so editing one quad's material leaves the others alone.
// Tests that want renderers to share a material pass the same pointer around.
std::shared_ptr<Material> material(glm::vec4 color, Material::Shading shading) {
    auto m = std::make_shared<Material>("Test", color);
    m->setShading(shading);
    return m;
}

std::shared_ptr<Material> unlit(glm::vec4 color) {
    return material(color, Material::Shading::Unlit);
}

// Each test draws into small target textures with an orthographic camera at
// the origin looking along +Z that shows -1..1 vertically, so a 2x2 quad at
// z = 5 fills a square target exactly.
class GlRendererTest : public ::testing::Test {
  protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies use
    // renderer_ and settings_ without checking them. The context has to be open before the
    // renderer is created, because creation needs working GL calls.
    void SetUp() override {
        std::string why;
        if (!context_.open(why)) GTEST_SKIP() << "no OpenGL: " << why;
        std::string error;
        renderer_ = GlRenderer::create(error);
        ASSERT_TRUE(renderer_) << error;
        engine_.screen().width = 0;  // no window: draw into textures only
        engine_.screen().height = 0;
        settings_ = &world().createObject("Settings").addComponent<RenderSettings>();
        // Off so that expected colours follow from material and light alone; the fog tests switch
        // it on again.
        settings_->fog = false;
    }

    World& world() { return engine_.world(); }

    // orthographicSize is half the height shown, and the width follows the target's shape: a 64 x
    // 48 target shows 1.33 m to each side. Objects nearer than 0.1 m or farther than 100 m along
    // +Z are clipped. The default name is the one some tests later look up with find("Camera").
    Camera& addCamera(glm::ivec2 size, glm::vec4 background, const char* name = "Camera") {
        auto& camera = world().createObject(name).addComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 1.0f;
        camera.nearClip = 0.1f;
        camera.farClip = 100.0f;
        camera.backgroundColor = background;
        camera.targetTexture = std::make_shared<Texture>(size.x, size.y);
        return camera;
    }

    // The material may be null, which the test of broken data uses. The returned reference belongs
    // to the world's object, so it must not be used after that object is destroyed.
    MeshRenderer& addQuad(glm::vec3 position, glm::vec2 size, std::shared_ptr<Material> m,
                          const char* name = "Quad") {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(position);
        auto& r = o.addComponent<MeshRenderer>();
        r.setMesh(MeshPrimitives::quad(size));
        r.setMaterial(0, std::move(m));
        return r;
    }

    // Covers every pixel only on a square target; a wider one would show background at the sides.
    MeshRenderer& addFullQuad(std::shared_ptr<Material> m) {
        return addQuad({0, 0, 5}, {2, 2}, std::move(m));
    }

    void draw() { renderer_->render(world()); }

    // Members are destroyed in reverse order, so the renderer goes first, while the context it
    // draws with is still open. Moving context_ below renderer_ would break that.
    test::GlTestContext context_;
    Engine engine_;
    std::unique_ptr<GlRenderer> renderer_;
    RenderSettings* settings_ = nullptr;
};

TEST_F(GlRendererTest, RenderTextureIsReadBackAndCroppedByRows) {
    // The view is 2.67 m wide on this target, so the quad's 4 m reach past both sides and only its
    // top edge shows in the picture.
    Camera& camera = addCamera({kSize, 48}, {0, 0, 1, 1});
    // Covers the lower half of the picture: rows 0..23.
    addQuad({0, -0.5f, 5}, {4, 1}, unlit({1, 0, 0, 1}));
    draw();
    const Texture& picture = *camera.targetTexture;
    EXPECT_TRUE(near(picture.pixel(5, 0), kRed));
    // Row 0 is the bottom one. The quad's edge at y = 0 falls between rows 23 and 24, whose
    // centres are at about -0.02 and +0.02, so a shift of a single row would show.
    EXPECT_TRUE(near(picture.pixel(40, 23), kRed));
    EXPECT_TRUE(near(picture.pixel(40, 24), kBlue));
    EXPECT_TRUE(near(picture.pixel(63, 47), kBlue));

    // The top 24 rows are 24..47 and the bottom ones 0..23. Each crop must be one plain colour, so
    // a crop that is off by one row brings in a row of the other colour. The assertions in the
    // loops stop at the first wrong pixel instead of reporting hundreds.
    Texture top = PixelReadback::cropTopRows(picture, 24);
    ASSERT_EQ(top.width(), kSize);
    ASSERT_EQ(top.height(), 24);
    for (const auto& p : top.pixels()) ASSERT_TRUE(near(p, kBlue));
    Texture bottom = PixelReadback::cropRows(picture, 0, 24);
    ASSERT_EQ(bottom.height(), 24);
    for (const auto& p : bottom.pixels()) ASSERT_TRUE(near(p, kRed));
}

TEST_F(GlRendererTest, EachFrameIsReadBackAgain) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 1, 1});
    // The quad covers x from -1 to 0, the left half. Moving it by 1 m swaps the halves, so a
    // picture left over from the first frame would fail both of the later checks.
    MeshRenderer& quad = addQuad({-0.5f, 0, 5}, {1, 2}, unlit({1, 0, 0, 1}));
    draw();
    EXPECT_TRUE(near(camera.targetTexture->pixel(10, 32), kRed));
    EXPECT_TRUE(near(camera.targetTexture->pixel(54, 32), kBlue));
    quad.transform().setPosition({0.5f, 0, 5});
    draw();
    EXPECT_TRUE(near(camera.targetTexture->pixel(10, 32), kBlue));
    EXPECT_TRUE(near(camera.targetTexture->pixel(54, 32), kRed));
}

TEST_F(GlRendererTest, TransparentBackgroundCanBeFilledAfterReadBack) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 0});
    addQuad({-0.5f, 0, 5}, {1, 2}, unlit({1, 0, 0, 1}));
    draw();
    Texture copy = *camera.targetTexture;
    // The quad's edge at x = 0 falls between columns 31 and 32, so exactly 32 x 64 = 2048 pixels
    // keep the background's zero alpha. The fill works on a copy, and the camera's own texture is
    // left as drawn.
    EXPECT_EQ(PixelReadback::replaceTransparent(copy, kGreen), std::size_t(kSize * kSize / 2));
    EXPECT_TRUE(near(copy.pixel(10, 10), kRed));  // the quad is opaque
    EXPECT_TRUE(near(copy.pixel(54, 10), kGreen));
}

// One change to a common scene and the colour expected at one pixel. The scene is a white unlit
// quad filling the view over black, with a sun of 0.5 and an ambient light of 0.2; `at` counts
// from the bottom left.
struct ShadingCase {
    const char* name;
    std::function<void(MeshRenderer&, Light&, RenderSettings&)> setUp;
    glm::ivec2 at;
    glm::u8vec4 expected;
};

// GoogleTest finds this overload by argument type and prints the case's name; without it the
// parameter, which holds a std::function, would be shown as raw bytes.
void PrintTo(const ShadingCase& c, std::ostream* os) {
    *os << c.name;
}

class GlShadingTest : public GlRendererTest, public ::testing::WithParamInterface<ShadingCase> {};

// Nearest filtering keeps the four texels flat. Stretched over 64 pixels each one fills a 32-pixel
// square, and linear filtering would blend them near the borders.
std::shared_ptr<Texture> checker() {
    // Bottom-left red, bottom-right green, top-left blue, top-right white.
    auto t = std::make_shared<Texture>(2, 2);
    t->setPixel(0, 0, kRed);
    t->setPixel(1, 0, kGreen);
    t->setPixel(0, 1, kBlue);
    t->setPixel(1, 1, kWhite);
    t->setFilter(Texture::Filter::Nearest);
    return t;
}

TEST_P(GlShadingTest, CentreOfQuadHasExpectedColour) {
    const ShadingCase& c = GetParam();
    addCamera({kSize, kSize}, {0, 0, 0, 1});
    MeshRenderer& quad = addFullQuad(unlit({1, 1, 1, 1}));
    auto& sun = world().createObject("Sun").addComponent<Light>();
    // Without shadows the light on the quad depends only on the angle between sun and surface. At
    // 0.5 the sun plus the ambient light stays below 1, so a wrong sum cannot hide behind
    // clamping.
    sun.shadows = false;
    sun.color = {0.5f, 0.5f, 0.5f};
    settings_->ambient = {0.2f, 0.2f, 0.2f};
    // Runs after the defaults are in place and before the only draw, so a case can override the
    // material, the lights and the fog settings.
    c.setUp(quad, sun, *settings_);
    draw();
    const Texture& picture = *world().find("Camera")->getComponent<Camera>()->targetTexture;
    EXPECT_TRUE(near(picture.pixel(c.at.x, c.at.y), c.expected));
}

// Replaces the whole material in slot 0, so a texture or scale set on the previous one no longer
// applies.
void setColor(MeshRenderer& r, glm::vec4 c, Material::Shading s) {
    r.setMaterial(0, material(c, s));
}

INSTANTIATE_TEST_SUITE_P(
    Materials, GlShadingTest,
    ::testing::Values(ShadingCase{"UnlitColour",
                                  [](MeshRenderer& r, Light&, RenderSettings&) {
                                      // Unlit colours reach the picture unchanged: 0.2 x 255 = 51,
                                      // 0.6 x 255 = 153 and 1.0 x 255 = 255.
                                      setColor(r, {0.2f, 0.6f, 1.0f, 1}, Material::Shading::Unlit);
                                  },
                                  {32, 32},
                                  {51, 153, 255, 255}},
                      ShadingCase{"VertexColourMultiplies",
                                  [](MeshRenderer& r, Light&, RenderSettings&) {
                                      // Vertex and material colours multiply per channel: 1 x 1,
                                      // 0.5 x 1 and 0 x 0.5 give 255, 127.5 and 0.
                                      auto mesh = MeshPrimitives::quad({2, 2}, {1, 0.5f, 0, 1});
                                      r.setMesh(mesh);
                                      setColor(r, {1, 1, 0.5f, 1}, Material::Shading::Unlit);
                                  },
                                  {32, 32},
                                  {255, 128, 0, 255}},
                      ShadingCase{"TextureAtScaleOne",
                                  [](MeshRenderer& r, Light&, RenderSettings&) {
                                      // Pixel (16, 48) is at about u = 0.26, v = 0.76, in the
                                      // top-left texel. A picture flipped either way would show
                                      // another of the four colours.
                                      r.material(0)->setMainTexture(checker());
                                  },
                                  {16, 48},
                                  kBlue},
                      ShadingCase{"TextureScaleTiles",
                                  [](MeshRenderer& r, Light&, RenderSettings&) {
                                      r.material(0)->setMainTexture(checker());
                                      // The same pixel now samples u = 0.52 and v = 1.52. The
                                      // texture repeats, so v becomes 0.52 and both land in the
                                      // top-right texel, which is white.
                                      r.material(0)->setTextureScale({2, 2});
                                  },
                                  {16, 48},
                                  kWhite},
                      ShadingCase{"LitFacingTheSun",
                                  [](MeshRenderer& r, Light& sun, RenderSettings&) {
                                      setColor(r, {1, 1, 1, 1}, Material::Shading::Lit);
                                      // The light sits at the origin, so looking at (0, 0, 1)
                                      // sends its rays along +Z, straight onto the face the camera
                                      // sees. The sum is 0.17 + 0.5 = 0.67, and 0.67 x 255 is
                                      // about 171.
                                      sun.transform().lookAt(
                                          glm::vec3(0, 0, 1));  // shining along +Z
                                  },
                                  {32, 32},
                                  // ambient 0.2 x 0.85 (sideways sky share) + sun 0.5
                                  {171, 171, 171, 255}},
                      ShadingCase{"LitFromBehindGetsOnlyAmbient",
                                  [](MeshRenderer& r, Light& sun, RenderSettings&) {
                                      setColor(r, {1, 1, 1, 1}, Material::Shading::Lit);
                                      // The rays now run towards the camera and strike the far
                                      // side, so the sun must add nothing: 0.17 x 255 is about 43.
                                      sun.transform().lookAt(glm::vec3(0, 0, -1));
                                  },
                                  {32, 32},
                                  {43, 43, 43, 255}},
                      ShadingCase{"TransparentBlendsOverBackground",
                                  [](MeshRenderer& r, Light&, RenderSettings&) {
                                      // The expected alpha is still 255: blending a
                                      // half-transparent surface over an opaque background must
                                      // not leave the target itself see-through.
                                      setColor(r, {1, 1, 1, 0.5f}, Material::Shading::Transparent);
                                  },
                                  {32, 32},
                                  // lit as in LitFacingTheSun (171), half of it over black
                                  {86, 86, 86, 255}},
                      ShadingCase{"FogFadesToTheBackground",
                                  [](MeshRenderer& r, Light&, RenderSettings& s) {
                                      // The view is orthographic, so the quad still fills it at 50
                                      // m, well inside the far clip of 100. Density times distance
                                      // is 0.02 x 50 = 1, and white over black keeps 255 x 0.368,
                                      // about 94.
                                      r.transform().setPosition({0, 0, 50});
                                      s.fog = true;
                                      s.fogDensity = 0.02f;  // visibility exp(-1) at 50 m
                                  },
                                  {32, 32},
                                  {94, 94, 94, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// The turn is in degrees about Y, around the quad's own centre, so the middle pixel is covered
// whichever side faces the camera. A visible face shows red, a hidden one the blue background.
struct CullingCase {
    const char* name;
    float turnDegrees;
    glm::vec3 scale;
    bool doubleSided;
    bool visible;
};

void PrintTo(const CullingCase& c, std::ostream* os) {
    *os << c.name;
}

class GlCullingTest : public GlRendererTest, public ::testing::WithParamInterface<CullingCase> {};

TEST_P(GlCullingTest, BackFacesAreHiddenUnlessDoubleSided) {
    const CullingCase& c = GetParam();
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 1, 1});
    MeshRenderer& quad = addFullQuad(unlit({1, 0, 0, 1}));
    quad.material(0)->setDoubleSided(c.doubleSided);
    quad.transform().setEulerAngles({0, c.turnDegrees, 0});
    quad.transform().setLocalScale(c.scale);
    draw();
    EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), c.visible ? kRed : kBlue));
}

// A scale of -1 in X reverses the winding of the triangles on screen. The renderer has to allow
// for that, or the mirrored quad would vanish when facing the camera and appear when turned away.
INSTANTIATE_TEST_SUITE_P(
    Faces, GlCullingTest,
    ::testing::Values(CullingCase{"Facing", 0, {1, 1, 1}, false, true},
                      CullingCase{"TurnedAway", 180, {1, 1, 1}, false, false},
                      CullingCase{"TurnedAwayDoubleSided", 180, {1, 1, 1}, true, true},
                      CullingCase{"Mirrored", 0, {-1, 1, 1}, false, true},
                      CullingCase{"MirroredTurnedAway", 180, {-1, 1, 1}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, CamerasDrawByDepthWithTheirClearFlagsAndLayers) {
    Camera& back = addCamera({kSize, kSize}, {1, 0, 0, 1}, "Back");
    Camera& front = addCamera({kSize, kSize}, {0, 1, 0, 1}, "Front");
    // Both cameras write to one texture, so what is left in it depends on their order: the front
    // camera's higher depth makes it draw second.
    front.targetTexture = back.targetTexture;
    front.depth = 1;
    // Clears depth but keeps colour, so the red laid down by the back camera remains wherever the
    // front camera draws nothing.
    front.clearFlags = Camera::ClearFlags::DepthOnly;
    constexpr int kOverlayLayer = 5;
    // The two masks are complements: bit 5 is the front camera's only layer and the only one the
    // back camera leaves out. The quad on that layer can therefore reach the picture through the
    // front camera alone.
    back.cullingMask = Camera::kAllLayers & ~(1u << kOverlayLayer);
    front.cullingMask = 1u << kOverlayLayer;
    MeshRenderer& quad = addQuad({-0.5f, 0, 5}, {1, 2}, unlit({0, 0, 1, 1}));
    quad.gameObject().setLayer(kOverlayLayer);
    const Texture& picture = *back.targetTexture;

    draw();
    EXPECT_TRUE(near(picture.pixel(10, 32), kBlue));  // drawn by the front camera only
    EXPECT_TRUE(near(picture.pixel(54, 32), kRed));   // the back camera's background

    // Clearing colour as well wipes what the back camera drew, so green replaces red beside the
    // quad.
    front.clearFlags = Camera::ClearFlags::Color;
    draw();
    EXPECT_TRUE(near(picture.pixel(54, 32), kGreen));

    front.setEnabled(false);
    draw();
    EXPECT_TRUE(near(picture.pixel(10, 32), kRed));  // the back camera skips that layer
    EXPECT_TRUE(near(picture.pixel(54, 32), kRed));
}

TEST_F(GlRendererTest, StaticBatchingTurnsManyDrawsIntoOne) {
    addCamera({kSize, kSize}, {0, 0, 0, 1});
    auto shared = unlit({1, 1, 0, 1});
    GameObject& street = world().createObject("Street");
    // The quads stand at x = -0.6, 0 and 0.6 with gaps of 0.1 m, so they do not overlap and the
    // middle one covers the sampled pixel. They share one material, are marked static and hang
    // under one parent, which is what the batcher is handed.
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& r = addQuad({-0.6f + 0.6f * float(i), 0, 5}, {0.5f, 0.5f}, shared);
        r.setStatic(true);
        r.transform().setParent(&street.transform());
    }
    draw();
    // Each quad has its own mesh here, so every one costs a draw: 3 calls of 2 triangles.
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 3);
    EXPECT_EQ(renderer_->lastFrameStats().triangles, 6);
    const glm::u8vec4 middle =
        world().find("Camera")->getComponent<Camera>()->targetTexture->pixel(32, 32);

    // A null result would mean nothing was merged, and the counts below would say nothing about
    // batching. Merging has to lower the draw calls only; the 6 triangles and the colour in the
    // middle stay the same.
    ASSERT_NE(StaticBatcher::combine(street), nullptr);
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer_->lastFrameStats().triangles, 6);
    const Texture& picture = *world().find("Camera")->getComponent<Camera>()->targetTexture;
    EXPECT_TRUE(near(picture.pixel(32, 32), middle));
    EXPECT_TRUE(near(picture.pixel(32, 32), {255, 255, 0, 255}));
}

// The merged mesh is only drawn: once uploaded, its CPU arrays go, and it still draws frame
// after frame; the pieces keep theirs for the next rebuild.
TEST_F(GlRendererTest, ABatchLetsGoOfItsArraysOnceUploadedAndStillDraws) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    GameObject& street = world().createObject("Street");
    MeshRenderer& piece = addQuad({0, 0, 5}, {2, 2}, unlit({1, 1, 0, 1}));
    piece.setStatic(true);
    piece.transform().setParent(&street.transform());
    StaticBatch* batch = StaticBatcher::combine(street);
    ASSERT_NE(batch, nullptr);
    // Holding the merged mesh by shared pointer lets the test watch its arrays from before the
    // first draw until after they are emptied.
    const std::shared_ptr<Mesh> merged = batch->combinedRenderer()->mesh();
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->positions.size(), 4u) << "kept until something draws it";
    // The first pass uploads the mesh and empties its arrays; the other two can only draw from
    // what is already on the GPU. The vertex and triangle counts must outlive the arrays.
    for (int frame = 0; frame < 3; ++frame) {
        draw();
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1) << frame;
        EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), {255, 255, 0, 255})) << frame;
        EXPECT_TRUE(merged->positions.empty()) << frame;
        EXPECT_EQ(merged->vertexCount(), 4u);
        EXPECT_EQ(merged->triangleCount(), 2u);
    }
    EXPECT_EQ(piece.mesh()->positions.size(), 4u);

    // Hiding the piece rebuilds the batch from the pieces: nothing is drawn, then it is back.
    piece.setEnabled(false);
    // The step comes between the switch and the draw so that the batch can react to the change;
    // zero seconds keep the scene's time where it is. The rebuild relies on the piece's own four
    // positions, checked just above, since the merged arrays are gone.
    engine_.step(0.0f);
    draw();
    EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), kBlack));
    piece.setEnabled(true);
    engine_.step(0.0f);
    draw();
    EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), {255, 255, 0, 255}));
}

// A draw-only mesh waiting to be drawn keeps its normals and colours packed; lit, with a
// colour per vertex and normals leaning every way, it draws the picture its arrays drew.
TEST_F(GlRendererTest, AMeshWaitingPackedDrawsThePictureItsArraysDrew) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    auto& sun = world().createObject("Sun").addComponent<Light>();
    sun.transform().setForward(glm::normalize(glm::vec3(0.3f, -0.5f, 1.0f)));
    // A copy, so the colours and normals can be edited without touching the mesh the primitive
    // returned.
    auto mesh = std::make_shared<Mesh>(*MeshPrimitives::quad({2, 2}));
    const glm::vec4 colors[] = {
        {1, 0.2f, 0.1f, 1}, {0.1f, 0.9f, 0.3f, 1}, {0.2f, 0.3f, 1, 1}, {0.7f, 0.7f, 0.05f, 1}};
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        mesh->colors[i] = colors[i % 4];
        // The two conditions give each of the four vertices a different normal, all with negative
        // z and so leaning towards the camera. A mix-up between vertices, or a normal that lost a
        // component, changes the shading across the quad.
        mesh->normals[i] =
            glm::normalize(glm::vec3(i % 2 ? 0.6f : -0.4f, i < 2 ? 0.5f : -0.3f, -1));
    }
    // The arrays were edited directly, so the mesh has to be told; the renderer goes by this mark
    // when deciding what to send.
    mesh->markChanged();
    MeshRenderer& quad = addFullQuad(material({1, 1, 1, 1}, Material::Shading::Lit));
    quad.setMesh(mesh);
    draw();
    // A copy of the pixels, because the next draw overwrites the texture.
    const std::vector<glm::u8vec4> before = camera.targetTexture->pixels();

    // This copy is made after a draw, which works because `mesh` is not draw-only and still has
    // its arrays. Packing comes before the copy's own first draw, so the packed form is what gets
    // uploaded.
    auto waiting = std::make_shared<Mesh>(*mesh);
    waiting->setDrawOnly(true);
    waiting->packAttributes();
    ASSERT_TRUE(waiting->attributesPacked());
    quad.setMesh(waiting);
    draw();
    // Compared for exact equality, not within the tolerance: packing early must not change a
    // single level.
    EXPECT_EQ(camera.targetTexture->pixels(), before);
    EXPECT_TRUE(waiting->arraysReleased()) << "uploaded, so let go of";
}

// Small meshes go up with 16-bit indices, big ones with 32-bit: both draw the same.
TEST_F(GlRendererTest, MeshesBeyondSixteenBitIndicesDrawToo) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 1, 1});
    for (std::size_t unused : {std::size_t(0), std::size_t(70000)}) {
        SCOPED_TRACE(unused);
        auto mesh = std::make_shared<Mesh>();
        // 70000 vertices ahead of the quad push its indices past 65535, the largest 16-bit value.
        // If they were cut to 16 bits, 70000 would become 4464, one of these unused vertices
        // behind the camera, and the quad would disappear.
        for (std::size_t i = 0; i < unused; ++i) mesh->addVertex({0, 0, -50});
        const Mesh quad = *MeshPrimitives::quad({2, 2});
        mesh->append(quad);
        MeshRenderer& r = addFullQuad(unlit({1, 0, 0, 1}));
        r.setMesh(mesh);
        draw();
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
        EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), kRed));
        EXPECT_TRUE(near(camera.targetTexture->pixel(1, 1), kRed));
        // Without removing the first quad the second pass would count two draws. The step after
        // destroy() lets the world finish the removal before the next draw.
        world().destroy(r.gameObject());
        engine_.step(0.0f);
    }
}

// A renderer that meets a mesh whose arrays are already gone has nothing to upload: it
// draws nothing rather than an empty buffer.
TEST_F(GlRendererTest, AMeshLetGoOfBeforeItWasUploadedIsNotDrawn) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 1, 1});
    MeshRenderer& quad = addFullQuad(unlit({1, 0, 0, 1}));
    // Released before any draw, so no earlier upload exists that the renderer could fall back on.
    quad.mesh()->releaseArrays();
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 0);
    EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), kBlue));
}

TEST_F(GlRendererTest, EditedMeshesTexturesAndMaterialsShowOnTheNextFrame) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    auto texture = std::make_shared<Texture>(1, 1, kWhite);
    MeshRenderer& quad = addFullQuad(unlit({1, 1, 1, 1}));
    quad.material(0)->setMainTexture(texture);
    const Texture& picture = *camera.targetTexture;
    draw();
    ASSERT_TRUE(near(picture.pixel(32, 32), kWhite));

    quad.material(0)->setColor({1, 0, 1, 1});
    draw();
    EXPECT_TRUE(near(picture.pixel(32, 32), {255, 0, 255, 255}));

    // setPixel() alone is enough for the texture to be sent again, whereas the mesh's colour
    // array, written directly further down, needs markChanged().
    texture->setPixel(0, 0, kGreen);
    draw();
    EXPECT_TRUE(near(picture.pixel(32, 32), kBlack));  // magenta x green

    quad.material(0)->setColor({1, 1, 1, 1});
    for (auto& c : quad.mesh()->colors) c = {0.5f, 1, 0.5f, 1};
    quad.mesh()->markChanged();
    draw();
    EXPECT_TRUE(near(picture.pixel(32, 32), {0, 255, 0, 255}));
    // The edits must update the mesh's existing cache entry; a count of 2 would mean that an
    // edited mesh was stored as a new one.
    EXPECT_EQ(renderer_->cachedMeshes(), 1u);
}

// Four columns of one mesh, one sub-mesh each, seen through a 64-pixel square target.
struct Columns {
    static constexpr int kCount = 4;
    // The centre of a column: with 64 pixels and 4 columns, 16 x column + 8, which gives 8, 24, 40
    // and 56.
    static int pixelX(int column) { return column * kSize / kCount + kSize / (2 * kCount); }
    static std::shared_ptr<Mesh> mesh() {
        auto mesh = std::make_shared<Mesh>();
        const float width = 2.0f / float(kCount);
        for (int c = 0; c < kCount; ++c) {
            // Each column is 0.5 m wide, with centres at x = -0.75, -0.25, 0.25 and 0.75, so
            // together they span the view exactly. The last argument of append() is the sub-mesh
            // that receives the quad, one per column.
            const glm::vec3 at(-1.0f + width * (float(c) + 0.5f), 0.0f, 0.0f);
            mesh->append(*MeshPrimitives::quad({width, 2.0f}), glm::translate(glm::mat4(1.0f), at),
                         static_cast<std::size_t>(c));
        }
        mesh->markChanged();
        return mesh;
    }
};

TEST_F(GlRendererTest, NeighbouringSubMeshesShareADrawAndKeepTheirOwnMaterials) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    GameObject& o = world().createObject("Columns");
    o.transform().setPosition({0, 0, 5});
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(Columns::mesh());
    auto blueTexture = std::make_shared<Texture>(1, 1, kBlue);
    auto textured = unlit({1, 1, 1, 1});
    textured->setMainTexture(blueTexture);
    // Four different materials, only one of them with a texture, must still go out in a single
    // draw of 4 x 2 = 8 triangles.
    r.setMaterials({unlit({1, 0, 0, 1}), unlit({0, 1, 0, 1}), textured, unlit({1, 1, 1, 1})});
    const Texture& picture = *camera.targetTexture;
    const glm::u8vec4 expected[Columns::kCount] = {kRed, kGreen, kBlue, kWhite};
    // Transparent ones are lit (by the ambient light alone here), so that column is skipped.
    auto columnsAsExpected = [&] {
        for (int c = 0; c < Columns::kCount; ++c) {
            if (r.material(c)->shading() == Material::Shading::Transparent) continue;
            EXPECT_TRUE(near(picture.pixel(Columns::pixelX(c), kSize / 2), expected[c]))
                << "column " << c;
        }
    };

    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer_->lastFrameStats().triangles, 8);
    columnsAsExpected();

    // A transparent sub-mesh is drawn on its own, a change of sidedness starts a new draw,
    // and so does a texture past the ones a draw can hold.
    const struct {
        const char* what;
        std::function<void()> change;
        int draws;
    } cases[] = {
        {"transparent", [&] { r.material(1)->setShading(Material::Shading::Transparent); }, 3},
        {"double-sided",
         [&] {
             r.material(1)->setShading(Material::Shading::Unlit);
             r.material(3)->setDoubleSided(true);
         },
         2},
        {"more textures",
         [&] {
             r.material(3)->setDoubleSided(false);
             // White textures leave the colours as they were, so the same expectations hold, but
             // every column now has a texture of its own.
             for (int c : {0, 1, 3}) {
                 r.material(c)->setMainTexture(std::make_shared<Texture>(1, 1, kWhite));
             }
         },
         int((Columns::kCount + GlRenderer::kSlotTextures - 1) / GlRenderer::kSlotTextures)},
    };
    for (const auto& c : cases) {
        c.change();
        draw();
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.draws) << c.what;
        columnsAsExpected();
    }
}

// The two triangles of a quad in two sub-meshes share the diagonal's vertices; each
// half still takes its own material in the one draw.
TEST_F(GlRendererTest, SubMeshesSharingVerticesKeepTheirOwnMaterials) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    MeshRenderer& r = addFullQuad(unlit({1, 0, 0, 1}));
    Mesh& mesh = *r.mesh();
    ASSERT_EQ(mesh.submeshes[0].size(), 6u);
    // The second triangle's indices are copied into the new sub-mesh before resize(3) cuts them
    // from the first; the other order would lose them. push_back may move the lists, so
    // submeshes[0] is looked up again afterwards.
    mesh.submeshes.push_back({mesh.submeshes[0].begin() + 3, mesh.submeshes[0].end()});
    mesh.submeshes[0].resize(3);
    mesh.markChanged();
    r.setMaterials({unlit({1, 0, 0, 1}), unlit({0, 1, 0, 1})});
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    int red = 0;
    int green = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::u8vec4 p = camera.targetTexture->pixel(x, y);
            // Pixels on the diagonal may mix both colours and then count for neither. Each half of
            // 2048 pixels is therefore allowed to fall short by up to 128, two pixels per row.
            red += near(p, kRed) ? 1 : 0;
            green += near(p, kGreen) ? 1 : 0;
        }
    }
    // Half each, less the diagonal's pixels.
    const int half = kSize * kSize / 2;
    EXPECT_GT(red, half - 2 * kSize);
    EXPECT_GT(green, half - 2 * kSize);
}

TEST_F(GlRendererTest, OverlayPaintsItsColourWhereItsTextureCoversInTheSamePass) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    MeshRenderer& quad = addFullQuad(unlit({1, 0, 0, 1}));
    // The mask is white throughout and differs only in alpha. Nearest filtering and clamping keep
    // the two texels apart, so that neither blends into the other at the middle or at the outer
    // edges.
    auto mask = std::make_shared<Texture>(2, 1, glm::u8vec4(255, 255, 255, 0));
    mask->setPixel(0, 0, kWhite);  // the left texel covers, the right one does not
    mask->setFilter(Texture::Filter::Nearest);
    mask->setWrap(Texture::Wrap::Clamp);
    auto pattern = unlit({0, 0, 1, 1});
    pattern->setMainTexture(mask);
    quad.setOverlay(0, pattern);
    const Texture& picture = *camera.targetTexture;
    auto halves = [&] {
        // Samples four columns in from either side, well away from the border between the texels.
        return std::pair{picture.pixel(4, kSize / 2), picture.pixel(kSize - 4, kSize / 2)};
    };

    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    auto [a, b] = halves();
    // Which side of the picture the mask's left texel lands on is not what this test is about, so
    // the first frame settles it. Later frames are then held to the same side, and a pattern that
    // swapped sides would fail.
    const bool blueFirst = near(a, kBlue);
    EXPECT_TRUE(near(blueFirst ? a : b, kBlue));
    EXPECT_TRUE(near(blueFirst ? b : a, kRed));

    // Both layers are read at draw time.
    pattern->setColor({0, 1, 0, 1});
    quad.material(0)->setColor({1, 1, 1, 1});
    draw();
    std::tie(a, b) = halves();
    EXPECT_TRUE(near(blueFirst ? a : b, kGreen));
    EXPECT_TRUE(near(blueFirst ? b : a, kWhite));

    // With no texture there is no alpha to hold the pattern back, so its colour hides the base
    // material on both sides.
    pattern->setMainTexture(nullptr);  // covers everything
    draw();
    std::tie(a, b) = halves();
    EXPECT_TRUE(near(a, kGreen));
    EXPECT_TRUE(near(b, kGreen));
}

TEST_F(GlRendererTest, SunCastsShadowsOnTheGround) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    // The view is now 20 m across, which the 20 x 20 m ground fills exactly, so no background
    // shows in the comparison.
    camera.orthographicSize = 10.0f;
    camera.transform().setPosition({0, 20, 0});
    camera.transform().setEulerAngles({90, 0, 0});  // looking down, +X to the right
    auto& sun = world().createObject("Sun").addComponent<Light>();
    // The rays move 1 m towards +X for each metre they fall. The box spans x = -1..1 at heights
    // 2..4, so its shadow covers x = 1..5 on the ground. Seen from above the box itself covers
    // only x = -1..1 and does not hide the shaded pixel.
    sun.transform().setForward(glm::normalize(glm::vec3(1, -1, 0)));
    GameObject& ground = world().createObject("Ground");
    auto& g = ground.addComponent<MeshRenderer>();
    g.setMesh(MeshPrimitives::plane({20, 20}));
    g.setMaterial(0, material({1, 1, 1, 1}, Material::Shading::Lit));
    GameObject& box = world().createObject("Box");
    box.transform().setPosition({0, 3, 0});
    auto& b = box.addComponent<MeshRenderer>();
    b.setMesh(MeshPrimitives::box({2, 2, 2}));
    b.setMaterial(0, g.materials()[0]);
    // 1 pixel = 20/64 m: x = 3.5 lies in the box's shadow, x = -6 in the sun.
    const glm::ivec2 shaded(43, 32);
    const glm::ivec2 sunny(13, 32);

    draw();
    const Texture& picture = *camera.targetTexture;
    const int dark = picture.pixel(shaded.x, shaded.y).r;
    const int bright = picture.pixel(sunny.x, sunny.y).r;
    // Ambient light still reaches the shadow, so it is not black; being at least 30% darker than
    // the sunlit ground is enough.
    EXPECT_LT(dark, bright * 7 / 10);

    // With shadows off the same pixel must match the sunlit one, which shows that the darkness
    // came from the shadow and not from its place on the ground.
    sun.shadows = false;
    draw();
    EXPECT_NEAR(picture.pixel(shaded.x, shaded.y).r, bright, kTolerance);
}

// Static casters go into the shadow map's still layer once; after that only the moving one
// is drawn in the shadow pass, and every shadow stays where its caster is, a static caster
// that is moved after all included.
TEST_F(GlRendererTest, StillCastersAreDrawnOnceAndEveryShadowFollowsItsCaster) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    camera.orthographicSize = 10.0f;
    camera.transform().setPosition({0, 20, 0});
    camera.transform().setEulerAngles({90, 0, 0});  // looking down, +X to the right
    auto& sun = world().createObject("Sun").addComponent<Light>();
    sun.transform().setForward(glm::normalize(glm::vec3(1, -1, 0)));
    const auto lit = material({1, 1, 1, 1}, Material::Shading::Lit);
    auto addBox = [&](const char* name, glm::vec3 at, bool still) -> MeshRenderer& {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.setMesh(MeshPrimitives::box({2, 2, 2}));
        r.setMaterial(0, lit);
        r.setStatic(still);
        return r;
    };
    GameObject& groundObject = world().createObject("Ground");
    auto& ground = groundObject.addComponent<MeshRenderer>();
    ground.setMesh(MeshPrimitives::plane({20, 20}));
    ground.setMaterial(0, lit);
    ground.setStatic(true);
    MeshRenderer& still = addBox("Still", {-6, 3, 0}, true);
    MeshRenderer& moving = addBox("Moving", {0, 3, 0}, false);
    // 1 pixel = 20/64 m; the sun throws each box's shadow 3 m to +X.
    const glm::ivec2 stillShade(22, 32);
    const glm::ivec2 movingShade(43, 32);
    const glm::ivec2 sunny(4, 32);
    std::vector<GlRenderer::DrawRecord> log;
    // The renderer keeps this pointer and writes each frame's draws into the vector. The test
    // never clears the log, so the counts of 0 further down depend on every render starting it
    // afresh.
    renderer_->recordDraws(&log);
    auto shadowDraws = [&](const MeshRenderer& r) {
        return std::count_if(log.begin(), log.end(), [&](const GlRenderer::DrawRecord& d) {
            return d.shadowPass && d.renderer == &r;
        });
    };
    const Texture& picture = *camera.targetTexture;
    auto shaded = [&](glm::ivec2 p) {
        // Measured against the sunlit ground of the same frame, so no absolute brightness has to
        // be known.
        return picture.pixel(p.x, p.y).r < picture.pixel(sunny.x, sunny.y).r * 7 / 10;
    };

    draw();
    EXPECT_EQ(shadowDraws(ground), 1);
    EXPECT_EQ(shadowDraws(still), 1);
    EXPECT_EQ(shadowDraws(moving), 1);
    EXPECT_TRUE(shaded(stillShade));
    EXPECT_TRUE(shaded(movingShade));

    // Two frames in a row show that the still layer is kept and not merely skipped once: the
    // static casters are no longer drawn, yet their shadow remains beside the moving one.
    for (int frame = 0; frame < 2; ++frame) {
        draw();
        EXPECT_EQ(shadowDraws(ground), 0);
        EXPECT_EQ(shadowDraws(still), 0);
        EXPECT_EQ(shadowDraws(moving), 1);
        EXPECT_TRUE(shaded(stillShade));
        EXPECT_TRUE(shaded(movingShade));
    }

    // Moving 6 m along Z takes the shadow to z = 5..7, off the sampled row near z = 0. A shadow
    // still seen there would be a leftover of the earlier position.
    moving.transform().setPosition({0, 3, 6});
    draw();
    EXPECT_TRUE(shaded(stillShade));
    EXPECT_FALSE(shaded(movingShade));

    still.transform().setPosition({-6, 3, 6});
    draw();
    // A static caster that has moved is drawn into the still layer again; without that its shadow
    // would stay at the old spot.
    EXPECT_EQ(shadowDraws(still), 1);
    EXPECT_FALSE(shaded(stillShade));
    EXPECT_FALSE(shaded(movingShade));
    // The log is a local variable and the renderer outlives it, so the pointer has to be taken
    // back before the test returns.
    renderer_->recordDraws(nullptr);
}

TEST_F(GlRendererTest, CameraOverlayIsDrawnOnTopOneDrawPerBatch) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    auto overlay = std::make_shared<UiDrawList>();
    auto green = std::make_shared<Texture>(1, 1, kGreen);
    // Overlay corners are in target pixels. This quad has no texture and is plain white at alpha
    // 128, which gives about 128 over black; it covers the left half only.
    overlay->addQuad(nullptr, {0, 0}, {32, 64}, {0, 0}, {1, 1}, {255, 255, 255, 128});
    // The list is handed a raw texture pointer, so `green` stays in scope until the draw is over.
    // The change from no texture to this one starts a second batch, hence 2 draws of 2 triangles
    // each.
    overlay->addQuad(green.get(), {32, 32}, {64, 64}, {0, 0}, {1, 1}, {255, 255, 255, 255});
    camera.overlay = overlay;
    draw();
    const Texture& picture = *camera.targetTexture;
    EXPECT_TRUE(near(picture.pixel(10, 10), {128, 128, 128, 255}));
    EXPECT_TRUE(near(picture.pixel(50, 50), kGreen));
    EXPECT_TRUE(near(picture.pixel(50, 10), kBlack));
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer_->lastFrameStats().triangles, 4);
}

TEST_F(GlRendererTest, BrokenDataIsSkippedNotFatal) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 1, 1});
    MeshRenderer& quad = addFullQuad(unlit({1, 0, 0, 1}));
    // The quad has vertices 0..3. Only the triangle that names vertex 99 may be dropped, so the
    // quad's own two still have to paint the middle red.
    quad.mesh()->addTriangle(0, 1, 99);  // index past the last vertex
    quad.mesh()->markChanged();
    // Two faults in one object, a null material and a mesh with nothing in it; neither may stop
    // the first quad from being drawn.
    addFullQuad(nullptr).setMesh(std::make_shared<Mesh>());  // empty mesh, no material
    auto broken = std::make_shared<UiDrawList>();
    UiDrawList::Vertex v{{0, 0}, {0, 0}, {255, 255, 255, 255}};
    // The list holds a single vertex, so indices 1 and 7 point past its end. The final count of 2
    // triangles shows that none of the broken data was counted as drawn.
    const std::uint32_t bad[3] = {0, 1, 7};
    broken->addTriangles(nullptr, &v, 1, bad, 3);
    camera.overlay = broken;
    draw();
    EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), kRed));
    EXPECT_EQ(renderer_->lastFrameStats().triangles, 2);
}

TEST_F(GlRendererTest, WhatTheFogHasHiddenIsNotDrawnAndThePictureStaysTheSame) {
    settings_->fog = true;
    settings_->fogDensity = 0.01f;
    const float hidden = GlRenderer::fogHidesBeyond(settings_->fogDensity);
    // At density 0.01 about 37% of a colour still shows through at 100 m, so a limit at or below
    // that would cut off things that are plainly visible.
    ASSERT_GT(hidden, 100.0f);
    Camera& camera = addCamera({kSize, kSize}, {0.2f, 0.4f, 0.8f, 1});
    camera.orthographic = false;
    // Ten times the limit, so the quad at 1.1 times the limit is still well inside the far plane
    // and only the fog can be the reason for leaving it out.
    camera.farClip = 10.0f * hidden;
    struct Case {
        float distance;
        int draws;
    };
    // The two distances lie 10% either side of the limit: the nearer quad costs a draw and the
    // farther one does not. The side grows with the distance, so in perspective both look equally
    // large.
    for (const Case& c : {Case{0.9f * hidden, 1}, Case{1.1f * hidden, 0}}) {
        // A quad over the middle of the view, small beside its distance.
        const float side = 0.1f * c.distance;
        MeshRenderer& r = addQuad({0, 0, c.distance}, {side, side}, unlit({1, 0, 0, 1}));
        draw();
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.draws) << c.distance;
        // Either way the fog has made it the sky's colour, to within a step.
        EXPECT_TRUE(near(camera.targetTexture->pixel(kSize / 2, kSize / 2), {51, 102, 204, 255}))
            << c.distance;
        world().destroy(r.gameObject());
        engine_.step(0.0f);
    }
}

// The same scene drawn on each API must give nearly the same picture: the drivers may
// round a little differently (normals unpacked by another formula, other precisions), no
// more. Mean absolute difference over all channels below 1.5 levels, and 99% of pixels
// with no channel more than 8 levels off.
constexpr double kMeanDifferenceLimit = 1.5;
constexpr int kPixelTolerance = 8;
constexpr double kPixelsWithinTolerance = 0.99;

// Diagonal bands two texels wide. The pattern repeats every 4 texels and the texture is 8 wide, so
// copies laid side by side join without a seam.
std::shared_ptr<Texture> stripes() {
    auto t = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            t->setPixel(
                x, y,
                (x + y) % 4 < 2 ? glm::u8vec4{230, 200, 90, 255} : glm::u8vec4{60, 120, 70, 255});
        }
    }
    return t;
}

// A sunlit, shadowed, fogged and textured view in perspective, with a see-through pane.
std::optional<std::vector<glm::u8vec4>> drawTestScene(test::GlTestContext::Api api,
                                                      std::string& why) {
    // Everything here is local, and the context is declared first, so it is closed last, after the
    // renderer and the engine are gone. Two calls in a row therefore never have both contexts open
    // at once.
    test::GlTestContext context;
    // An empty result means this API could not be used here and `why` holds the reason; the caller
    // turns that into a skip, not a failure.
    if (!context.open(why, api)) return std::nullopt;
    std::string error;
    auto renderer = GlRenderer::create(error);
    if (!renderer) {
        why = error;
        return std::nullopt;
    }
    // Set explicitly, so both APIs draw at the same level.
    renderer->setQuality(GraphicsQuality::Level::High);
    Engine engine;
    engine.screen().width = 0;
    engine.screen().height = 0;
    World& world = engine.world();
    auto& settings = world.createObject("Settings").addComponent<RenderSettings>();
    settings.fogDensity = 0.02f;
    auto& camera = world.createObject("Camera").addComponent<Camera>();
    camera.backgroundColor = {0.55f, 0.7f, 0.9f, 1};
    camera.farClip = 200.0f;
    camera.targetTexture = std::make_shared<Texture>(160, 120);
    camera.transform().setPosition({0, 6, -12});
    // Tilted 20 degrees down from a height of 6 m, the line of sight meets the ground about 16.5 m
    // ahead, near z = 4.5, between the first two boxes.
    camera.transform().setEulerAngles({20, 0, 0});
    auto& sun = world.createObject("Sun").addComponent<Light>();
    sun.transform().setForward(glm::normalize(glm::vec3(0.6f, -1, 0.4f)));
    auto& ground = world.createObject("Ground").addComponent<MeshRenderer>();
    ground.setMesh(MeshPrimitives::plane({80, 80}));
    auto groundMaterial = material({1, 1, 1, 1}, Material::Shading::Lit);
    groundMaterial->setMainTexture(stripes());
    groundMaterial->setTextureScale({10, 10});
    ground.setMaterial(0, groundMaterial);
    for (int i = 0; i < 3; ++i) {
        GameObject& box = world.createObject("Box");
        // The boxes recede from z = 2 to 14 while moving from left to right. Each is 2 m high with
        // its centre at 1 m, so it stands on the ground, and the growing turn shows its sides at a
        // different angle to the sun.
        box.transform().setPosition({-4.0f + 4.0f * float(i), 1.0f, 2.0f + 6.0f * float(i)});
        box.transform().setEulerAngles({0, 25.0f * float(i), 0});
        auto& r = box.addComponent<MeshRenderer>();
        r.setMesh(MeshPrimitives::box({2, 2, 2}));
        r.setMaterial(0, material({0.9f, 0.3f + 0.2f * float(i), 0.2f, 1}, Material::Shading::Lit));
    }
    GameObject& pane = world.createObject("Pane");
    pane.transform().setPosition({1, 2, -4});
    auto& p = pane.addComponent<MeshRenderer>();
    p.setMesh(MeshPrimitives::quad({3, 2}));
    p.setMaterial(0, material({0.2f, 0.4f, 1.0f, 0.5f}, Material::Shading::Unlit));
    renderer->render(world);
    return camera.targetTexture->pixels();
}

// 4 vertices of 32 bytes: what a quad's vertex buffer holds.
constexpr std::size_t kQuadVertexBytes = 4 * 32;

TEST_F(GlRendererTest, AChangedMeshIsSentWhenDrawnAndItsVerticesAloneWhenItsTrianglesStay) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 1, 1});
    MeshRenderer& shown = addFullQuad(unlit({1, 1, 1, 1}));
    // Out of view, so its buffers must not be sent; this quad is what shows that uploads happen on
    // drawing and not on change.
    MeshRenderer& aside = addQuad({0, 0, -5}, {2, 2}, unlit({1, 1, 1, 1}));  // behind the camera
    draw();
    const std::size_t first = renderer_->lastFrameStats().meshBytes;
    EXPECT_GT(first, kQuadVertexBytes);  // vertices and indices of the quad in view only
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().meshBytes, 0u);

    for (auto& c : aside.mesh()->colors) c = {0, 1, 0, 1};
    aside.mesh()->markChanged();
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().meshBytes, 0u);

    for (auto& c : shown.mesh()->colors) c = {0, 1, 0, 1};
    shown.mesh()->markChanged();
    draw();
    // Only colours changed, so the bytes sent must be exactly the 4 vertices; any more would mean
    // the unchanged indices went along.
    EXPECT_EQ(renderer_->lastFrameStats().meshBytes, kQuadVertexBytes);
    EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), kGreen));

    // New triangles (the quad's two, wound the other way: seen from behind) go with them.
    auto& triangles = shown.mesh()->indices(0);
    // Swapping two corners of a triangle, such as (0, 1, 2) to (1, 0, 2), reverses its winding and
    // so the side it is seen from. Writing the condition as i + 2 < size() avoids subtracting from
    // an unsigned size that could be zero.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        std::swap(triangles[i], triangles[i + 1]);
    shown.mesh()->markChanged();
    draw();
    // The indices differ now, so they go up along with the vertices. The single-sided quad faces
    // away and the background shows.
    EXPECT_GT(renderer_->lastFrameStats().meshBytes, kQuadVertexBytes);
    EXPECT_TRUE(near(camera.targetTexture->pixel(32, 32), kBlue));
}

// A clip of two frames: the quad over the left half of the picture, then over the right half.
std::shared_ptr<const VertexClip> sidewaysClip(const Mesh& quad) {
    auto clip = std::make_shared<VertexClip>();
    clip->name = "Sideways";
    for (float shift : {-0.5f, 0.5f}) {
        auto& frame = clip->frames.emplace_back();
        // Halving x and then shifting it maps -1..1 to -1..0 in the first frame and to 0..1 in the
        // second. Each frame has one position per vertex of the quad, which a clip needs in order
        // to fit the mesh.
        for (const glm::vec3& p : quad.positions) frame.push_back({p.x * 0.5f + shift, p.y, p.z});
    }
    return clip;
}

TEST_F(GlRendererTest, RenderersPlayingOneClipDrawEachFrameFromOneCopySentOnce) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 1, 1});
    MeshRenderer& a = addFullQuad(unlit({1, 0, 0, 1}));
    MeshRenderer& b = addFullQuad(unlit({1, 0, 0, 1}));
    b.setMesh(a.mesh());
    const auto clip = sidewaysClip(*a.mesh());
    const Texture& picture = *camera.targetTexture;
    // Both renderers show the same mesh in the same frame, so they lie on top of each other: red
    // on the left half, background on the right, and one cached mesh for the two.
    a.setPose(clip, 0);
    b.setPose(clip, 0);
    draw();
    EXPECT_TRUE(near(picture.pixel(16, 32), kRed));
    EXPECT_TRUE(near(picture.pixel(48, 32), kBlue));
    EXPECT_EQ(renderer_->cachedMeshes(), 1u);
    const std::size_t versionBefore = a.mesh()->version();

    // Only b moves on, so the two halves are now covered by one renderer each. The first frame is
    // already on the GPU and must not be counted again.
    b.setPose(clip, 1);
    draw();
    EXPECT_TRUE(near(picture.pixel(16, 32), kRed));
    EXPECT_TRUE(near(picture.pixel(48, 32), kRed));
    // The second frame's positions and normals: 4 vertices of 12 bytes, the mesh untouched.
    EXPECT_EQ(renderer_->lastFrameStats().meshBytes, 4u * 12u);
    EXPECT_EQ(a.mesh()->version(), versionBefore);

    a.setPose(clip, 1);
    draw();
    // The frame a now asks for was sent when b first showed it, so nothing goes up. The left half
    // turns blue because neither renderer is there any more.
    EXPECT_EQ(renderer_->lastFrameStats().meshBytes, 0u);
    EXPECT_TRUE(near(picture.pixel(16, 32), kBlue));

    // A clip that does not fit the mesh is ignored: the mesh is drawn as it is.
    auto misfit = std::make_shared<VertexClip>();
    // Three positions for a mesh of four vertices. The other renderer gets an empty clip instead,
    // and both must fall back to the full quad.
    misfit->frames.emplace_back(3, glm::vec3(0.0f));
    a.setPose(misfit, 0);
    b.setPose({}, 0);
    draw();
    EXPECT_TRUE(near(picture.pixel(16, 32), kRed));
    EXPECT_TRUE(near(picture.pixel(48, 32), kRed));
}

// A lit clip whose normals lean every way, drawn as baked and then packed as the GPU takes
// it: the same picture, frame for frame.
TEST_F(GlRendererTest, APackedClipDrawsThePictureItsFramesDrew) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 0, 1});
    auto& sun = world().createObject("Sun").addComponent<Light>();
    sun.transform().setForward(glm::normalize(glm::vec3(0.3f, -0.5f, 1.0f)));
    MeshRenderer& quad = addFullQuad(material({1, 1, 1, 1}, Material::Shading::Lit));
    // sidewaysClip() returns a clip that cannot be changed, so a copy is made to receive the
    // normals, one list per frame in the same order as the positions.
    auto baked = std::make_shared<VertexClip>(*sidewaysClip(*quad.mesh()));
    for (std::size_t f = 0; f < baked->frames.size(); ++f) {
        auto& normals = baked->normals.emplace_back();
        for (std::size_t i = 0; i < baked->frames[f].size(); ++i) {
            normals.push_back(glm::normalize(
                glm::vec3(i % 2 ? 0.6f : -0.4f, i < 2 ? 0.5f : -0.3f, f ? -1.0f : -0.7f)));
        }
    }
    auto packed = std::make_shared<VertexClip>();
    packed->name = baked->name;
    for (std::size_t f = 0; f < baked->frames.size(); ++f) {
        packed->addPackedFrame(baked->frames[f], baked->normals[f]);
    }
    // If packing had quietly not happened, the loop would compare two unpacked clips and prove
    // nothing.
    ASSERT_TRUE(packed->packed());
    for (int frame = 0; frame < baked->frameCount(); ++frame) {
        SCOPED_TRACE(frame);
        quad.setPose(baked, frame);
        draw();
        const std::vector<glm::u8vec4> before = camera.targetTexture->pixels();
        quad.setPose(packed, frame);
        draw();
        // Every pixel must match exactly; the saved copy is needed because both poses are drawn
        // into the same texture.
        EXPECT_EQ(camera.targetTexture->pixels(), before);
    }
}

TEST_F(GlRendererTest, CopiesOfOneMeshWithTheSameMaterialsDrawAsInstancesOfOneCall) {
    Camera& camera = addCamera({kSize, kSize}, {0, 0, 1, 1});
    MeshRenderer& left = addQuad({-0.5f, 0, 5}, {1, 2}, unlit({1, 0, 0, 1}));
    MeshRenderer& right = addQuad({0.5f, 0, 5}, {1, 2}, unlit({1, 0, 0, 1}));
    // Both the mesh and the material pointers are shared here; equal-looking copies would not be
    // the same objects. Triangles are counted per instance, so the one call reports 2 x 2 = 4.
    right.setMesh(left.mesh());
    right.setMaterials(left.materials());
    const Texture& picture = *camera.targetTexture;
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer_->lastFrameStats().triangles, 4);
    EXPECT_TRUE(near(picture.pixel(16, 32), kRed));
    EXPECT_TRUE(near(picture.pixel(48, 32), kRed));

    // Another material, or the same one behind a different pose, draws on its own.
    right.setMaterial(0, unlit({0, 1, 0, 1}));
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2);
    EXPECT_TRUE(near(picture.pixel(48, 32), kGreen));
    // Restoring the shared material leaves the pose as the only difference between the two, so it
    // alone must account for the second draw.
    right.setMaterials(left.materials());
    right.setPose(sidewaysClip(*left.mesh()), 1);
    draw();
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2);
}

TEST_F(GlRendererTest, AMeshWithALowDetailDrawsItBeyondItsDistance) {
    addCamera({kSize, kSize}, {0, 0, 1, 1});
    MeshRenderer& quad = addFullQuad(unlit({1, 0, 0, 1}));
    Mesh& mesh = *quad.mesh();
    // One index list per sub-mesh, as in the full version. Taking the first 3 of the quad's 6
    // indices leaves one triangle, so the triangle count tells which version was drawn.
    mesh.lowDetail = {{mesh.submeshes[0].begin(), mesh.submeshes[0].begin() + 3}};
    struct Case {
        float beyond;
        int triangles;
    };
    // At 5 m the quad is nearer than a limit of 10 and is drawn in full; with a limit of 3 it is
    // beyond it and the single triangle is used.
    for (const Case& c : {Case{10.0f, 2}, Case{3.0f, 1}}) {  // the quad is 5 m away
        mesh.lowDetailBeyond = c.beyond;
        mesh.markChanged();
        draw();
        EXPECT_EQ(renderer_->lastFrameStats().triangles, c.triangles) << c.beyond;
    }
}

TEST(GlApiPictureTest, DesktopAndEsDrawTheSamePicture) {
    std::string why;
    auto desktop = drawTestScene(test::GlTestContext::Api::Desktop, why);
    if (!desktop) GTEST_SKIP() << "no OpenGL: " << why;
    auto es = drawTestScene(test::GlTestContext::Api::Es, why);
    if (!es) GTEST_SKIP() << "no OpenGL ES: " << why;
    ASSERT_EQ(desktop->size(), es->size());
    double total = 0;
    std::size_t within = 0;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < desktop->size(); ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            const int d = std::abs(int((*desktop)[i][c]) - int((*es)[i][c]));
            total += d;
            // The sum over all channels feeds the mean, while the largest difference in a pixel
            // decides whether that pixel counts as close. A few badly wrong pixels can hide in the
            // mean, and a slight shift everywhere can hide in the count, so both are checked.
            worst = std::max(worst, d);
        }
        if (worst <= kPixelTolerance) ++within;
        const glm::u8vec4 q = (*desktop)[i];
        // Packs red, green and blue into one number so that the set can count distinct colours;
        // alpha is left out.
        colours.insert(std::uint32_t(q.r) << 16 | std::uint32_t(q.g) << 8 | q.b);
    }
    // Two empty pictures would match perfectly, so the scene must first prove that it was drawn.
    EXPECT_GT(colours.size(), 50u) << "the scene should not be a flat fill";
    const double mean = total / double(desktop->size() * 4);
    EXPECT_LT(mean, kMeanDifferenceLimit);
    // Of the 160 x 120 = 19200 pixels, at most 192 may have a channel more than 8 levels off.
    EXPECT_GE(double(within) / double(desktop->size()), kPixelsWithinTolerance);
}

}  // namespace
}  // namespace velorun
