#include "scenery/RoadsideDressing.h"

#include <array>
#include <optional>

#include "art/FlagModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatcher.h"
#include "scenery/BatchRegroup.h"
#include "scenery/FlagWave.h"
#include "scenery/GroundProbe.h"
#include "scenery/Pintadator.h"
#include "scenery/RoadsideTemplates.h"
#include "scenery/TextMesh.h"

namespace velorun {

namespace {

using Category = ElementosAleatorios::Category;

void wire(ElementosAleatorios& scenery, const RoadsideTemplates::Set& templates,
          const std::array<GameObject*, ElementosAleatorios::kCategoryCount>& groups) {
    for (int c = 0; c < ElementosAleatorios::kCategoryCount; ++c) {
        const auto category = static_cast<Category>(c);
        scenery.templates(category) = templates.objects[static_cast<std::size_t>(c)];
        scenery.parent(category) = &groups[static_cast<std::size_t>(c)]->transform();
    }
    scenery.materialesCasasCampo = templates.housePaints;
    scenery.materialesVallasPubli = templates.boardFaces;
}

// What the fans write on their banners.
const std::array<const char*, 7> kCheers = {"ALLEZ", "AUPA", "VAMOS", "HOPP", "FORZA", "GO", "OLE"};
const std::array<const char*, 10> kFanNames = {"ANA",  "IKER", "LEA",  "MARCO", "JULES",
                                               "NORA", "PAU",  "ELIF", "TOMAS", "KAI"};
constexpr float kBannerLetter = 0.06f;  // metres per font pixel
constexpr glm::vec4 kBannerInk{0.75f, 0.08f, 0.1f, 1.0f};
constexpr glm::vec4 kBannerCloth{0.98f, 0.97f, 0.92f, 1.0f};
constexpr int kFullTurn = 360;

void plantFlags(World& world, const std::vector<RoadsideLayout::Pole>& poles, Random& random,
                GameObject& root) {
    if (poles.empty()) return;
    GameObject& group = world.createObject("Banderas", &root);
    for (const RoadsideLayout::Pole& p : poles) {
        GameObject& flag = FlagModel::spawn(world, world.engine().resources(),
                                            random.range(0, FlagModel::designCount), &group);
        flag.transform().setPositionAndRotation(p.position, Transform::fromEuler({0, p.yaw, 0}));
        if (Transform* cloth = flag.transform().find(FlagModel::clothName)) {
            auto& wave = cloth->gameObject().addComponent<FlagWave>();
            wave.windDirection = random.range(0, kFullTurn);
            wave.randomize = true;
        }
    }
    StaticBatcher::combine(group);  // the poles; the cloths move
}

void raiseBanners(World& world, const std::vector<RoadsideLayout::Pole>& banners,
                  GameObject& root) {
    for (const RoadsideLayout::Pole& b : banners) {
        GameObject& banner = world.createObject("Pancarta", &root);
        banner.transform().setPositionAndRotation(b.position, Transform::fromEuler({0, b.yaw, 0}));
        banner.addComponent<MeshRenderer>();
        auto& text = banner.addComponent<TextMesh>();
        text.characterSize = kBannerLetter;
        text.color = kBannerInk;
        text.background = kBannerCloth;
        auto& writer = banner.addComponent<Pintadator>();
        writer.words.assign(kCheers.begin(), kCheers.end());
        writer.names.assign(kFanNames.begin(), kFanNames.end());
    }
}

}  // namespace

RoadsideDressing::Result RoadsideDressing::build(World& world,
                                                 const std::vector<GameObject*>& waypoints,
                                                 Random& random, const Options& options) {
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size());
    for (const GameObject* w : waypoints) {
        if (w) points.push_back(w->transform().position());
    }
    return build(world, points, random, options);
}

RoadsideDressing::Result RoadsideDressing::build(World& world,
                                                 const std::vector<Transform*>& waypoints,
                                                 Random& random, const Options& options) {
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size());
    for (const Transform* w : waypoints) {
        if (w) points.push_back(w->position());
    }
    return build(world, points, random, options);
}

RoadsideDressing::Result RoadsideDressing::build(World& world, const std::vector<glm::vec3>& points,
                                                 Random& random, const Options& options) {
    // The dresser's awake must see its marker scope and every marker.
    world.beginBuild();
    Result result;
    const RoadsideTemplates::Set templates =
        RoadsideTemplates::obtain(world, world.engine().resources());

    GameObject& root = world.createObject(kRootName, options.parent);
    result.root = &root;
    GameObject& markers = world.createObject(kMarkersName, &root);
    std::array<GameObject*, ElementosAleatorios::kCategoryCount> groups{};
    for (std::size_t c = 0; c < groups.size(); ++c) {
        groups[c] = &world.createObject(std::string(RoadsideTemplates::kGroupNames[c]), &root);
    }

    std::optional<GroundProbe> probe;
    const GroundHeights* ground = options.groundHeights;
    if (!ground && !options.ground.empty()) {
        probe.emplace(options.ground, options.groundToWorld);
        ground = &*probe;
    }
    RoadsideLayout::Settings settings;
    settings.closed = options.closed;
    settings.crowdPoints = options.crowdPoints;
    settings.keepClear = options.keepClear;
    settings.taken = options.taken;
    settings.ground = ground;
    RoadsideLayout layout(points, settings);
    for (const RoadsideLayout::Placement& p : layout.plan(random)) {
        const std::string_view tag = ElementosAleatorios::tagOf(p.category);
        GameObject& marker = world.createObject(std::string(tag), &markers);
        marker.setTag(std::string(tag));
        marker.transform().setPositionAndRotation(p.position,
                                                  Transform::fromEuler({0.0f, p.yaw, 0.0f}));
        ++result.markers[static_cast<std::size_t>(p.category)];
    }

    plantFlags(world, layout.flagPoles(), random, root);
    raiseBanners(world, layout.banners(), root);

    auto& scenery = root.addComponent<ElementosAleatorios>();
    scenery.markerScope = &root.transform();
    wire(scenery, templates, groups);
    result.scenery = &scenery;
    auto& regroup = root.addComponent<BatchRegroup>();
    for (GameObject* g : groups) regroup.groups.push_back(&g->transform());
    world.endBuild();
    return result;
}

std::vector<const Mesh*> RoadsideDressing::meshesOf(const GameObject& parent,
                                                    std::string_view prefix) {
    std::vector<const Mesh*> out;
    for (const Transform* child : parent.transform().children()) {
        const GameObject& o = child->gameObject();
        if (!o.name().starts_with(prefix)) continue;
        if (const auto* r = o.getComponent<MeshRenderer>(); r && r->mesh())
            out.push_back(r->mesh().get());
    }
    return out;
}

std::vector<RoadsideLayout::Taken> RoadsideDressing::spotsOf(const GameObject& root, float radius) {
    std::vector<MeshRenderer*> renderers;
    root.getComponentsInChildren(renderers, true);
    std::vector<RoadsideLayout::Taken> out;
    for (const MeshRenderer* r : renderers) {
        if (r->gameObject().getComponent<StaticBatch>()) continue;
        out.push_back({r->transform().position(), radius});
    }
    return out;
}

}  // namespace velorun
