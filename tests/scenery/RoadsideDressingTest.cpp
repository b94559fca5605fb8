/*
 * Tests the roadside in two stages. RoadsideLayout turns waypoints, settings and random numbers
 * into a plan of placements, which is checked for clearance, spacing, facing, crowds and ground
 * height, with GroundProbe supplying heights. RoadsideDressing::build then creates tagged markers
 * in a world, and stepping the engine puts copies at them and batches each group. The layout tests
 * therefore need no engine, while the dressing tests have to step it before they look at copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"
#include "scenery/FlagWave.h"
#include "scenery/GroundProbe.h"
#include "scenery/RoadsideDressing.h"
#include "scenery/RoadsideLayout.h"
#include "scenery/TextMesh.h"

namespace velorun {
namespace {

using Category = ElementosAleatorios::Category;
constexpr float kFrame = 0.02f;
// Distance between neighbouring waypoints, so on the straight road waypoint i lies at z = 8 * i;
// tests use this to turn waypoint indices into positions.
constexpr float kSpacing = 8.0f;

std::vector<glm::vec3> straight(int count) {
    std::vector<glm::vec3> p;
    for (int i = 0; i < count; ++i) p.push_back({0.0f, 1.0f, kSpacing * static_cast<float>(i)});
    return p;
}

// A wide bend (radius 60) into a tight hairpin (radius 14), where the banks fold back.
std::vector<glm::vec3> winding() {
    std::vector<glm::vec3> p;
    glm::vec3 at(0.0f);
    float heading = 0.0f;
    for (int i = 0; i < 220; ++i) {
        p.push_back(at);
        const float radius = i < 120 ? 60.0f : (i < 140 ? 14.0f : 1e6f);
        // Each step turns by 8 / radius radians. The first 120 steps add 0.133 each, 16 in all or
        // about two and a half turns, and the next 20 add 0.571 each, so the road passes over its
        // own banks. The radius of 1e6 makes the rest practically straight.
        heading += kSpacing / radius;
        at += glm::vec3(std::sin(heading), 0.0f, std::cos(heading)) * kSpacing;
    }
    return p;
}

// A category without placements gets no entry, so callers have to look before using at().
std::map<Category, int> counts(const std::vector<RoadsideLayout::Placement>& plan) {
    std::map<Category, int> n;
    for (const auto& p : plan) ++n[p.category];
    return n;
}

TEST(RoadsideLayoutTest, EveryCategoryFindsRoomAlongALongRoad) {
    Random random(3);
    RoadsideLayout layout(straight(250), {});
    const auto plan = layout.plan(random);
    const auto n = counts(plan);
    for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
        EXPECT_GT(n.count(static_cast<Category>(c)) ? n.at(static_cast<Category>(c)) : 0, 0)
            << ElementosAleatorios::tagOf(static_cast<Category>(c));
    }
    EXPECT_GT(n.at(Category::Arboles), 100);
    EXPECT_GT(n.at(Category::CasasCampo), 10);
}

TEST(RoadsideLayoutTest, TheSameSeedGivesTheSameRoadsideAndAnotherSeedAnother) {
    Random a(11), b(11), c(12);
    RoadsideLayout layout(winding(), {});
    // All three plans come from one layout object, so equal results also show that planning leaves
    // nothing behind in it that changes the next plan.
    const auto first = layout.plan(a);
    const auto again = layout.plan(b);
    const auto other = layout.plan(c);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].category, again[i].category);
        EXPECT_EQ(first[i].position, again[i].position);
    }
    EXPECT_TRUE(first.size() != other.size() || first[0].position != other[0].position);
}

class RoadsideRoads : public ::testing::TestWithParam<int> {};

TEST_P(RoadsideRoads, NothingStandsOnTheRoadOrOnAnythingElse) {
    const std::vector<glm::vec3> road = GetParam() == 0 ? straight(200) : winding();
    Random random(static_cast<std::uint32_t>(GetParam() + 40));
    RoadsideLayout layout(road, {});
    const auto plan = layout.plan(random);
    ASSERT_FALSE(plan.empty());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto& p = plan[i];
        // The small allowance here and below takes up float rounding for things placed exactly at
        // the limit.
        EXPECT_GE(layout.distanceToRoad(p.position),
                  RoadsideLayout::clearanceOf(p.category) - 1e-3f);
        // Compares each pair once, in the ground plane: two circles may touch but not overlap, so
        // the centres are at least the sum of the radii apart.
        for (std::size_t j = 0; j < i; ++j) {
            const glm::vec2 d(p.position.x - plan[j].position.x, p.position.z - plan[j].position.z);
            EXPECT_GE(glm::length(d), RoadsideLayout::radiusOf(p.category) +
                                          RoadsideLayout::radiusOf(plan[j].category) - 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadsideRoads, ::testing::Values(0, 1));

TEST(RoadsideLayoutTest, BuildingsAndPeopleFaceTheRoad) {
    Random random(5);
    RoadsideLayout layout(straight(200), {});
    for (const auto& p : layout.plan(random)) {
        if (p.category != Category::CasasCampo && p.category != Category::Bungalows) continue;
        // Yaw is in degrees, with 0 facing along z. A house at x = 20 with yaw -90 faces along -x,
        // and the product is -20; a negative product means it looks back towards x = 0 from either
        // side.
        const glm::vec3 facing(std::sin(glm::radians(p.yaw)), 0.0f, std::cos(glm::radians(p.yaw)));
        // The road runs along z at x = 0.
        EXPECT_LT(facing.x * p.position.x, 0.0f) << p.position.x;
    }
}

TEST(RoadsideLayoutTest, SpectatorsCrowdTheFinish) {
    Random random(8);
    RoadsideLayout::Settings settings;
    // An index into the waypoints, so the crowd point is at z = 150 * 8 = 1200.
    settings.crowdPoints = {150};
    RoadsideLayout layout(straight(200), settings);
    int nearFinish = 0, elsewhere = 0;
    for (const auto& p : layout.plan(random)) {
        if (p.category != Category::Personas) continue;
        // Near means z between 1125 and 1215, mostly before the crowd point. That is 90 units of a
        // road almost 1600 long, so an even spread would put far fewer people here than elsewhere.
        const float d = p.position.z - 150.0f * kSpacing;
        (d > -75.0f && d < 15.0f ? nearFinish : elsewhere)++;
    }
    EXPECT_GT(nearFinish, 50);
    EXPECT_GT(nearFinish, 3 * elsewhere);
}

TEST(RoadsideLayoutTest, KeptStretchesStayEmpty) {
    Random random(9);
    RoadsideLayout::Settings settings;
    settings.keepClear = {{20, 80, 1}};
    RoadsideLayout layout(straight(200), settings);
    for (const auto& p : layout.plan(random)) {
        // The stretch takes in the piece of road after its last waypoint, so it runs from z = 160
        // up to 81 * 8 = 648. The third value of the setting, 1, is the side of positive x here;
        // the other side may still be filled.
        const bool inStretch = p.position.z >= 20 * kSpacing && p.position.z < 81 * kSpacing;
        EXPECT_FALSE(inStretch && p.position.x > 0.0f) << p.position.z;
    }
}

// A plane rising 0.1 per unit along x.
std::shared_ptr<Mesh> slope() {
    auto mesh = MeshPrimitives::plane({200.0f, 2000.0f}, 20);
    for (auto& p : mesh->positions) {
        // Moves the plane along z so that it lies under the straight road, which starts at z = 0.
        p.z += 1000.0f;
        p.y = 0.1f * p.x;
    }
    // The positions were edited in place, so the mesh is told before anything measures it.
    mesh->markChanged();
    return mesh;
}

TEST(GroundProbeTest, FindsTheHeightUnderAPointAndNothingOffTheMesh) {
    const auto ground = slope();
    GroundProbe probe(*ground);
    // Stops the test before the result is dereferenced, which is undefined for an empty optional.
    ASSERT_TRUE(probe.heightAt(20.0f, 500.0f, 0.0f).has_value());
    EXPECT_NEAR(*probe.heightAt(20.0f, 500.0f, 0.0f), 2.0f, 1e-4f);
    EXPECT_NEAR(*probe.heightAt(-37.5f, 10.0f, 0.0f), -3.75f, 1e-4f);
    EXPECT_FALSE(probe.heightAt(150.0f, 500.0f, 0.0f).has_value());
    // The probe applies the matrix to the mesh: the height of 2 at x = 20 becomes 2 + 5 = 7.
    const glm::mat4 up = glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0));
    EXPECT_NEAR(*GroundProbe(*ground, up).heightAt(20.0f, 500.0f, 0.0f), 7.0f, 1e-4f);
}

TEST(RoadsideLayoutTest, ThingsStandOnTheGroundAndBuildingsAtTheLowCorner) {
    const auto ground = slope();
    GroundProbe probe(*ground);
    RoadsideLayout::Settings settings;
    // Only a pointer is handed over, so the probe has to outlive the layout that uses it.
    settings.ground = &probe;
    Random random(2);
    RoadsideLayout layout(straight(200), settings);
    for (const auto& p : layout.plan(random)) {
        const float under = *probe.heightAt(p.position.x, p.position.z, 0.0f);
        // The ground falls only towards negative x, so the low corner lies r that way and 0.1 * r
        // below the centre. A radius of 10 would give r = 7 and a base 0.7 lower, which keeps the
        // downhill side from hanging in the air.
        const float r = RoadsideLayout::radiusOf(p.category) * 0.7f;
        if (p.category == Category::Arboles || p.category == Category::Personas) {
            EXPECT_NEAR(p.position.y, under, 1e-3f);
        } else {
            EXPECT_NEAR(p.position.y, under - 0.1f * r, 1e-2f);
        }
    }
}

// A world with a dressed straight road. The constructor only builds the markers and does not step,
// so each test decides how many frames pass.
struct Dressed {
    Engine engine;
    World& world = engine.world();
    RoadsideDressing::Result result;
    explicit Dressed(std::uint32_t seed, GameObject* parent = nullptr, int waypoints = 150) {
        engine.random().seed(seed);
        RoadsideDressing::Options options;
        options.parent = parent;
        result = RoadsideDressing::build(world, straight(waypoints), engine.random(), options);
    }
};

TEST(RoadsideDressingTest, MarkersAreTaggedAndFilledAndEachGroupIsBatched) {
    Dressed d(21);
    ElementosAleatorios& e = *d.result.scenery;
    for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
        const auto category = static_cast<Category>(c);
        // The marker counts are already final before the first step.
        EXPECT_EQ(static_cast<int>(e.markers(category).size()),
                  d.result.markers[static_cast<std::size_t>(c)]);
        for (GameObject* m : e.markers(category)) {
            EXPECT_EQ(m->tag(), ElementosAleatorios::tagOf(category));
        }
    }
    // Two steps, because copied town houses have to build their own storeys before those pieces
    // can join the group's batch.
    d.engine.step(kFrame);
    d.engine.step(kFrame);
    int copies = 0, drawnAlone = 0, townHouses = 0;
    for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
        const auto category = static_cast<Category>(c);
        const auto& placed = e.instanced(category);
        copies += static_cast<int>(placed.size());
        // Where chance decides, a marker may stay empty, so only the other categories must have
        // one copy for each marker.
        if (!ElementosAleatorios::placedByChance(category)) {
            EXPECT_EQ(static_cast<int>(placed.size()),
                      d.result.markers[static_cast<std::size_t>(c)]);
        }
        if (placed.empty()) continue;
        GameObject& group = e.parent(category)->gameObject();
        const std::vector<StaticBatch*> own = StaticBatcher::findBatches(group);
        ASSERT_FALSE(own.empty()) << ElementosAleatorios::tagOf(category);
        std::vector<StaticBatch*> batches;
        group.getComponentsInChildren(batches, true);
        // A house built on its own makes a combined mesh of its own. One left inside a group would
        // be found in the children and make this count larger.
        EXPECT_EQ(batches.size(), own.size()) << "the group's own batches only, one per square";
        for (GameObject* copy : placed) {
            townHouses += copy->name() == "TownHouse(Clone)" ? 1 : 0;
            std::vector<MeshRenderer*> renderers;
            copy->getComponentsInChildren(renderers);
            for (MeshRenderer* r : renderers) {
                // A renderer belongs to the group if its batch handle matches one of the group's
                // batches; anything else is counted as drawn alone.
                const bool ours = std::any_of(own.begin(), own.end(), [r](StaticBatch* b) {
                    return r->batch() == b->handle();
                });
                if (!ours) ++drawnAlone;
            }
        }
    }
    EXPECT_GT(copies, 150);
    // Without a town house in the plan, the batching check below would say nothing about pieces
    // built after copying.
    EXPECT_GT(townHouses, 0);
    // The town houses built their storeys and then joined their group's batch.
    EXPECT_EQ(drawnAlone, 0);
}

TEST(RoadsideDressingTest, TheFinishHasWavingFlagsAndFansBanners) {
    Dressed d(4);
    d.engine.step(kFrame);
    d.engine.step(kFrame);
    int flags = 0, banners = 0;
    for (GameObject* o : d.world.objects()) {
        // Inactive objects are skipped so that only flags and banners actually showing in the
        // scene are counted.
        if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
        flags += o->getComponent<FlagWave>() ? 1 : 0;
        if (auto* text = o->getComponent<TextMesh>()) {
            ++banners;
            EXPECT_NE(text->text().find(" \n"), std::string::npos) << text->text();
            EXPECT_EQ(text->text().substr(text->text().size() - 2), " !");
        }
    }
    EXPECT_GT(flags, 0);
    EXPECT_GT(banners, 0);
}

TEST(RoadsideDressingTest, AnotherRunGivesAnotherRoadside) {
    Dressed a(1), b(2);
    a.engine.step(kFrame);
    b.engine.step(kFrame);
    // Compares the number of markers in each category, not their positions.
    EXPECT_NE(a.result.markers, b.result.markers);
}

TEST(RoadsideDressingTest, UnderAHiddenBlockNothingIsCopiedUntilItIsShown) {
    Engine engine;
    GameObject& block = engine.world().createObject("Block-1");
    block.setActive(false);
    GameObject& other = engine.world().createObject("Block-2");
    RoadsideDressing::Options options;
    options.parent = &block;
    // Both builds draw from the same engine generator in turn, so the order of these calls decides
    // which roadside each block gets.
    auto hidden = RoadsideDressing::build(engine.world(), straight(100), engine.random(), options);
    options.parent = &other;
    auto shown = RoadsideDressing::build(engine.world(), straight(100), engine.random(), options);
    engine.step(kFrame);
    EXPECT_TRUE(hidden.scenery->instancedCasasCampo.empty());
    EXPECT_FALSE(shown.scenery->instancedCasasCampo.empty());
    // Each dresser keeps to its own markers.
    EXPECT_EQ(static_cast<int>(shown.scenery->posicionesCasasCampo.size()),
              shown.markers[static_cast<std::size_t>(Category::CasasCampo)]);

    // Showing the block is enough: the waiting dresser fills its markers in the next step, without
    // another build.
    block.setActive(true);
    engine.step(kFrame);
    EXPECT_EQ(static_cast<int>(hidden.scenery->instancedCasasCampo.size()),
              hidden.markers[static_cast<std::size_t>(Category::CasasCampo)]);
    // The templates are built once per scene.
    int holders = 0;
    for (GameObject* o : engine.world().objects()) {
        holders += o && o->name() == "RoadsideTemplates" ? 1 : 0;
    }
    EXPECT_EQ(holders, 1);
}

TEST(RoadsideDressingTest, ARoadTooShortToDressIsLeftBare) {
    Engine engine;
    // A single waypoint gives no direction to lay things along. The result still has to carry a
    // scenery object, which is read below.
    auto result = RoadsideDressing::build(engine.world(), std::vector<glm::vec3>{{0, 0, 0}},
                                          engine.random(), {});
    engine.step(kFrame);
    EXPECT_EQ(result.scenery->instancedArboles.size(), 0u);
}

}  // namespace
}  // namespace velorun
