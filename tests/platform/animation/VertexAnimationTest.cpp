/*
 * Steps a small engine in fixed frames of 0.02 s and checks which clip frame VertexAnimation is on
 * and what it has put into a mesh. The helper clips carry the frame number in the x of every
 * vertex, so reading one vertex back tells clip and frame at once. Time moves only through
 * stepFrames, and a test that picks a frame or a clip steps once more before it reads the mesh.
 * Many step counts end one engine frame past a multiple of five, which keeps the expected frame
 * clear of rounding at a frame boundary.
 */
#include "platform/animation/VertexAnimation.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;
constexpr float kFps = 10.0f;  // one clip frame every 5 engine frames
constexpr int kClipFrames = 6;

void stepFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
}

// Vertex 1 starts at x = 1, which is what shownX() reads while no clip has written to the mesh.
// The three vertices match the three positions in each frame that clip() builds.
std::shared_ptr<Mesh> triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->addVertex({0, 0, 0});
    mesh->addVertex({1, 0, 0});
    mesh->addVertex({0, 1, 0});
    mesh->addTriangle(0, 1, 2);
    return mesh;
}

// Frame k moves every vertex to x = k + offset, so the mesh shows which frame is on.
std::shared_ptr<VertexClip> clip(const char* name, float offset, bool loop = true) {
    auto c = std::make_shared<VertexClip>();
    c->name = name;
    c->framesPerSecond = kFps;
    c->loop = loop;
    for (int k = 0; k < kClipFrames; ++k) {
        // Builds an inner vector of three equal positions. With offset 100, frame 2 puts all three
        // at x = 102.
        c->frames.emplace_back(3, glm::vec3(static_cast<float>(k) + offset, 0, 0));
    }
    return c;
}

// The member order matters: anim refers to a component in the engine's world, so the engine has to
// be built first, and the constructor body then needs both anim and mesh. The offsets 0, 100 and
// 200 keep the x ranges of the three clips apart.
struct Fixture {
    Engine engine;
    std::shared_ptr<Mesh> mesh = triangle();
    VertexAnimation& anim = engine.world().createObject("Rider").addComponent<VertexAnimation>();
    Fixture() {
        anim.setMesh(mesh);
        // The first clip added becomes the current one; the tests below see "Normal" advance
        // without a call to play().
        anim.addClip(clip("Normal", 0.0f));
        anim.addClip(clip("Sprint", 100.0f));
        anim.addClip(clip("Final", 200.0f, false));
    }
    float shownX() const { return mesh->positions[1].x; }
};

struct StepCase {
    float speed;
    int engineFrames;
    int expectedFrame;
};

class VertexAnimationStepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(VertexAnimationStepping, FrameFollowsTimeTimesSpeed) {
    Fixture f;
    f.anim.setSpeed(GetParam().speed);
    stepFrames(f.engine, GetParam().engineFrames);
    EXPECT_EQ(f.anim.currentFrame(), GetParam().expectedFrame);
    EXPECT_FLOAT_EQ(f.shownX(), static_cast<float>(GetParam().expectedFrame));
}

// The expected frame is the whole part of engineFrames * 0.02 * 10 * speed, modulo the 6 clip
// frames. At speed 1, 26 steps give 5.2, so frame 5, and 31 steps give 6.2, which wraps to frame
// 0. At speed 0.5, 11 steps give 1.1, so frame 1.
INSTANTIATE_TEST_SUITE_P(Speeds, VertexAnimationStepping,
                         ::testing::Values(StepCase{1.0f, 6, 1}, StepCase{1.0f, 26, 5},
                                           StepCase{1.0f, 31, 0},  // looped
                                           StepCase{2.0f, 6, 2}, StepCase{0.5f, 11, 1},
                                           StepCase{0.0f, 40, 0}));

// A run that draws nothing keeps the clip's clock, so the pose is right the moment it is
// drawn again, but leaves the mesh alone.
TEST(VertexAnimation, ARunThatDrawsNothingKeepsTimeButLeavesTheMesh) {
    Fixture f;
    f.engine.setDrawsNothing(true);
    stepFrames(f.engine, 26);
    EXPECT_EQ(f.anim.currentFrame(), 5);
    EXPECT_FLOAT_EQ(f.shownX(), 1.0f);  // the triangle's own vertex
    f.engine.setDrawsNothing(false);
    // The 27th step brings the clock to 5.4 clip frames, still frame 5. The frame has not changed
    // since the last undrawn step, yet the mesh has to be written now because it never received
    // that frame.
    stepFrames(f.engine, 1);
    EXPECT_FLOAT_EQ(f.shownX(), 5.0f);
}

TEST(VertexAnimation, WritesOnlyWhenTheFrameChanges) {
    Fixture f;
    // The first step writes frame 0, so the version is taken after it. Steps 2 to 4 end at 0.08 s,
    // inside frame 0, and step 6 ends at 0.12 s, inside frame 1.
    stepFrames(f.engine, 1);
    const auto version = f.mesh->version();
    stepFrames(f.engine, 3);
    EXPECT_EQ(f.mesh->version(), version);
    stepFrames(f.engine, 2);
    EXPECT_GT(f.mesh->version(), version);
}

TEST(VertexAnimation, CurrentFrameCanBeSet) {
    Fixture f;
    f.anim.setCurrentFrame(4);
    EXPECT_EQ(f.anim.currentFrame(), 4);
    stepFrames(f.engine, 1);
    EXPECT_FLOAT_EQ(f.shownX(), 4.0f);
    // An index past the end is clamped to the last frame, here 5, and not wrapped.
    f.anim.setCurrentFrame(99);
    EXPECT_EQ(f.anim.currentFrame(), kClipFrames - 1);
}

TEST(VertexAnimation, PlayingTheSameClipDoesNotRestartIt) {
    Fixture f;
    // 16 steps are 0.32 s, which is frame 3. A restart would show as frame 0.
    stepFrames(f.engine, 16);
    ASSERT_EQ(f.anim.currentFrame(), 3);
    EXPECT_TRUE(f.anim.play("Normal"));
    EXPECT_EQ(f.anim.currentFrame(), 3);
    // An unknown name returns false and leaves both the current clip and its clock as they were.
    EXPECT_FALSE(f.anim.play("Wheelie"));
    EXPECT_EQ(f.anim.clipName(), "Normal");
    EXPECT_EQ(f.anim.currentFrame(), 3);
    EXPECT_TRUE(f.anim.play("Sprint"));
    EXPECT_EQ(f.anim.currentFrame(), 0);
    stepFrames(f.engine, 1);
    EXPECT_FLOAT_EQ(f.shownX(), 100.0f);
}

TEST(VertexAnimation, ClipThatDoesNotLoopHoldsItsLastFrame) {
    Fixture f;
    f.anim.play("Final");
    // 60 steps are 1.2 s, twice the length of the clip, so it has run out well before the checks.
    // Its frame 5 stands at x = 205.
    stepFrames(f.engine, 60);
    EXPECT_FALSE(f.anim.isPlaying());
    EXPECT_EQ(f.anim.currentFrame(), kClipFrames - 1);
    EXPECT_FLOAT_EQ(f.shownX(), 200.0f + kClipFrames - 1);
    // Finished, so asking again starts it over.
    f.anim.play("Final");
    EXPECT_EQ(f.anim.currentFrame(), 0);
}

TEST(VertexAnimation, InterpolatesBetweenFrames) {
    Fixture f;
    f.anim.setInterpolate(true);
    stepFrames(f.engine, 7);  // 0.14 s: 40% of the way from frame 1 to 2
    EXPECT_NEAR(f.shownX(), 1.4f, 1e-3f);
}

TEST(VertexAnimation, CopiesOfATemplateAnimateTheirOwnMesh) {
    Engine engine;
    World& world = engine.world();
    GameObject& original = world.createObject("Rider");
    const auto shared = triangle();
    // The animation gets no setMesh() here: it works on the mesh of the MeshRenderer beside it.
    // Both objects start from the same shared mesh, so each must switch to a copy of its own
    // before it writes.
    original.addComponent<MeshRenderer>().setMesh(shared);
    auto& anim = original.addComponent<VertexAnimation>();
    anim.addClip(clip("Normal", 0.0f));
    GameObject& copy = world.instantiate(original);
    copy.getComponent<VertexAnimation>()->setCurrentFrame(3);
    stepFrames(engine, 1);
    const auto& originalMesh = *original.getComponent<MeshRenderer>()->mesh();
    const auto& copyMesh = *copy.getComponent<MeshRenderer>()->mesh();
    EXPECT_NE(&originalMesh, &copyMesh);
    EXPECT_FLOAT_EQ(originalMesh.positions[1].x, 0.0f);
    EXPECT_FLOAT_EQ(copyMesh.positions[1].x, 3.0f);
    EXPECT_FLOAT_EQ(shared->positions[1].x, 1.0f);  // the template's mesh stays as built
}

// Something that draws; the frames go nowhere.
class NoDrawing : public RenderBackend {
  public:
    void render(World&) override {}
    FrameStats lastFrameStats() const override { return {}; }
};

TEST(VertexAnimation, SharedPosesTellTheRendererTheFrameAndLeaveTheMeshAlone) {
    for (const bool drawing : {true, false}) {
        Engine engine;
        NoDrawing backend;
        if (drawing) engine.setRenderer(&backend);
        World& world = engine.world();
        GameObject& rider = world.createObject("Rider");
        const auto shared = triangle();
        auto& renderer = rider.addComponent<MeshRenderer>();
        renderer.setMesh(shared);
        auto& anim = rider.addComponent<VertexAnimation>();
        // With shared poses and a renderer set, clip and frame number are handed to the
        // MeshRenderer and no vertex is written, which is what lets several objects use one mesh.
        anim.setSharedPoses(true);
        anim.addClip(clip("Normal", 0.0f));
        anim.setCurrentFrame(3);
        // One step moves the clock from 3 to 3.2 clip frames, so frame 3 is still the one shown.
        stepFrames(engine, 1);
        if (drawing) {
            EXPECT_EQ(renderer.mesh(), shared);  // one mesh for every rider of the clip
            EXPECT_EQ(renderer.poseClip()->name, "Normal");
            EXPECT_EQ(renderer.poseFrame(), 3);
            EXPECT_FLOAT_EQ(shared->positions[1].x, 1.0f);
        } else {
            // Nothing draws: the frame is written into the rider's own copy, as without sharing.
            EXPECT_NE(renderer.mesh(), shared);
            EXPECT_EQ(renderer.poseClip(), nullptr);
            EXPECT_FLOAT_EQ(renderer.mesh()->positions[1].x, 3.0f);
        }
    }
}

// A clip's frames and normals go into the mesh, kept as baked or packed as the GPU takes
// them (the normals then within a half step of 1/511 of what was baked; the positions here
// are whole numbers, which half floats hold exactly).
TEST(VertexAnimation, FramesAndNormalsFollowTheClipAsBakedOrPacked) {
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed);
        Fixture f;
        const auto frames = clip("Lit", 300.0f);
        auto lit = std::make_shared<VertexClip>();
        lit->name = "Lit";
        lit->framesPerSecond = kFps;
        std::vector<std::vector<glm::vec3>> baked;
        for (int k = 0; k < kClipFrames; ++k) {
            const float lean = 0.1f * static_cast<float>(k);
            baked.emplace_back(3, glm::normalize(glm::vec3(lean, 1.0f, -lean)));
            const auto& positions = frames->frames[static_cast<std::size_t>(k)];
            if (packed) {
                lit->addPackedFrame(positions, baked.back());
            } else {
                lit->frames.push_back(positions);
                lit->normals.push_back(baked.back());
            }
        }
        // The mesh needs normals to receive any, one per vertex. None of the baked ones equals (0,
        // 0, 1), so a match below shows that they were really written.
        f.mesh->normals.assign(3, glm::vec3(0, 0, 1));
        f.anim.addClip(lit);
        f.anim.play("Lit");
        // 11 steps are 0.22 s, or 2.2 clip frames: frame 2, at x = 300 + 2.
        stepFrames(f.engine, 11);
        ASSERT_EQ(f.anim.currentFrame(), 2);
        EXPECT_FLOAT_EQ(f.shownX(), 302.0f);
        for (const glm::vec3& n : f.mesh->normals) {
            const glm::vec3& expected = baked[2][0];
            for (int axis = 0; axis < 3; ++axis) {
                // Unpacked normals must come through bit for bit, hence the tolerance of 0.
                EXPECT_NEAR(n[axis], expected[axis], packed ? 0.5f / 511.0f : 0.0f) << axis;
            }
            if (packed) {
                // Equality with the mesh's own pack and unpack round trip ties the clip's packing
                // to the format of Mesh; the two must change together.
                EXPECT_EQ(n, Mesh::unpackNormal(Mesh::packNormal(expected)));
            }
        }
        f.anim.setInterpolate(true);
        // 13 steps in all are 0.26 s, or 2.6 clip frames, so x lies 60% of the way from 302 to
        // 303.
        stepFrames(f.engine, 2);
        EXPECT_NEAR(f.shownX(), 302.6f, packed ? 0.01f : 1e-4f) << "between frames 2 and 3";
    }
}

TEST(VertexAnimation, BadClipsAreReportedNotPlayed) {
    Fixture f;
    // Capturing starts after the fixture is built, so only the two bad clips are counted.
    Log::Capture capture;
    auto empty = std::make_shared<VertexClip>();
    empty->name = "Empty";
    f.anim.addClip(empty);
    EXPECT_FALSE(f.anim.hasClip("Empty"));
    auto wrongSize = std::make_shared<VertexClip>();
    wrongSize->name = "Wrong";
    // Seven positions do not fit the three vertices of the mesh. Had they been written, x would
    // read 5 and not the triangle's own 1.
    wrongSize->frames.emplace_back(7, glm::vec3(5.0f));
    f.anim.addClip(wrongSize);
    f.anim.play("Wrong");
    stepFrames(f.engine, 3);
    EXPECT_FLOAT_EQ(f.shownX(), 1.0f);
    EXPECT_EQ(capture.errorCount(), 2u);  // one for each clip, not one per frame
}

}  // namespace
}  // namespace velorun
