/*
 * Checks the component that dresses a scene by putting random copies of templates at tagged
 * markers. It finds its markers when it is created, but draws, places, paints and batches the
 * copies on the first engine step, so the tests fill in templates, parents and paints between the
 * two. The main check is a replay: a second generator with the same seed repeats the draws in the
 * same order and must predict the copies. The rest cover batching, reloading, marker scope and the
 * choice of scene camera.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"
#include "scenery/ElementosAleatorios.h"

namespace velorun {
namespace {

using Category = ElementosAleatorios::Category;
constexpr std::uint32_t kSeed = 1234;
constexpr float kFrame = 0.02f;
// Used both to build the templates and to replay the draws, so the two stay in step.
constexpr int kTemplatesPerCategory = 3;
// All categories draw from one generator, so the replay must visit them in the dresser's start
// order. It is not the numeric order of Category, and swapping two entries would shift the draws
// that follow.
constexpr std::array<Category, ElementosAleatorios::kCategoryCount> kStartOrder = {
    Category::CasasCampo, Category::Coches,    Category::VallasPubli,   Category::Personas,
    Category::Arboles,    Category::Bungalows, Category::TiendasCampana};

GameObject& renderable(World& world, const std::string& name, GameObject* parent) {
    GameObject& o = world.createObject(name, parent);
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(MeshPrimitives::box());
    // Static, so that the copies can be expected in their group's batch.
    r.setStatic(true);
    return o;
}

// A scene with markers of every category, simple templates (a house template has two
// rendered children) and the paints, ready for the dresser.
struct Scene {
    // Declared first because world refers into it, and the constructor builds the remaining
    // objects there.
    Engine engine;
    World& world = engine.world();
    GameObject* holder = nullptr;
    // Indexed by the number of the category, in the order the markers were made; the tests pair
    // entry i with draw i.
    std::array<std::vector<GameObject*>, ElementosAleatorios::kCategoryCount> markers;
    std::array<GameObject*, ElementosAleatorios::kCategoryCount> groups{};
    std::vector<std::shared_ptr<Material>> housePaints, boardFaces;

    explicit Scene(int markersPerCategory = 6) {
        holder = &world.createObject("Templates");
        // Switched off so that the templates under it do not take part in the scene themselves.
        holder->setActive(false);
        for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
            const auto category = static_cast<Category>(c);
            const std::string tag(ElementosAleatorios::tagOf(category));
            for (int i = 0; i < markersPerCategory; ++i) addMarker(category, i);
            groups[static_cast<std::size_t>(c)] = &world.createObject("Group-" + tag);
        }
        // Four of each, the same number that the replay receives as its paint count.
        for (int p = 0; p < 4; ++p) {
            housePaints.push_back(std::make_shared<Material>("Paint-" + std::to_string(p)));
            boardFaces.push_back(std::make_shared<Material>("Face-" + std::to_string(p)));
        }
    }

    GameObject& addMarker(Category category, int i, GameObject* parent = nullptr) {
        const std::string tag(ElementosAleatorios::tagOf(category));
        GameObject& m = world.createObject(tag + "-" + std::to_string(i), parent);
        m.setTag(tag);
        // Place and yaw differ between markers so that a copy at the wrong one is noticed: marker
        // 3 of category 2 stands at (30, 0, 40) and is turned by 45 degrees.
        m.transform().setPosition({static_cast<float>(i) * 10.0f, 0.0f,
                                   static_cast<float>(static_cast<int>(category)) * 20.0f});
        m.transform().setEulerAngles({0.0f, static_cast<float>(i) * 15.0f, 0.0f});
        markers[static_cast<std::size_t>(category)].push_back(&m);
        return m;
    }

    std::vector<GameObject*> templatesFor(Category category) {
        std::vector<GameObject*> out;
        for (int t = 0; t < kTemplatesPerCategory; ++t) {
            const std::string name =
                std::string(ElementosAleatorios::tagOf(category)) + "-T" + std::to_string(t);
            // A house carries its renderers on two children, the other templates on the object
            // itself. That is why the paint checks look in different places for houses and boards.
            if (category == Category::CasasCampo) {
                GameObject& house = world.createObject(name, holder);
                renderable(world, "Walls", &house);
                renderable(world, "Shed", &house);
                out.push_back(&house);
            } else {
                out.push_back(&renderable(world, name, holder));
            }
        }
        return out;
    }

    // The dresser, created after the markers (it finds them when it is created).
    ElementosAleatorios& dresser() {
        GameObject& o = world.createObject("ElementosAleatorios");
        auto& e = o.addComponent<ElementosAleatorios>();
        for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
            const auto category = static_cast<Category>(c);
            // Set after the component exists but before the first step, which is when the copies
            // are made.
            e.templates(category) = templatesFor(category);
            e.parent(category) = &groups[static_cast<std::size_t>(c)]->transform();
        }
        e.materialesCasasCampo = housePaints;
        e.materialesVallasPubli = boardFaces;
        return e;
    }
};

// What the draws of one category give, replayed with the same generator: for each marker
// the template index, or -1 where the 9-in-10 draw said no, and the paint.
struct Expected {
    std::vector<int> templateIndex;
    // The paint index, or -1 for a category that draws no paint.
    std::vector<int> paint;
};

// The generator is passed by reference, so that calls for successive categories go on from where
// the last one stopped.
Expected replay(Random& random, Category category, std::size_t markerCount, int paints) {
    Expected e;
    for (std::size_t i = 0; i < markerCount; ++i) {
        if (ElementosAleatorios::placedByChance(category)) {
            const int r = random.range(0, 10);
            // Both draws are made before the result is looked at, because a refused marker uses up
            // two numbers as well.
            const int t = random.range(0, kTemplatesPerCategory);
            // Of the values 0 to 9, just 9 refuses the marker.
            e.templateIndex.push_back(r <= 8 ? t : -1);
            e.paint.push_back(-1);
        } else {
            e.templateIndex.push_back(random.range(0, kTemplatesPerCategory));
            const bool painted =
                category == Category::CasasCampo || category == Category::VallasPubli;
            // Unpainted categories must not draw here; an extra number would put the replay out of
            // step from this marker on.
            e.paint.push_back(painted ? random.range(0, paints) : -1);
        }
    }
    return e;
}

TEST(ElementosAleatoriosTest, FindsTheMarkersOfEachCategoryByTagWhenCreated) {
    Scene s(4);
    GameObject& decoy = s.world.createObject("Decoy");
    decoy.setTag("Untagged");
    ElementosAleatorios& e = s.dresser();
    for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
        const auto category = static_cast<Category>(c);
        // Compares the lists in order too, since the draws are handed out marker by marker.
        EXPECT_EQ(e.markers(category), s.markers[static_cast<std::size_t>(c)])
            << ElementosAleatorios::tagOf(category);
    }
}

TEST(ElementosAleatoriosTest, WithAFixedSeedEveryCategoryGetsTheCopiesItsDrawsGive) {
    Scene s(8);
    // Seeded after the scene is built and before the step, so the dresser's draws start at the
    // beginning of the sequence.
    s.engine.random().seed(kSeed);
    ElementosAleatorios& e = s.dresser();
    s.engine.step(kFrame);

    Random replayed(kSeed);
    for (Category category : kStartOrder) {
        const auto c = static_cast<std::size_t>(category);
        const Expected want = replay(replayed, category, s.markers[c].size(), 4);
        const std::vector<GameObject*>& copies = e.instanced(category);
        // Counts copies while i counts markers. If marker 2 is refused, marker 3 belongs to
        // copies[2], so the two indices drift apart.
        std::size_t k = 0;
        for (std::size_t i = 0; i < want.templateIndex.size(); ++i) {
            if (want.templateIndex[i] < 0) continue;
            // An assertion that stops the test, because the next line would index past the end.
            ASSERT_LT(k, copies.size()) << ElementosAleatorios::tagOf(category);
            GameObject& copy = *copies[k++];
            const std::string templateName = std::string(ElementosAleatorios::tagOf(category)) +
                                             "-T" + std::to_string(want.templateIndex[i]);
            EXPECT_EQ(copy.name(), templateName + "(Clone)");
            EXPECT_EQ(copy.transform().parent(), e.parent(category));
            const Transform& marker = s.markers[c][i]->transform();
            EXPECT_LT(glm::distance(copy.transform().position(), marker.position()), 1e-4f);
            // A rotation and its negated quaternion are equal, so the sign of the dot product is
            // dropped.
            EXPECT_GT(std::abs(glm::dot(copy.transform().rotation(), marker.rotation())), 0.9999f);
            if (category == Category::CasasCampo) {
                for (Transform* child : copy.transform().children()) {
                    auto* r = child->gameObject().getComponent<MeshRenderer>();
                    if (!r) continue;  // the group's combined mesh is not a child of a copy
                    // Compares pointers: the copy has to use the shared material itself, not a
                    // duplicate of it.
                    EXPECT_EQ(r->material(0),
                              s.housePaints[static_cast<std::size_t>(want.paint[i])].get());
                }
            }
            if (category == Category::VallasPubli) {
                EXPECT_EQ(copy.getComponent<MeshRenderer>()->material(0),
                          s.boardFaces[static_cast<std::size_t>(want.paint[i])].get());
            }
        }
        // Catches copies that the draws do not account for.
        EXPECT_EQ(k, copies.size()) << ElementosAleatorios::tagOf(category);
    }
}

TEST(ElementosAleatoriosTest, NineInTenTreesArePlacedAndEachMarkerTakesTwoDraws) {
    Scene s(0);
    for (int i = 0; i < 100; ++i) s.addMarker(Category::Arboles, i);
    s.engine.random().seed(kSeed);
    ElementosAleatorios& e = s.dresser();
    s.engine.step(kFrame);

    // The replay can begin with the trees although they start fifth, because the categories before
    // them have no markers and so draw nothing.
    Random replayed(kSeed);
    const Expected want = replay(replayed, Category::Arboles, 100, 0);
    const auto placed = static_cast<std::size_t>(std::count_if(
        want.templateIndex.begin(), want.templateIndex.end(), [](int t) { return t >= 0; }));
    EXPECT_EQ(e.instancedArboles.size(), placed);
    // About 90 are expected; the seed is fixed, so the bounds cannot fail by chance from run to
    // run.
    EXPECT_GE(placed, 80u);
    EXPECT_LE(placed, 98u);
    // Two draws per marker, placed or not: the generator is exactly where the replay is.
    EXPECT_EQ(s.engine.random().next(), replayed.next());
}

TEST(ElementosAleatoriosTest, HousesPaintEveryDirectChildAndShareTheMaterial) {
    Scene s(5);
    ElementosAleatorios& e = s.dresser();
    s.engine.step(kFrame);
    // Without a house the loop below would pass without checking anything.
    ASSERT_FALSE(e.instancedCasasCampo.empty());
    for (GameObject* house : e.instancedCasasCampo) {
        const Material* paint = nullptr;
        for (Transform* child : house->transform().children()) {
            Material* m = child->gameObject().getComponent<MeshRenderer>()->material(0);
            // The first child sets the paint that its siblings are compared with.
            if (!paint) paint = m;
            EXPECT_EQ(m, paint);  // the same shared entry on every child
        }
        EXPECT_TRUE(std::any_of(s.housePaints.begin(), s.housePaints.end(),
                                [paint](const auto& p) { return p.get() == paint; }));
    }
}

TEST(ElementosAleatoriosTest, EveryGroupIsCombinedIntoOneBatch) {
    Scene s(6);
    ElementosAleatorios& e = s.dresser();
    s.engine.step(kFrame);
    for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
        const auto category = static_cast<Category>(c);
        StaticBatch* batch = StaticBatcher::findBatch(e.parent(category)->gameObject());
        ASSERT_NE(batch, nullptr) << ElementosAleatorios::tagOf(category);
        std::size_t renderers = 0;
        for (GameObject* copy : e.instanced(category)) {
            std::vector<MeshRenderer*> found;
            copy->getComponentsInChildren(found);
            for (MeshRenderer* r : found) EXPECT_TRUE(r->drawnByBatch());
            renderers += found.size();
        }
        // Equal counts mean that the batch holds no stray pieces. Six houses with two renderers
        // apiece, for example, give 12 sources.
        EXPECT_EQ(batch->sources().size(), renderers) << ElementosAleatorios::tagOf(category);
    }
}

TEST(ElementosAleatoriosTest, AMissingCategoryPlacesNothingAndAnEmptyTemplateListIsReported) {
    Scene s(0);
    s.addMarker(Category::Coches, 0);
    ElementosAleatorios& e = s.dresser();
    // Cleared after dresser() has filled it, which leaves one marker with nothing to choose from.
    e.objetosCoches.clear();
    // Must exist before the step, as the error is logged during it.
    Log::Capture log;
    s.engine.step(kFrame);
    EXPECT_TRUE(e.instancedCoches.empty());
    EXPECT_TRUE(e.instancedArboles.empty());
    EXPECT_TRUE(log.contains(Log::Level::Error, "cars"));
}

TEST(ElementosAleatoriosTest, ReloadingTentsReplacesEveryTentPlacedBefore) {
    Scene s(12);
    ElementosAleatorios& e = s.dresser();
    s.engine.step(kFrame);
    // Copied lists, because the reload changes the component's own list.
    const std::vector<GameObject*> before = e.instancedTiendaCampana;
    const std::vector<GameObject*> trees = e.instancedArboles;
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(e.runOperation("ReloadTiendasCampana"));
    // The old pointers are read right after the reload, before another step runs.
    for (GameObject* old : before) EXPECT_TRUE(old->destroyed());
    for (GameObject* fresh : e.instancedTiendaCampana) EXPECT_FALSE(fresh->destroyed());
    // Reloading one category leaves the copies of another in place.
    EXPECT_EQ(e.instancedArboles, trees);
    s.engine.step(kFrame);
    std::size_t children = 0;
    for (Transform* t : e.parentTiendasCampana->children()) {
        // The combined mesh sits under the same parent and is not a tent, so it is left out of the
        // count.
        if (t->gameObject().name() != StaticBatcher::kCombinedName) ++children;
    }
    EXPECT_EQ(children, e.instancedTiendaCampana.size());
}

TEST(ElementosAleatoriosTest, ReloadAllRenewsEveryCategory) {
    Scene s(4);
    ElementosAleatorios& e = s.dresser();
    s.engine.step(kFrame);
    std::vector<GameObject*> before;
    for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
        const auto& list = e.instanced(static_cast<Category>(c));
        // Gathers the copies of all categories before the reload replaces the lists.
        before.insert(before.end(), list.begin(), list.end());
    }
    e.ReloadAll();
    for (GameObject* old : before) EXPECT_TRUE(old->destroyed());
    // Exact sizes are checked for categories that skip the chance draw; the number of trees, for
    // instance, may change with each reload.
    EXPECT_EQ(e.instancedCasasCampo.size(), 4u);  // always placed
    EXPECT_EQ(e.instancedBungalow.size(), 4u);
}

TEST(ElementosAleatoriosTest, MarkerScopeKeepsADresserToItsOwnMarkers) {
    Scene s(0);
    GameObject& mine = s.world.createObject("Mine");
    for (int i = 0; i < 3; ++i) s.addMarker(Category::Coches, i, &mine);
    s.addMarker(Category::Coches, 9);  // someone else's
    // Outside a build the markers are already found when dresser() returns, and a scope set
    // afterwards would come too late. Holding the build open lets the scope be set before the
    // search.
    s.world.beginBuild();
    ElementosAleatorios& e = s.dresser();
    e.markerScope = &mine.transform();
    s.world.endBuild();
    EXPECT_EQ(e.posicionesCoches.size(), 3u);
}

struct CameraCase {
    const char* name;
    int cameras;
    // Whether the start camera is one of the listed cameras or a separate object.
    bool startInList;
};

class ElementosAleatoriosCameras : public ::testing::TestWithParam<CameraCase> {};

TEST_P(ElementosAleatoriosCameras, LoadCamerasLeavesOnlyTheStartCameraOn) {
    Scene s(0);
    ElementosAleatorios& e = s.dresser();
    for (int i = 0; i < GetParam().cameras; ++i) {
        e.camarasEscena.push_back(&s.world.createObject("Cam-" + std::to_string(i)));
    }
    GameObject& start =
        GetParam().startInList ? *e.camarasEscena.back() : s.world.createObject("Outside");
    // Turned off first, so that finding it on afterwards is the work of LoadCameras.
    start.setActive(false);
    e.startCamera = &start;
    s.engine.step(kFrame);  // LoadCameras runs at start
    EXPECT_TRUE(start.activeSelf());
    // With the start camera outside the list, this requires every listed camera to be off.
    for (GameObject* c : e.camarasEscena) EXPECT_EQ(c->activeSelf(), c == &start);

    e.RandomCamera();
    int on = 0;
    for (GameObject* c : e.camarasEscena) on += c->activeSelf() ? 1 : 0;
    // RandomCamera picks from the list, so exactly one listed camera is on even where none was
    // before. With a single camera the choice has to fall on that one.
    EXPECT_EQ(on, 1);
    if (GetParam().cameras == 1) {
        EXPECT_TRUE(e.camarasEscena[0]->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ElementosAleatoriosCameras,
                         ::testing::Values(CameraCase{"One", 1, true},
                                           CameraCase{"SeveralStartInside", 4, true},
                                           CameraCase{"StartOutside", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorun
