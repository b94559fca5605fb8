/*
 * Bakes the rival's jointed model into one mesh with vertex clips and checks the mesh, the clips,
 * the copies made from them and the packed form used when a renderer is present. Baked runs the
 * bake without a renderer, which gives plain float frames, and these also serve as the reference
 * for the packed ones. Spawned riders share the baked mesh until their animation plays, and then
 * get a mesh of their own.
 */
#include <gtest/gtest.h>

#include <glm/gtc/packing.hpp>

#include <set>
#include <string>
#include <vector>

#include "art/RiderModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/animation/VertexAnimation.h"
#include "platform/animation/VertexClip.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "population/RivalBody.h"

namespace velorun {
namespace {

struct Baked {
    Baked() {
        holder = &engine.world().createObject("Templates");
        // Inactive, so templates placed under it do not animate. The bake also uses it as the
        // parent of its scratch objects.
        holder->setActive(false);
        materials = RiderModel::materials(engine.resources(), "Rival-Test", RiderModel::Kit{});
        bake = RivalBody::bake(engine.world(), engine.resources(), 2, materials, *holder);
    }
    Engine engine;
    GameObject* holder = nullptr;
    RiderModel::Materials materials;
    RivalBody::Bake bake;
};

TEST(RivalBody, TheModelIsOneMeshWithOneSubMeshPerMaterial) {
    Baked b;
    ASSERT_TRUE(b.bake.mesh);
    const Mesh& mesh = *b.bake.mesh;
    ASSERT_EQ(mesh.submeshes.size(), b.bake.materials.size());
    ASSERT_EQ(b.bake.overlays.size(), b.bake.materials.size());
    std::set<std::pair<const Material*, const Material*>> distinct;
    std::set<const Material*> drawn;
    for (std::size_t i = 0; i < b.bake.materials.size(); ++i) {
        // The pair of material and overlay has to be unique, not the material alone: the same
        // material may appear twice with different overlays. A repeated pair would be a submesh
        // that could have been merged.
        distinct.insert({b.bake.materials[i].get(), b.bake.overlays[i].get()});
        drawn.insert(b.bake.materials[i].get());
        if (b.bake.overlays[i]) drawn.insert(b.bake.overlays[i].get());
    }
    EXPECT_EQ(distinct.size(), b.bake.materials.size());
    for (const auto& s : mesh.submeshes) EXPECT_FALSE(s.empty());
    // The kit's recoloured materials are drawn (colour 2 as the garments' overlays), so
    // repainting a team still works.
    for (const auto& m : b.materials.materialArray()) EXPECT_TRUE(drawn.count(m.get()));
    // The renderer has a fixed number of material slots, so the bake must not need more.
    EXPECT_LE(b.bake.materials.size(), GlRenderer::kMaxSlots);
}

TEST(RivalBody, EveryClipIsBakedForTheMeshAndThePedalsTurn) {
    Baked b;
    // The order is part of the contract: the tests use clips[0] as the mounting clip and clips[1]
    // as the seated pedalling one.
    const char* names[] = {"MontarBici", "Normal", "Sprint", "Final", "Agacharse"};
    ASSERT_EQ(b.bake.clips.size(), std::size(names));
    for (std::size_t c = 0; c < b.bake.clips.size(); ++c) {
        const VertexClip& clip = *b.bake.clips[c];
        EXPECT_EQ(clip.name, names[c]);
        ASSERT_FALSE(clip.frames.empty());
        ASSERT_EQ(clip.normals.size(), clip.frames.size());
        for (const auto& frame : clip.frames) {
            // Each frame replaces the positions of the whole mesh, so a different vertex count
            // would not fit its indices.
            EXPECT_EQ(frame.size(), b.bake.mesh->positions.size()) << clip.name;
        }
    }
    const VertexClip& pedalling = *b.bake.clips[1];
    ASSERT_GT(pedalling.frameCount(), 2);
    // Halfway through the loop the pedals should be elsewhere than at the start; equal frames
    // would mean the pose was not advanced between samples.
    EXPECT_NE(pedalling.frames[0], pedalling.frames[pedalling.frames.size() / 2]);
    EXPECT_TRUE(pedalling.loop);
    EXPECT_FALSE(b.bake.clips[0]->loop);  // mounting ends seated
}

TEST(RivalBody, TheScratchTreeIsRemovedAndCopiesAnimateOnTheirOwn) {
    Baked b;
    GameObject& rider = b.engine.world().createObject("Rider", b.holder);
    GameObject& model = RivalBody::spawn(b.engine.world(), b.bake, rider);
    EXPECT_EQ(model.getComponent<MeshRenderer>()->overlays(), b.bake.overlays);
    // The children are counted only after a step, which gives the removal of the scratch tree time
    // to take effect.
    b.engine.step(0.02f);
    EXPECT_EQ(b.holder->transform().childCount(), 1u);  // only the rider is left
    EXPECT_EQ(rider.transform().child(0).gameObject().name(), "Model");
    GameObject& copy = b.engine.world().instantiate(rider);
    b.engine.step(0.02f);
    auto* animation = copy.transform().child(0).gameObject().getComponent<VertexAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->play("Normal"));
    b.engine.step(0.3f);
    auto* renderer = copy.transform().child(0).gameObject().getComponent<MeshRenderer>();
    EXPECT_NE(renderer->mesh(), b.bake.mesh);  // its own copy, not the shared bake
    // The template under the inactive holder has not played anything, so it must still point to
    // the shared mesh, untouched by the copy's animation.
    EXPECT_EQ(model.getComponent<MeshRenderer>()->mesh(), b.bake.mesh);
    // The positions equal frame 7 exactly, so at 0.3 s the animation shows a whole frame and does
    // not blend it with the next.
    EXPECT_EQ(renderer->mesh()->positions, b.bake.clips[1]->frames[7]);
}

// Where a renderer draws, the clips keep their frames packed: for every frame the positions
// and normals the bake without a renderer gives, as the GPU takes them.
class NoDrawing : public RenderBackend {
  public:
    // Draws nothing. Having a renderer set at all is what makes the bake pack its frames, so no
    // graphics context is needed.
    void render(World&) override {}
    FrameStats lastFrameStats() const override { return {}; }
};

TEST(RivalBody, WhereARendererDrawsTheClipsKeepTheirFramesPacked) {
    Baked plain;
    // Declared before the engine and so destroyed after it, which keeps the backend alive for the
    // engine's whole life even if an assertion leaves the test early.
    NoDrawing backend;
    Engine engine;
    // Has to come before the bake, which picks the form of the frames while it runs.
    engine.setRenderer(&backend);
    GameObject& holder = engine.world().createObject("Templates");
    holder.setActive(false);
    const auto materials =
        RiderModel::materials(engine.resources(), "Rival-Test", RiderModel::Kit{});
    const RivalBody::Bake drawn =
        RivalBody::bake(engine.world(), engine.resources(), 2, materials, holder);
    ASSERT_EQ(drawn.clips.size(), plain.bake.clips.size());
    for (std::size_t c = 0; c < drawn.clips.size(); ++c) {
        const VertexClip& packed = *drawn.clips[c];
        const VertexClip& floats = *plain.bake.clips[c];
        SCOPED_TRACE(floats.name);
        EXPECT_TRUE(packed.frames.empty());
        EXPECT_TRUE(packed.normals.empty());
        ASSERT_EQ(packed.frameCount(), floats.frameCount());
        ASSERT_EQ(packed.packedNormals.size(), floats.normals.size());
        for (std::size_t f = 0; f < floats.frames.size(); ++f) {
            SCOPED_TRACE(f);
            const auto& halves = packed.packedFrames[f];
            ASSERT_EQ(halves.size(), floats.frames[f].size());
            for (std::size_t v = 0; v < halves.size(); ++v) {
                // Half floats are compared bit for bit with the float frame packed the same way.
                // The fourth component is only filler here and is left out of the comparison.
                const glm::u16vec4 expected = glm::packHalf(glm::vec4(floats.frames[f][v], 1.0f));
                ASSERT_EQ(glm::u16vec3(halves[v].x, halves[v].y, halves[v].z),
                          glm::u16vec3(expected))
                    << v;
            }
            std::vector<std::uint32_t> normals;
            Mesh::packNormals(floats.normals[f], normals);
            EXPECT_EQ(packed.packedNormals[f], normals);
        }
        glm::vec3 lo, hi, floatLo, floatHi;
        ASSERT_TRUE(packed.bounds(lo, hi));
        ASSERT_TRUE(floats.bounds(floatLo, floatHi));
        // Compared exactly although the packed positions are rounded to half floats, so packing
        // must not shift the bounds.
        EXPECT_EQ(lo, floatLo);
        EXPECT_EQ(hi, floatHi);
    }
    engine.setRenderer(nullptr);
}

}  // namespace
}  // namespace velorun
