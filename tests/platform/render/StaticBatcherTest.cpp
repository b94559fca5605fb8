/*
 * Checks how static renderers under a root are combined into batch meshes with one sub-mesh per
 * material, and how a batch follows its pieces afterwards. combine() builds the mesh at once,
 * while a later change to a piece is picked up by an engine step. A piece taken into a batch stays
 * in the world but no longer draws itself. The tests therefore look at both sides: the combined
 * mesh, as world positions or a vertex count, and each piece's link to its batch. Repeated, nested
 * and copied groups must not draw a piece twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"
#include "platform/render/Texture.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;
constexpr std::size_t kBoxVertices = 24;
// Six faces of two triangles with three indices each.
constexpr std::size_t kBoxIndices = 36;

class StaticBatcherTest : public ::testing::Test {
  protected:
    World& world() { return engine_.world(); }

    // Pieces share box_ and are static unless told otherwise. They are named alike, so tests tell
    // them apart by the returned reference.
    MeshRenderer& addPiece(GameObject& parent, glm::vec3 localPosition,
                           std::shared_ptr<Material> material, bool isStatic = true) {
        GameObject& o = world().createObject("Piece", &parent);
        o.transform().setLocalPosition(localPosition);
        auto& r = o.addComponent<MeshRenderer>();
        r.setMesh(box_);
        r.setMaterial(0, std::move(material));
        r.setStatic(isStatic);
        return r;
    }

    // The combined mesh's vertices, in world space.
    std::vector<glm::vec3> combinedWorldPositions(const StaticBatch& batch) {
        std::vector<glm::vec3> out;
        const MeshRenderer* r = batch.combinedRenderer();
        // A batch without a mesh gives an empty list, so the caller's size check fails instead of
        // the program crashing.
        if (!r || !r->mesh()) return out;
        // Goes through the combined renderer's own transform, so the tests do not depend on which
        // space the batch stores its vertices in.
        for (const glm::vec3& p : r->mesh()->positions)
            out.push_back(r->transform().transformPoint(p));
        return out;
    }

    // Returns 0 both for a missing mesh and for an empty one, which lets an emptied batch be added
    // up with the others.
    std::size_t combinedVertexCount(const StaticBatch& batch) {
        const MeshRenderer* r = batch.combinedRenderer();
        return r && r->mesh() ? r->mesh()->vertexCount() : 0;
    }

    Engine engine_;
    std::shared_ptr<Mesh> box_ = MeshPrimitives::box({1, 2, 1});
    std::shared_ptr<Material> stone_ = std::make_shared<Material>("Stone");
    std::shared_ptr<Material> brick_ = std::make_shared<Material>("Brick");
};

void expectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(StaticBatcherTest, BoxesOfOneMaterialBecomeOneRendererInWorldPositions) {
    GameObject& street = world().createObject("Street");
    // The root is moved and turned, and one piece is stretched below. A merge that left out any of
    // these transforms would put vertices in the wrong place.
    street.transform().setPosition({10, 0, 5});
    street.transform().setEulerAngles({0, 90, 0});
    constexpr int kBoxes = 4;
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < kBoxes; ++i) pieces.push_back(&addPiece(street, {3.0f * i, 0, 1}, stone_));
    pieces[2]->transform().setLocalScale({2, 1, 1});

    StaticBatch* batch = StaticBatcher::combine(street);
    ASSERT_NE(batch, nullptr);
    const MeshRenderer* combined = batch->combinedRenderer();
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->materials().size(), 1u);
    EXPECT_EQ(combined->material(0), stone_.get());
    ASSERT_EQ(combined->mesh()->submeshes.size(), 1u);
    EXPECT_EQ(combined->mesh()->indices(0).size(), kBoxes * kBoxIndices);

    std::vector<glm::vec3> merged = combinedWorldPositions(*batch);
    ASSERT_EQ(merged.size(), kBoxes * kBoxVertices);
    for (int i = 0; i < kBoxes; ++i) {
        EXPECT_TRUE(pieces[i]->drawnByBatch());
        for (std::size_t v = 0; v < kBoxVertices; ++v) {
            // Pieces keep their order and so do the vertices inside each one: vertex v of piece i
            // lands at i * 24 + v, so piece 2 starts at 48.
            expectNear(merged[i * kBoxVertices + v],
                       pieces[i]->transform().transformPoint(box_->positions[v]));
        }
    }
    std::vector<MeshRenderer*> all;
    street.getComponentsInChildren(all);
    EXPECT_EQ(all.size(), kBoxes + 1u);  // the pieces plus one combined renderer
}

TEST_F(StaticBatcherTest, OneSubMeshPerMaterialAcrossPiecesAndSubMeshes) {
    GameObject& root = world().createObject("Root");
    addPiece(root, {0, 0, 0}, stone_);
    addPiece(root, {2, 0, 0}, brick_);
    // A two-part piece: its second sub-mesh uses the first piece's material.
    auto twoPart = std::make_shared<Mesh>(*box_);
    // Added to a copy, because box_ is shared by the other pieces. The new sub-mesh is one
    // triangle over vertices the box already has, so it adds three indices and no vertices.
    twoPart->submeshes.push_back({0, 1, 2});
    MeshRenderer& mixed = addPiece(root, {4, 0, 0}, brick_);
    mixed.setMesh(twoPart);
    mixed.setMaterial(1, stone_);

    StaticBatch* batch = StaticBatcher::combine(root);
    ASSERT_NE(batch, nullptr);
    const MeshRenderer& combined = *batch->combinedRenderer();
    ASSERT_EQ(combined.materials().size(), 2u);
    EXPECT_EQ(combined.material(0), stone_.get());
    EXPECT_EQ(combined.material(1), brick_.get());
    // Sub-meshes are gathered by material, not by slot number. Stone gets the first box and the
    // extra triangle, 36 + 3 = 39 indices; brick gets the second box and the first sub-mesh of the
    // mixed piece, 72.
    EXPECT_EQ(combined.mesh()->indices(0).size(), kBoxIndices + 3);
    EXPECT_EQ(combined.mesh()->indices(1).size(), 2 * kBoxIndices);
}

TEST_F(StaticBatcherTest, OnlyStaticRenderersUnderTheRootAreTaken) {
    GameObject& root = world().createObject("Root");
    GameObject& elsewhere = world().createObject("Elsewhere");
    MeshRenderer& fixed = addPiece(root, {0, 0, 0}, stone_);
    MeshRenderer& moving = addPiece(root, {1, 0, 0}, stone_, false);
    MeshRenderer& outside = addPiece(elsewhere, {2, 0, 0}, stone_);
    StaticBatch* batch = StaticBatcher::combine(root);
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(fixed.drawnByBatch());
    // Being under the root and being static are both required; each of the two pieces left out
    // fails one of these. The batch then holds a single box.
    EXPECT_FALSE(moving.drawnByBatch());
    EXPECT_FALSE(outside.drawnByBatch());
    EXPECT_EQ(combinedVertexCount(*batch), kBoxVertices);
}

TEST_F(StaticBatcherTest, NothingToCombineMakesNothing) {
    GameObject& root = world().createObject("Empty Group");
    EXPECT_EQ(StaticBatcher::combine(root), nullptr);
    // A null result must not leave an empty combined object behind under the root.
    EXPECT_EQ(root.transform().childCount(), 0u);
}

TEST_F(StaticBatcherTest, MergedMeshFollowsPiecesThatAreHiddenDisabledOrDestroyed) {
    GameObject& root = world().createObject("Root");
    MeshRenderer& a = addPiece(root, {0, 0, 0}, stone_);
    MeshRenderer& b = addPiece(root, {2, 0, 0}, stone_);
    MeshRenderer& c = addPiece(root, {4, 0, 0}, stone_);
    StaticBatch* batch = StaticBatcher::combine(root);
    ASSERT_NE(batch, nullptr);
    engine_.step(kFrame);
    ASSERT_EQ(combinedVertexCount(*batch), 3 * kBoxVertices);

    // Switching off the object and disabling the renderer are separate ways to hide a piece, and
    // each has to take its 24 vertices out of the mesh. The first is also undone, to show that the
    // piece comes back.
    a.gameObject().setActive(false);
    engine_.step(kFrame);
    EXPECT_EQ(combinedVertexCount(*batch), 2 * kBoxVertices);
    a.gameObject().setActive(true);
    engine_.step(kFrame);
    EXPECT_EQ(combinedVertexCount(*batch), 3 * kBoxVertices);

    b.setEnabled(false);
    engine_.step(kFrame);
    EXPECT_EQ(combinedVertexCount(*batch), 2 * kBoxVertices);

    world().destroy(c.gameObject());
    engine_.step(kFrame);
    EXPECT_EQ(combinedVertexCount(*batch), kBoxVertices);
    // Sources are not the same as what is drawn. The destroyed piece leaves the list while the
    // disabled one stays in it, so two sources go with the vertices of one box.
    EXPECT_EQ(batch->sources().size(), 2u);  // a, and b while disabled
}

TEST_F(StaticBatcherTest, CombiningAgainRebuildsTheSameBatch) {
    GameObject& root = world().createObject("Tents");
    std::vector<GameObject*> placed;
    for (int i = 0; i < 3; ++i)
        placed.push_back(&addPiece(root, {float(i), 0, 0}, stone_).gameObject());
    StaticBatch* first = StaticBatcher::combine(root);
    ASSERT_NE(first, nullptr);
    // Reloading a category: remove every copy, place new ones, combine again.
    for (GameObject* o : placed) world().destroy(*o);
    // No frame passes between the destruction and the second combine, so combine() itself has to
    // leave out the pieces just destroyed. Taking them along would give 96 vertices instead of 24.
    MeshRenderer& fresh = addPiece(root, {9, 0, 0}, brick_);
    StaticBatch* second = StaticBatcher::combine(root);
    // The batch object is reused, so a pointer to it stays good across a rebuild, though its mesh
    // and materials are replaced.
    EXPECT_EQ(second, first);
    EXPECT_EQ(combinedVertexCount(*second), kBoxVertices);
    EXPECT_EQ(second->combinedRenderer()->material(0), brick_.get());
    EXPECT_TRUE(fresh.drawnByBatch());
    engine_.step(kFrame);
    // Counted after a step, when the destroyed objects have had a frame to go. A second object
    // with this name would mean the group is drawn twice.
    std::size_t combinedObjects = 0;
    for (Transform* child : root.transform().children()) {
        if (child->gameObject().name() == StaticBatcher::kCombinedName) ++combinedObjects;
    }
    EXPECT_EQ(combinedObjects, 1u);
}

TEST_F(StaticBatcherTest, NestedGroupIsNotDrawnTwice) {
    GameObject& street = world().createObject("Street");
    GameObject& house = world().createObject("House", &street);
    MeshRenderer& wall = addPiece(house, {0, 0, 0}, stone_);
    addPiece(street, {5, 0, 0}, stone_);
    // The inner group has to be combined first for this case. The wall then already belongs to a
    // batch when the street is combined, and the outer batch takes neither it nor the house's
    // combined renderer: 24 vertices, not 48 or more.
    StaticBatch* inner = StaticBatcher::combine(house);
    StaticBatch* outer = StaticBatcher::combine(street);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(wall.batch(), inner->handle());
    EXPECT_EQ(combinedVertexCount(*outer), kBoxVertices);
}

TEST_F(StaticBatcherTest, DestroyingTheBatchLetsPiecesDrawThemselves) {
    GameObject& root = world().createObject("Root");
    MeshRenderer& piece = addPiece(root, {0, 0, 0}, stone_);
    StaticBatch* batch = StaticBatcher::combine(root);
    ASSERT_NE(batch, nullptr);
    world().destroy(batch->gameObject());
    // The pieces are checked after a frame. From the destruction on, the batch pointer must not be
    // used, but the piece was not part of that object and its reference still holds.
    engine_.step(kFrame);
    EXPECT_FALSE(piece.drawnByBatch());
}

TEST_F(StaticBatcherTest, CopyOfABatchedGroupBatchesItsOwnPieces) {
    GameObject& house = world().createObject("House");
    MeshRenderer& original = addPiece(house, {1, 0, 0}, stone_);
    StaticBatch* batch = StaticBatcher::combine(house);
    ASSERT_NE(batch, nullptr);

    // The quaternion lists w first, so (1, 0, 0, 0) means no rotation and the copy is just moved.
    GameObject& copy = world().instantiate(house, glm::vec3(50, 0, 0), glm::quat(1, 0, 0, 0));
    StaticBatch* copyBatch = StaticBatcher::findBatch(copy);
    ASSERT_NE(copyBatch, nullptr);
    ASSERT_NE(copyBatch, batch);
    MeshRenderer* copiedPiece = nullptr;
    // The copy holds a combined child next to the piece, and both have a MeshRenderer, so the
    // piece is picked out by name.
    for (Transform* child : copy.transform().children()) {
        if (child->gameObject().name() == "Piece")
            copiedPiece = child->gameObject().getComponent<MeshRenderer>();
    }
    ASSERT_NE(copiedPiece, nullptr);
    // A link copied as it stood would tie the new piece to the old house's batch. Each piece has
    // to point to the batch of its own group.
    EXPECT_EQ(copiedPiece->batch(), copyBatch->handle());
    EXPECT_EQ(original.batch(), batch->handle());
    engine_.step(kFrame);
    std::vector<glm::vec3> merged = combinedWorldPositions(*copyBatch);
    ASSERT_EQ(merged.size(), kBoxVertices);
    // The mesh must also be placed for the copy: its first vertex lies where the copied piece is,
    // not by the original house.
    expectNear(merged[0], copiedPiece->transform().transformPoint(box_->positions[0]));
}

struct MirrorCase {
    const char* name;
    glm::vec3 scale;
};

class MirroredAppendTest : public ::testing::TestWithParam<MirrorCase> {};

// Every merged triangle still winds so that its face points along its normals.
TEST_P(MirroredAppendTest, FacesKeepPointingOutwards) {
    auto box = MeshPrimitives::box();
    Mesh merged;
    const glm::mat4 m = glm::scale(glm::mat4(1.0f), GetParam().scale);
    merged.append(*box, m);
    const auto& idx = merged.indices(0);
    ASSERT_EQ(idx.size(), kBoxIndices);
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3& a = merged.positions[idx[i]];
        // The cross product of two edges gives the side a triangle faces by its winding. One
        // corner's normal is enough to compare with, since the corners of a box face share theirs.
        glm::vec3 face =
            glm::cross(merged.positions[idx[i + 1]] - a, merged.positions[idx[i + 2]] - a);
        EXPECT_GT(glm::dot(face, merged.normals[idx[i]]), 0.0f) << "triangle " << i / 3;
    }
}

// Mirroring one axis reverses the winding, so the triangles have to be turned round to match.
// Mirroring two axes, as in (-1, 1, -1), is a plain half turn and needs no change; turning the
// triangles for any negative scale would fail there.
INSTANTIATE_TEST_SUITE_P(Scales, MirroredAppendTest,
                         ::testing::Values(MirrorCase{"Plain", {1, 1, 1}},
                                           MirrorCase{"MirroredX", {-1, 1, 1}},
                                           MirrorCase{"MirroredZ", {1, 1, -1}},
                                           MirrorCase{"MirroredXZ", {-1, 1, -1}},
                                           MirrorCase{"Stretched", {2, 0.5f, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sub-meshes that can share a draw sit together: opaque before transparent, single- before
// double-sided, plain before textured; a material with and without an overlay stays apart.
TEST_F(StaticBatcherTest, SubMeshesAreOrderedForSharedDrawsAndKeepTheirOverlays) {
    GameObject& root = world().createObject("Street");
    auto glass = std::make_shared<Material>("Glass");
    glass->setShading(Material::Shading::Transparent);
    auto leaf = std::make_shared<Material>("Leaf");
    leaf->setDoubleSided(true);
    auto poster = std::make_shared<Material>("Poster");
    poster->setMainTexture(std::make_shared<Texture>(2, 2));
    auto pattern = std::make_shared<Material>("Pattern");
    // The pieces arrive with the transparent and double-sided ones first, so keeping the order of
    // arrival would fail.
    addPiece(root, {0, 0, 0}, glass);
    addPiece(root, {2, 0, 0}, leaf);
    addPiece(root, {4, 0, 0}, poster);
    addPiece(root, {6, 0, 0}, stone_);
    addPiece(root, {8, 0, 0}, stone_).setOverlay(0, pattern);
    addPiece(root, {10, 0, 0}, stone_);
    StaticBatch* batch = StaticBatcher::combine(root);
    ASSERT_NE(batch, nullptr);
    const MeshRenderer& combined = *batch->combinedRenderer();
    // Six pieces make five sub-meshes: the fourth and the sixth are both plain stone and join,
    // though the patterned one came between them.
    ASSERT_EQ(combined.materials().size(), 5u);
    // The patterned stone counts as textured; ties keep the order the pieces came in.
    const std::vector<const Material*> expected = {stone_.get(), poster.get(), stone_.get(),
                                                   leaf.get(), glass.get()};
    // Traced through the rules: plain stone leads the opaque single-sided group, then come the
    // poster and the patterned stone, which tie and keep their order. The leaf is opaque but
    // double-sided, so it is fourth, and the transparent glass is last.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(combined.material(i), expected[i]) << i;
    }
    EXPECT_EQ(combined.overlay(0), nullptr);
    EXPECT_EQ(combined.overlay(1), nullptr);
    // Slots 0 and 2 use the same material, so the overlay is what tells them apart and it must
    // have moved with its sub-mesh.
    EXPECT_EQ(combined.overlay(2), pattern.get());
    const Mesh& mesh = *combined.mesh();
    ASSERT_EQ(mesh.submeshes.size(), 5u);
    EXPECT_EQ(mesh.submeshes[0].size(), 2 * kBoxIndices);  // the two plain stone pieces
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(mesh.submeshes[i].size(), kBoxIndices) << i;
}

TEST_F(StaticBatcherTest, AWideGroupIsBatchedBySquaresRoundItsRoot) {
    GameObject& road = world().createObject("Road");
    // Far from the world's origin, so that squares laid out from there instead of from the root
    // would be likely to split the pieces differently.
    road.transform().setPosition({1000, 0, 1000});
    const float far = StaticBatcher::kCellSize;
    // Two pieces by the root, one a square along, one two squares across.
    addPiece(road, {-1, 0, 0}, stone_);
    // The root lies inside its square, not on a border: pieces at x = -1 and x = 1 fall together,
    // as does z = 0.4 of a side. In sides from the root the pieces are at about 0, 0.4, 1 and 2,
    // which gives three squares.
    addPiece(road, {1, 0, 0.4f * far}, stone_);
    addPiece(road, {0, 0, far}, stone_);
    MeshRenderer& across = addPiece(road, {2 * far, 0, 0}, stone_);
    ASSERT_NE(StaticBatcher::combine(road), nullptr);
    // combine() returns a single batch, so the full set for a wide group has to be asked for
    // separately.
    std::vector<StaticBatch*> batches = StaticBatcher::findBatches(road);
    ASSERT_EQ(batches.size(), 3u);
    std::size_t vertices = 0;
    for (StaticBatch* b : batches) vertices += combinedVertexCount(*b);
    // The total shows that no piece was lost or put into two squares.
    EXPECT_EQ(vertices, 4 * kBoxVertices);
    EXPECT_EQ(combinedVertexCount(*batches.front()), 2 * kBoxVertices) << "the root's square";

    // Combining again keeps the squares; an emptied square keeps an empty batch.
    world().destroy(across.gameObject());
    engine_.step(kFrame);
    StaticBatcher::combine(road);
    std::vector<StaticBatch*> again = StaticBatcher::findBatches(road);
    // Compares pointers and their order. The batch of the square that lost its piece is still in
    // the list and adds 0, so the sum falls from 96 to 72.
    EXPECT_EQ(again, batches);
    vertices = 0;
    for (StaticBatch* b : again) vertices += combinedVertexCount(*b);
    EXPECT_EQ(vertices, 3 * kBoxVertices);
}

}  // namespace
}  // namespace velorun
