/*
 * Checks that the mesh parts under one object are drawn as a single merged mesh which follows them
 * from frame to frame. The fixture builds a root with three boxes, two red and one blue, adds the
 * merging component after them and steps the engine once, so a test starts from a finished merge.
 * A test then changes a part, steps again and reads the result through merged() and hasVertexAt();
 * without a step in between it would read the mesh of the frame before. The backend draws nothing,
 * but it has to be set for moved parts to be written.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/MergedRenderer.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;
// Six faces with four corners each, not shared between faces because their normals differ. Three
// boxes therefore merge into 72 vertices.
constexpr std::size_t kBoxVertices = 24;

// Something to draw into, so the merge writes poses.
class NullBackend : public RenderBackend {
  public:
    void render(World&) override {}
    FrameStats lastFrameStats() const override { return {}; }
};

class MergedRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_.setRenderer(&backend_);
        root_ = &world().createObject("Model");
        a_ = &addPart("A", {0, 0, 0}, red_);
        b_ = &addPart("B", {2, 0, 0}, red_);
        c_ = &addPart("C", {4, 0, 0}, blue_);
        merge_ = &root_->addComponent<MergedRenderer>();
        engine_.step(kFrame);
    }
    void TearDown() override { engine_.setRenderer(nullptr); }

    World& world() { return engine_.world(); }

    MeshRenderer& addPart(const char* name, glm::vec3 at, std::shared_ptr<Material> m) {
        // The part goes under root_, so SetUp has to create the root before its first call to
        // this.
        GameObject& o = world().createObject(name, root_);
        o.transform().setLocalPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        // The parts share one mesh object and differ just in place and material.
        r.setMesh(box_);
        r.setMaterial(0, std::move(m));
        return r;
    }

    // Dereferences without a check, so a merge must have happened. It asks the component anew on
    // each call and so does not hold on to an older mesh.
    const Mesh& merged() const { return *merge_->mergedRenderer()->mesh(); }

    // The merged vertex nearest `p` is within a millimetre of it.
    bool hasVertexAt(glm::vec3 p) const {
        // Positions are compared as stored, without a transform. That works because root_ is never
        // moved, so a part's corner is its local position plus the box's own corner.
        for (const glm::vec3& v : merged().positions) {
            if (glm::length(v - p) < 1e-3f) return true;
        }
        return false;
    }

    // Declared before engine_ and so destroyed after it: the engine is given a plain pointer to
    // this object.
    NullBackend backend_;
    Engine engine_;
    GameObject* root_ = nullptr;
    MeshRenderer* a_ = nullptr;
    MeshRenderer* b_ = nullptr;
    MeshRenderer* c_ = nullptr;
    MergedRenderer* merge_ = nullptr;
    std::shared_ptr<Mesh> box_ = MeshPrimitives::box({1, 1, 1});
    std::shared_ptr<Material> red_ = std::make_shared<Material>("Red", glm::vec4(1, 0, 0, 1));
    std::shared_ptr<Material> blue_ = std::make_shared<Material>("Blue", glm::vec4(0, 0, 1, 1));
};

TEST_F(MergedRendererTest, PartsAreDrawnAsOneMeshWithASubMeshPerMaterial) {
    ASSERT_NE(merge_->mergedRenderer(), nullptr);
    EXPECT_EQ(merge_->partCount(), 3u);
    // The parts give up their own drawing to the merge, while the merged renderer at the end of
    // this test must still draw itself.
    for (MeshRenderer* part : {a_, b_, c_}) EXPECT_TRUE(part->drawnByBatch());
    EXPECT_EQ(merged().vertexCount(), 3 * kBoxVertices);
    const auto& materials = merge_->mergedRenderer()->materials();
    ASSERT_EQ(materials.size(), 2u);
    // Compared by pointer: the slots hold the parts' own material objects, not copies. A and B
    // share red_, so three parts need two slots.
    EXPECT_EQ(materials[0], red_);
    EXPECT_EQ(materials[1], blue_);
    EXPECT_FALSE(merge_->mergedRenderer()->drawnByBatch());
}

TEST_F(MergedRendererTest, PosesHidingAndRepaintingShowOnTheNextFrame) {
    // A box of side 1 centred on its part reaches 0.5 along each axis, so C at x = 4 has a corner
    // at (4.5, 0.5, 0.5). B ends at x = 2.5 and cannot be mistaken for it.
    const glm::vec3 corner(0.5f, 0.5f, 0.5f);
    ASSERT_TRUE(hasVertexAt(glm::vec3(4, 0, 0) + corner));
    c_->transform().setLocalPosition({4, 3, 0});
    engine_.step(kFrame);
    EXPECT_TRUE(hasVertexAt(glm::vec3(4, 3, 0) + corner));
    // The old corner must be gone as well, or the box would have been added a second time instead
    // of moved.
    EXPECT_FALSE(hasVertexAt(glm::vec3(4, 0, 0) + corner));

    b_->setEnabled(false);
    engine_.step(kFrame);
    EXPECT_EQ(merged().vertexCount(), 2 * kBoxVertices);
    EXPECT_FALSE(hasVertexAt(glm::vec3(2, 0, 0) + corner));

    // With B hidden, A and C are left. Once C is red too, the blue slot has no user and must
    // disappear.
    c_->setMaterial(0, red_);
    engine_.step(kFrame);
    ASSERT_EQ(merge_->mergedRenderer()->materials().size(), 1u);
    EXPECT_EQ(merge_->mergedRenderer()->materials()[0], red_);

    // Two changes fall into one frame, B coming back and A leaving through its object instead of
    // its renderer. The count is 48 before and after, so B's corner is what shows that the swap
    // took place.
    b_->setEnabled(true);
    a_->gameObject().setActive(false);
    engine_.step(kFrame);
    EXPECT_EQ(merged().vertexCount(), 2 * kBoxVertices);
    EXPECT_TRUE(hasVertexAt(glm::vec3(2, 0, 0) + corner));
}

TEST_F(MergedRendererTest, WithoutABackendPosesAreNotWritten) {
    engine_.setRenderer(nullptr);
    // Taken before the move. An equal version afterwards means the mesh was not marked as changed,
    // although C moved and a frame passed.
    const std::uint64_t version = merged().version();
    c_->transform().setLocalPosition({4, 3, 0});
    engine_.step(kFrame);
    EXPECT_EQ(merged().version(), version);
}

TEST_F(MergedRendererTest, ACopyMergesItsOwnPartsWhereItStands) {
    // The root already owns a merged child from SetUp, so the copy brings one along with its three
    // parts. That child must be neither counted as a part nor joined by a second one.
    GameObject& copy = world().instantiate(*root_);
    copy.transform().setPosition({0, 0, 10});
    engine_.step(kFrame);
    auto* copyMerge = copy.getComponent<MergedRenderer>();
    ASSERT_NE(copyMerge, nullptr);
    ASSERT_NE(copyMerge->mergedRenderer(), nullptr);
    EXPECT_NE(copyMerge->mergedRenderer(), merge_->mergedRenderer());
    EXPECT_NE(copyMerge->mergedRenderer()->mesh(), merge_->mergedRenderer()->mesh());
    EXPECT_EQ(copyMerge->partCount(), 3u);  // its merged child is not one of them
    EXPECT_EQ(copyMerge->mergedRenderer()->mesh()->vertexCount(), 3 * kBoxVertices);
    int mergedChildren = 0;
    for (Transform* t : copy.transform().children()) {
        if (t->gameObject().name() == MergedRenderer::kMergedName) ++mergedChildren;
    }
    EXPECT_EQ(mergedChildren, 1);
}

}  // namespace
}  // namespace velorun
