/*
 * Checks the art library against a real Engine: each kind and variant must spawn a well-formed
 * tree of renderers, registered assets must be found by name, and copies must share or own their
 * meshes as intended. The parameterised part builds its case list from the library's own kinds and
 * variant counts, so a new variant is covered without editing the tests. Each test makes its own
 * Engine, so no registered asset carries over to the next. The geometry itself is judged by the
 * helpers in MeshChecks.h.
 */
#include "art/ArtLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/ArtAssets.h"
#include "art/BikeModel.h"
#include "art/MeshChecks.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {
namespace {

using Kind = ArtLibrary::Kind;

// The order of the result matters: the sharing test takes the last entry as the surface that
// moves.
std::vector<MeshRenderer*> renderers(GameObject& root) {
    std::vector<MeshRenderer*> out;
    root.getComponentsInChildren(out, true);
    return out;
}

struct SpawnCase {
    Kind kind;
    int variant;
};

// Bike variants are numbered from 1 and those of other kinds from 0, so a count of 3 gives 1, 2, 3
// for Bike and 0, 1, 2 elsewhere. It runs while the suite is being registered, before any fixture
// or Engine exists, so it can use only the library's static data.
std::vector<SpawnCase> everyLook() {
    std::vector<SpawnCase> out;
    for (Kind k : ArtLibrary::kinds) {
        int first = k == Kind::Bike ? 1 : 0;
        for (int v = first; v < first + ArtLibrary::variantCount(k); ++v) out.push_back({k, v});
    }
    return out;
}

class ArtSpawn : public ::testing::TestWithParam<SpawnCase> {
  protected:
    // The engine must stay declared above the library: members are built in this order, and the
    // library's constructor takes the engine's resources.
    Engine engine;
    ArtLibrary art{engine.resources()};
};

TEST_P(ArtSpawn, GivesRenderersWithValidMeshesAndAMaterialPerSubmesh) {
    const auto [kind, variant] = GetParam();
    GameObject& o = art.spawn(engine.world(), kind, variant);
    auto list = renderers(o);
    ASSERT_FALSE(list.empty()) << ArtLibrary::kindName(kind);
    for (MeshRenderer* r : list) {
        const std::string where =
            std::string(ArtLibrary::kindName(kind)) + "/" + r->gameObject().name();
        // This has to be a fatal check, because the lines below dereference the mesh.
        ASSERT_TRUE(r->mesh()) << where;
        EXPECT_TRUE(test::meshIsConsistent(*r->mesh())) << where;
        // Smooth normals on low-poly shapes lean away from their faces, never against them.
        EXPECT_TRUE(test::windingMatchesNormals(*r->mesh())) << where;
        const auto& subs = r->mesh()->submeshes;
        for (std::size_t s = 0; s < subs.size(); ++s) {
            // An empty sub-mesh draws nothing and may lack a material, but it still takes up an
            // index. With sub-meshes {empty, empty, filled} the list needs at least three
            // materials, and the third must be set.
            if (subs[s].empty()) continue;
            ASSERT_LT(s, r->materials().size()) << where << " sub-mesh " << s << " has no material";
            EXPECT_TRUE(r->materials()[s]) << where << " sub-mesh " << s;
        }
    }
    // The spawned tree can be stepped like any scene content.
    engine.step(0.02f);
}

// A case is named by its kind followed by its variant number. GoogleTest needs these names to be
// unique and free of spaces, so a kind name with a space in it would break the suite.
INSTANTIATE_TEST_SUITE_P(EveryKindAndVariant, ArtSpawn, ::testing::ValuesIn(everyLook()),
                         [](const auto& info) {
                             return std::string(ArtLibrary::kindName(info.param.kind)) +
                                    std::to_string(info.param.variant);
                         });

TEST(ArtLibrary, RegistersTheNamedAssetsTheGameLooksUp) {
    Engine engine;
    ArtLibrary art(engine.resources());
    art.registerAll();
    Resources& r = engine.resources();
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(r.get<Material>("Bike-" + std::to_string(n))) << n;
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(r.get<Texture>("Maillot-" + std::to_string(n))) << n;
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(r.get<Texture>("Culote-" + std::to_string(n))) << n;
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(r.get<Material>("Car-Paint-" + std::to_string(n)));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(r.get<Material>("House-Paint-" + std::to_string(n)));
        EXPECT_TRUE(r.get<Material>("Billboard-" + std::to_string(n)));
    }
    for (const char* name :
         {"Road-Asphalt", "Road-Line", "Road-Shoulder", "Terrain-Grass", "Water"}) {
        EXPECT_TRUE(r.get<Material>(name)) << name;
    }
    // One past the last bike: an unknown name must give an empty result, not a material made on
    // demand.
    EXPECT_FALSE(r.get<Material>("Bike-6"));
}

TEST(ArtLibrary, RegisteringAgainKeepsTheSameSharedAssets) {
    Engine engine;
    ArtLibrary art(engine.resources());
    art.registerAll();
    auto paint = engine.resources().get<Material>("Bike-3");
    auto mask = engine.resources().get<Texture>("Maillot-4");
    auto frame = engine.resources().get<Mesh>("Bike-3-Frame");
    // The colour is changed between the two calls so that both kinds of reset show up. The pointer
    // comparisons catch an asset that was replaced, and the colour comparison catches one that was
    // kept but set back to its defaults.
    paint->setColor({0, 1, 0, 1});  // the game repaints shared materials
    art.registerAll();
    EXPECT_EQ(engine.resources().get<Material>("Bike-3"), paint);
    EXPECT_EQ(engine.resources().get<Material>("Bike-3")->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(engine.resources().get<Texture>("Maillot-4"), mask);
    EXPECT_EQ(engine.resources().get<Mesh>("Bike-3-Frame"), frame);
}

TEST(ArtLibrary, SpawnedCopiesShareMeshesButAnimatedOnesOwnTheirs) {
    Engine engine;
    ArtLibrary art(engine.resources());
    GameObject& a = art.spawn(engine.world(), Kind::Tree, 1);
    GameObject& b = art.spawn(engine.world(), Kind::Tree, 1);
    EXPECT_EQ(a.getComponent<MeshRenderer>()->mesh(), b.getComponent<MeshRenderer>()->mesh());
    // A surface that is deformed as it moves cannot be shared, or waving one copy would wave the
    // other too.
    for (Kind k : {Kind::Flag, Kind::Water}) {
        GameObject& x = art.spawn(engine.world(), k, 0);
        GameObject& y = art.spawn(engine.world(), k, 0);
        auto rx = renderers(x), ry = renderers(y);
        ASSERT_EQ(rx.size(), ry.size());
        // The moving surface is the last renderer (the cloth, or the water itself).
        EXPECT_NE(rx.back()->mesh(), ry.back()->mesh()) << ArtLibrary::kindName(k);
        EXPECT_GE(rx.back()->mesh()->vertexCount(), 150u) << "too coarse to wave";
    }
}

TEST(ArtLibrary, RoadObjectsAreTaggedForTheGroundProbe) {
    Engine engine;
    ArtLibrary art(engine.resources());
    std::vector<RoadBuilder::Point> pts;
    // Forty points in a straight line, 10 units apart, run from z = 0 to z = 390. That is long
    // enough for the road to be split into several pieces, which the count below relies on.
    for (int i = 0; i < 40; ++i) pts.push_back({{0.0f, 0.0f, 10.0f * i}, {1, 0, 0}});
    RoadBuilder road(pts);
    GameObject& root = art.spawnRoad(engine.world(), road.build());
    int roads = 0, terrains = 0;
    for (Transform* child : root.transform().children()) {
        GameObject& c = child->gameObject();
        auto* r = c.getComponent<MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->isStatic());
        if (c.tag() == "Road") ++roads;
        if (c.tag() == "Terrain") ++terrains;
    }
    EXPECT_GT(roads, 1);
    // Each stretch of road needs its stretch of terrain, so the counts must match. A child with
    // neither tag is allowed, but it too must have a static renderer.
    EXPECT_EQ(roads, terrains);
}

}  // namespace
}  // namespace velorun
