#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"
#include "scenery/BatchRegroup.h"
#include "scenery/HouseBuilder.h"
#include "scenery/HousePieces.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;

// A street: a group of town houses under a root that regroups its batches once they are built.
struct Street {
    Engine engine;
    World& world = engine.world();
    GameObject* templates = nullptr;
    HousePieces::Templates pieces;
    GameObject* root = nullptr;
    GameObject* houses = nullptr;

    Street() {
        engine.random().seed(5);
        templates = &world.createObject("Templates");
        templates->setActive(false);
        pieces = HousePieces::spawnTemplates(world, engine.resources(), *templates);
        root = &world.createObject("Roadside");
        houses = &world.createObject("Houses", root);
        root->addComponent<BatchRegroup>().groups.push_back(&houses->transform());
    }

    GameObject& addHouse(glm::vec3 at) {
        GameObject& h = HousePieces::spawnHouse(world, engine.resources(), pieces, *houses, 1, 3);
        h.transform().setPosition(at);
        return h;
    }

    // Every static piece under the houses, each drawn by a batch sitting right under `under`.
    static void expectDrawnByBatchesOf(const GameObject& group, const GameObject& under) {
        std::vector<MeshRenderer*> renderers;
        group.getComponentsInChildren(renderers, true);
        std::size_t pieces = 0;
        for (const MeshRenderer* r : renderers) {
            if (r->gameObject().getComponent<StaticBatch>() || !r->isStatic()) continue;
            ++pieces;
            ASSERT_TRUE(r->drawnByBatch()) << r->gameObject().name();
            const auto* batch =
                dynamic_cast<const StaticBatch*>(group.world().resolveComponent(r->batch()));
            ASSERT_NE(batch, nullptr);
            EXPECT_EQ(batch->gameObject().transform().parent(), &under.transform());
        }
        EXPECT_GT(pieces, 0u);
    }
};

std::size_t batchesUnder(const GameObject& o) {
    std::size_t n = 0;
    for (const Transform* t : o.transform().children()) {
        if (!t->gameObject().destroyed() && t->gameObject().getComponent<StaticBatch>()) ++n;
    }
    return n;
}

// Houses built before the regroup leave their merging to the group: the pieces end up in
// the group's batches and no house keeps one of its own; a house built afterwards has no
// regroup to come, so it merges its own pieces.
TEST(BatchRegroup, HousesBuiltBeforeItAreMergedByTheGroupAndLaterOnesByThemselves) {
    Street s;
    GameObject& a = s.addHouse({0, 0, 0});
    GameObject& b = s.addHouse({12, 0, 4});
    EXPECT_TRUE(BatchRegroup::willFold(a));
    s.engine.step(kFrame);
    s.engine.step(kFrame);
    EXPECT_EQ(batchesUnder(a), 0u);
    EXPECT_EQ(batchesUnder(b), 0u);
    EXPECT_GT(batchesUnder(*s.houses), 0u);
    Street::expectDrawnByBatchesOf(*s.houses, *s.houses);

    GameObject& late = s.addHouse({-20, 0, 0});
    EXPECT_FALSE(BatchRegroup::willFold(late));
    s.engine.step(kFrame);
    EXPECT_EQ(batchesUnder(late), 1u);
    Street::expectDrawnByBatchesOf(late, late);
}

// A house outside the regrouped groups, or under a regroup that is switched off, merges itself.
TEST(BatchRegroup, OnlyAGroupItWillRegroupLeavesTheMergingToIt) {
    Street s;
    GameObject& elsewhere = s.world.createObject("Elsewhere", s.root);
    GameObject& outside =
        HousePieces::spawnHouse(s.world, s.engine.resources(), s.pieces, elsewhere, 1, 2);
    EXPECT_FALSE(BatchRegroup::willFold(outside));
    GameObject& inside = s.addHouse({0, 0, 0});
    s.root->getComponent<BatchRegroup>()->setEnabled(false);
    EXPECT_FALSE(BatchRegroup::willFold(inside));
    s.engine.step(kFrame);
    EXPECT_EQ(batchesUnder(outside), 1u);
    EXPECT_EQ(batchesUnder(inside), 1u);
}

}  // namespace
}  // namespace velorun
