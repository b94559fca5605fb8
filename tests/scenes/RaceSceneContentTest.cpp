#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "art/BikeModel.h"
#include "art/KitTexture.h"
#include "art/RiderModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "population/RivalBody.h"
#include "race/LevelControl.h"
#include "race/LevelGenerator.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/RaceTemplates.h"
#include "scenes/SceneRegistry.h"

namespace velorun {
namespace {

// FNV-1a over the bytes of what it is fed.
class Digest {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 1099511628211ull;
        }
    }
    template <typename T>
    void add(const T& v) {
        bytes(&v, sizeof(T));
    }
    template <typename T>
    void add(const std::vector<T>& v) {
        add(v.size());
        if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
    }
    void add(std::string_view text) {
        add(text.size());
        bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

void addMesh(Digest& d, const Mesh& mesh) {
    d.add(mesh.positions);
    d.add(mesh.normals);
    d.add(mesh.uvs);
    d.add(mesh.colors);
    for (const auto& sub : mesh.submeshes) d.add(sub);
}

bool isGroundChunk(const GameObject& o) {
    return o.name().starts_with("Road-") || o.name().starts_with("Terrain-");
}

// Everything placed under a block: names, tags and where each stands, but not the merged
// batches (made from what is hashed) nor the road and terrain chunks (hashed apart).
void addPlaced(Digest& d, const GameObject& o) {
    for (const Transform* child : o.transform().children()) {
        const GameObject& c = child->gameObject();
        if (isGroundChunk(c) || c.getComponent<StaticBatch>()) continue;
        d.add(std::string_view(c.name()));
        d.add(std::string_view(c.tag()));
        d.add(child->position());
        d.add(child->rotation());
        addPlaced(d, c);
    }
}

struct SceneDigests {
    std::uint64_t ground = 0;      // the shown block's road and terrain meshes
    std::uint64_t placed = 0;      // every block's trees, markers, flags, banners and copies
    std::uint64_t afterwards = 0;  // the race's next random numbers
};

SceneDigests digestsOf(int level) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    engine.random().seed(17);
    LevelControl::ensure(engine.world()).level = level;
    SceneDigests out;
    if (!engine.loadSceneNow(RaceSceneBuilder::sceneFor(level))) return out;
    engine.step(1.0f / 60.0f);  // the shown block's scenery is copied in when it starts
    GameObject* holder = engine.world().find(LevelGenerator::kObjectName);
    const LevelGenerator* generator = holder ? holder->getComponent<LevelGenerator>() : nullptr;
    if (!generator) return out;
    const std::size_t shown = level >= 100 ? 0 : static_cast<std::size_t>(level);
    Digest ground, placed;
    for (std::size_t slot = 0; slot < generator->blockZones.size(); ++slot) {
        const GameObject* block = generator->blockZones[slot];
        if (!block) continue;
        placed.add(slot);
        addPlaced(placed, *block);
        if (slot != shown) continue;
        for (const Transform* child : block->transform().children()) {
            const GameObject& c = child->gameObject();
            const auto* renderer = c.getComponent<MeshRenderer>();
            if (!isGroundChunk(c) || !renderer || !renderer->mesh()) continue;
            ground.add(std::string_view(c.name()));
            addMesh(ground, *renderer->mesh());
        }
    }
    Digest afterwards;
    for (int i = 0; i < 8; ++i) afterwards.add(engine.random().value());
    out.ground = ground.value();
    out.placed = placed.value();
    out.afterwards = afterwards.value();
    return out;
}

// The scene a level builds, digested. Speeding the build up must leave all of it as it was:
// the road and terrain the rider sees, where everything along every road stands (the layout
// of the roads not shown still draws from the race's random numbers), and those numbers.
TEST(RaceSceneContent, TheBuiltScenesAreTheSameAsBefore) {
    struct Case {
        int level;
        SceneDigests expected;
    };
    const Case cases[] = {
        {2, {0xc92746c37421ed3bull, 0xf9537b85d822a04full, 0x0bc75b340aa9e8aeull}},
        {20, {0x515a3bf8b8ac7cd5ull, 0x5351f854a66aa598ull, 0x5123db9a31aa5ee1ull}},
        {100, {0x55a5c3d68035e85full, 0x887aef5d86a56023ull, 0x698d4f8983f50347ull}},
    };
    for (const Case& c : cases) {
        const SceneDigests d = digestsOf(c.level);
        EXPECT_EQ(d.ground, c.expected.ground)
            << "level " << c.level << std::hex << " 0x" << d.ground;
        EXPECT_EQ(d.placed, c.expected.placed)
            << "level " << c.level << std::hex << " 0x" << d.placed;
        EXPECT_EQ(d.afterwards, c.expected.afterwards)
            << "level " << c.level << std::hex << " 0x" << d.afterwards;
    }
}

// A rival's bake: its mesh and every frame of its clips, for each bike.
TEST(RaceSceneContent, TheRivalsBakesAreTheSameAsBefore) {
    const std::uint64_t expected[] = {0x57dc13c5ab3ec9eaull, 0xa1a009f86457bc56ull,
                                      0x5f1dddd36efd25c2ull};
    for (int bike = 1; bike <= 3; ++bike) {
        Engine engine;
        GameObject& holder = engine.world().createObject("Holder");
        holder.setActive(false);
        RiderModel::Kit kit;
        kit.jerseyPattern = bike + 1;
        const RivalBody::Bake bake =
            RivalBody::bake(engine.world(), engine.resources(), bike,
                            RiderModel::materials(engine.resources(), "Test", kit), holder);
        Digest d;
        ASSERT_TRUE(bake.mesh);
        addMesh(d, *bake.mesh);
        for (const auto& clip : bake.clips) {
            d.add(std::string_view(clip->name));
            for (const auto& frame : clip->frames) d.add(frame);
            for (const auto& frame : clip->normals) d.add(frame);
        }
        EXPECT_EQ(d.value(), expected[bike - 1])
            << "bike " << bike << std::hex << " 0x" << d.value();
    }
}

std::uint64_t digestOf(const Mesh& mesh) {
    Digest d;
    addMesh(d, mesh);
    for (const auto& list : mesh.lowDetail) d.add(list);
    return d.value();
}

// The race's rival templates, whose vertices are worked out beside the rest of the build, are
// whole once the scene is loaded: each model is a full bake of one of the bikes.
TEST(RaceSceneContent, TheRivalsOfALoadedRaceAreBakedInFull) {
    std::vector<std::uint64_t> bakes;
    for (int bike = 1; bike <= BikeModel::bikeCount; ++bike) {
        Engine engine;
        GameObject& holder = engine.world().createObject("Holder");
        holder.setActive(false);
        const RivalBody::Bake bake = RivalBody::bake(
            engine.world(), engine.resources(), bike,
            RiderModel::materials(engine.resources(), "Test", RiderModel::Kit{}), holder);
        bakes.push_back(digestOf(*bake.mesh));
    }
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    LevelControl::ensure(engine.world()).level = 20;
    ASSERT_TRUE(engine.loadSceneNow(RaceSceneBuilder::sceneFor(20)));
    GameObject* templates = engine.world().findIncludingInactive(RaceTemplates::kHolderName);
    ASSERT_TRUE(templates);
    int rivals = 0;
    for (const Transform* child : templates->transform().children()) {
        const GameObject& rival = child->gameObject();
        if (rival.tag() != "Bike" || rival.transform().childCount() == 0) continue;
        const auto* renderer = rival.transform().child(0).gameObject().getComponent<MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh()) << rival.name();
        EXPECT_NE(std::find(bakes.begin(), bakes.end(), digestOf(*renderer->mesh())), bakes.end())
            << rival.name();
        ++rivals;
    }
    EXPECT_EQ(rivals, RaceTemplates::kRivalTeams);
}

// Every garment pattern's mask, byte for byte.
TEST(RaceSceneContent, TheKitMasksAreTheSameAsBefore) {
    using Garment = KitTexture::Garment;
    Digest d;
    for (Garment g : {Garment::Jersey, Garment::Shorts}) {
        for (int p = 1; p <= KitTexture::patternCount(g); ++p)
            d.add(KitTexture::mask(g, p)->pixels());
    }
    EXPECT_EQ(d.value(), 0x5da29b26289a1ae5ull) << std::hex << " 0x" << d.value();
}

}  // namespace
}  // namespace velorun
