/*
 * Tests that HouseBuilder turns quarter pieces into a whole house: four mirrored copies a storey,
 * a roof on top and one combined mesh. Most tests go through the House fixture, which sets up a
 * builder on a site object and steps one frame, so the house already stands when the constructor
 * returns. They then read the site's children for the separate pieces, or its StaticBatch for the
 * combined mesh. Paints and floor counts come from the engine's random numbers, which a second
 * generator with the same seed can repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"
#include "scenery/HouseBuilder.h"
#include "scenery/HousePieces.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;
// Shared by the House fixture and the replay in the storey test; the two draw alike only while
// both start from this seed.
constexpr std::uint32_t kSeed = 77;
constexpr float kEps = 1e-4f;

// A house from the town-house pieces on an object at `origin`, turned by `yaw`.
struct House {
    // Declared before world, which is bound from it.
    Engine engine;
    World& world = engine.world();
    GameObject* holder = nullptr;
    HousePieces::Templates pieces;
    GameObject* site = nullptr;
    HouseBuilder* builder = nullptr;

    House(int minFloors, int maxFloors, int floorHeight = HouseBuilder::kDefaultFloorHeight,
          glm::vec3 origin = {0, 0, 0}, float yaw = 0.0f, std::uint32_t seed = kSeed) {
        // Nothing between here and the step may draw from engine.random(), or the storey test's
        // replay would fall out of step with the builder.
        engine.random().seed(seed);
        holder = &world.createObject("Templates");
        // Objects under this inactive holder do not act in the scene; the copied-house test relies
        // on that too.
        holder->setActive(false);
        pieces = HousePieces::spawnTemplates(world, engine.resources(), *holder);
        site = &world.createObject("Site");
        site->transform().setPositionAndRotation(origin, Transform::fromEuler({0, yaw, 0}));
        builder = &site->addComponent<HouseBuilder>();
        builder->b1Bajo = pieces.ground;
        builder->b1Planta = pieces.upper;
        builder->b1Tejado = pieces.roof;
        builder->minFloors = minFloors;
        builder->maxFloors = maxFloors;
        builder->floorHeight = floorHeight;
        builder->b1Materials = HousePieces::paints(engine.resources());
        builder->parent = &site->transform();
        // The builder does its work during this step, so all its fields have to be set by now.
        engine.step(kFrame);
    }

    std::vector<GameObject*> piecesBuilt() const {
        std::vector<GameObject*> out;
        // The combined mesh hangs under the site as well and is left out. The rest keep child
        // order, which the storey test uses to index them.
        for (Transform* t : site->transform().children()) {
            if (t->gameObject().name() != StaticBatcher::kCombinedName)
                out.push_back(&t->gameObject());
        }
        return out;
    }
};

struct FloorCase {
    const char* name;
    int minFloors, maxFloors, floorHeight;
};

class HouseFloors : public ::testing::TestWithParam<FloorCase> {};

TEST_P(HouseFloors, StoreysAreFourMirroredQuartersStackedEveryThreeUnitsUnderARoof) {
    const FloorCase& c = GetParam();
    House h(c.minFloors, c.maxFloors, c.floorHeight);
    // Replay the draws: ground paint, floors, upper paint, roof paint.
    Random replay(kSeed);
    const int paints = static_cast<int>(h.builder->b1Materials.size());
    const int a = replay.range(0, paints);
    const int n = replay.range(c.minFloors, c.maxFloors);
    const int up = replay.range(0, paints);
    const int r = replay.range(0, paints);
    EXPECT_GE(n, c.minFloors);
    // The upper bound is left out of the draw, so 1 and 4 give 1 to 3. Equal bounds such as 2 and
    // 2 still give 2, and the limit here then becomes 3.
    EXPECT_LT(n, std::max(c.maxFloors, c.minFloors + 1));

    const std::vector<GameObject*> pieces = h.piecesBuilt();
    // With n = 2 that is 4 + 8 + 1 = 13 pieces. The loop below indexes by this count, so a wrong
    // one has to stop the test here.
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(4 + 4 * n + 1));
    const std::vector<glm::vec3> mirrors = {{1, 1, 1}, {-1, 1, 1}, {1, 1, -1}, {-1, 1, -1}};
    for (int storey = 0; storey <= n; ++storey) {
        // The ground storey stands at 0 whatever floorHeight is. In StartsAtFour the two upper
        // floors stand at 4 and 7, and the roof at 4 + 3 * 2 = 10.
        const float height =
            storey == 0 ? 0.0f : static_cast<float>(c.floorHeight + 3 * (storey - 1));
        // The upper paint is drawn once, so all upper storeys of a house share it.
        const Material* paint =
            h.builder->b1Materials[static_cast<std::size_t>(storey == 0 ? a : up)].get();
        for (int k = 0; k < 4; ++k) {
            const GameObject& p = *pieces[static_cast<std::size_t>(storey * 4 + k)];
            EXPECT_EQ(p.name(), std::string(storey == 0 ? "B1Bajo" : "B1Planta") + "(Clone)");
            EXPECT_LT(glm::distance(p.transform().localPosition(), glm::vec3(0, height, 0)), kEps);
            EXPECT_EQ(p.transform().localScale(), mirrors[static_cast<std::size_t>(k)]);
            EXPECT_EQ(p.getComponent<MeshRenderer>()->material(0), paint);
        }
    }
    const GameObject& roof = *pieces.back();
    EXPECT_EQ(roof.name(), "B1Tejado(Clone)");
    EXPECT_LT(glm::distance(roof.transform().localPosition(),
                            glm::vec3(0, static_cast<float>(c.floorHeight + 3 * n), 0)),
              kEps);
    EXPECT_EQ(roof.getComponent<MeshRenderer>()->material(0),
              h.builder->b1Materials[static_cast<std::size_t>(r)].get());
    // Building moves the builder's own floorHeight up by 3 for each upper floor until it is the
    // roof's height, so the expected heights above start from the case's value instead.
    EXPECT_EQ(h.builder->floorHeight, c.floorHeight + 3 * n);
}

INSTANTIATE_TEST_SUITE_P(Cases, HouseFloors,
                         ::testing::Values(FloorCase{"OneToThree", 1, 4, 3},
                                           FloorCase{"ExactlyTwo", 2, 2, 3},
                                           FloorCase{"None", 0, 1, 3},
                                           FloorCase{"StartsAtFour", 2, 3, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HouseBuilderTest, FromOneToFourAHouseHasOneTwoOrThreeUpperFloors) {
    std::vector<int> seen(5, 0);
    for (std::uint32_t seed = 0; seed < 24; ++seed) {
        House h(1, 4, 3, {0, 0, 0}, 0.0f, seed);
        const std::size_t pieces = h.piecesBuilt().size();
        // A house has 5 + 4 * floors pieces: 13 pieces give (13 - 5) / 4 = 2 floors.
        ASSERT_EQ((pieces - 5) % 4, 0u);
        const std::size_t floors = (pieces - 5) / 4;
        // Guards the index below. With fewer than 5 pieces the unsigned subtraction would wrap
        // round to a huge floor count.
        ASSERT_LT(floors, seen.size());
        ++seen[floors];
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[4], 0);
    for (int n = 1; n <= 3; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 0) << n;
}

TEST(HouseBuilderTest, TheCombinedMeshHoldsEveryPieceMirroredAboutBothMidPlanes) {
    // One upper floor, on a site that is moved and turned: the symmetry checked below about x = 0
    // and z = 0 holds only if the combined mesh is kept in the house's own space.
    House h(1, 2, 3, {30.0f, 2.0f, -12.0f}, 37.0f);
    StaticBatch* batch = StaticBatcher::findBatch(*h.site);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->sources().size(), 9u);  // 4 + 4 + 1
    const Mesh& combined = *batch->combinedRenderer()->mesh();
    const auto ground = HousePieces::groundQuarter();
    const auto upper = HousePieces::upperQuarter();
    const auto roof = HousePieces::roof();
    EXPECT_EQ(combined.vertexCount(),
              4 * ground->vertexCount() + 4 * upper->vertexCount() + roof->vertexCount());
    // In the house's own space the storeys are symmetric: every corner of the quarter turns
    // up in all four mirrored places.
    auto has = [&](const glm::vec3& p) {
        return std::any_of(combined.positions.begin(), combined.positions.end(),
                           [&](const glm::vec3& q) { return glm::distance(p, q) < 1e-3f; });
    };
    const float x = HousePieces::kHalfWidth, z = HousePieces::kHalfDepth;
    // The foot of the ground storey, the seam between the storeys and the top of the upper one,
    // where the roof sits.
    for (float y : {0.0f, 3.0f, 6.0f}) {
        for (float sx : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                EXPECT_TRUE(has({sx * x, y, sz * z})) << sx << " " << y << " " << sz;
            }
        }
    }
    EXPECT_NEAR(combined.boundsMin().x, -combined.boundsMax().x, 1e-3f);
    EXPECT_NEAR(combined.boundsMin().z, -combined.boundsMax().z, 1e-3f);
    EXPECT_NEAR(combined.boundsMax().y, 6.0f + roof->boundsMax().y, 1e-3f);
    // Mirrored copies keep their faces pointing outwards: every triangle lying in the plane
    // of an outer wall faces away from the house.
    int walls = 0;
    for (const auto& sub : combined.submeshes) {
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            const glm::vec3& a = combined.positions[sub[i]];
            const glm::vec3& b = combined.positions[sub[i + 1]];
            const glm::vec3& c = combined.positions[sub[i + 2]];
            const glm::vec3 n = glm::cross(b - a, c - a);
            for (int axis : {0, 2}) {
                const float plane = axis == 0 ? x : z;
                const float side = a[axis] > 0 ? 1.0f : -1.0f;
                // A triangle counts as wall only if its first corner lies on the plane and the
                // other two share that coordinate. Mirroring along a single axis reverses the
                // winding, so those copies would face inwards if their index order were kept.
                if (std::abs(std::abs(a[axis]) - plane) > 1e-4f ||
                    std::abs(b[axis] - a[axis]) > 1e-4f || std::abs(c[axis] - a[axis]) > 1e-4f) {
                    continue;
                }
                ++walls;
                EXPECT_GT(n[axis] * side, 0.0f) << "wall triangle facing in at " << a[axis];
            }
        }
    }
    // The count also shows that the loop above did find the walls and did not pass by matching
    // nothing.
    EXPECT_EQ(walls, 2 * 2 * 4 * 2);  // two walls a quarter, two triangles each, 8 quarters
}

TEST(HouseBuilderTest, ACopiedHouseBuildsUnderTheCopy) {
    House h(0, 1);
    GameObject& another = h.world.createObject("TemplateHouse", h.holder);
    auto& b = another.addComponent<HouseBuilder>(*h.builder);
    // Building changes this field, so the copied builder is put back to a fresh start.
    b.floorHeight = HouseBuilder::kDefaultFloorHeight;
    // The parent lies inside the object being copied, and the copy is expected to build under its
    // own transform, not under this one.
    b.parent = &another.transform();
    GameObject& copy = h.world.instantiate(another, {5, 0, 5}, glm::quat(1, 0, 0, 0));
    h.engine.step(kFrame);
    EXPECT_EQ(another.transform().childCount(), 0u);
    EXPECT_EQ(copy.transform().childCount(), 4u + 1u + 1u);  // pieces and the combined mesh
}

TEST(HouseBuilderTest, MissingPiecesAreReportedNotBuilt) {
    Engine engine;
    GameObject& site = engine.world().createObject("Site");
    auto& b = site.addComponent<HouseBuilder>();
    // Only the parent is set, so any piece built would show up as a child of the site.
    b.parent = &site.transform();
    engine.step(kFrame);
    EXPECT_EQ(site.transform().childCount(), 0u);
}

}  // namespace
}  // namespace velorun
