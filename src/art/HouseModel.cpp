/*
 * Generates houses from a small table of plans, each giving the size, storeys, roof shape, window
 * counts and extras of one kind. Walls and roof are separate meshes that derive their heights from
 * the same plan, which is what makes them meet. A variant number picks the plan, the wall paint
 * and the roof colour together. Assets are registered before they are looked up, under names built
 * from the plan's name.
 */
#include "art/HouseModel.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "art/SurfaceTexture.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

// Slots of the wall mesh come first, then the two slots of the roof mesh, which count from 0
// again. spawn lists its materials in these orders.
constexpr std::size_t kWall = 0;
constexpr std::size_t kGlass = 1;
constexpr std::size_t kTrim = 2;
constexpr std::size_t kWood = 3;
constexpr std::size_t kRoof = 0;
constexpr std::size_t kBrick = 1;

constexpr float kStorey = 3.0f;
constexpr float kRoofThickness = 0.16f;
constexpr glm::vec2 kWindow{0.9f, 1.1f};
constexpr glm::vec2 kDoor{1.0f, 2.1f};
constexpr float kFrameMargin = 0.1f;
constexpr float kSill = 0.9f;
// Worked out from the sizes above: 0.5 + 0.1 for the door and its frame, a gap of 0.2, then 0.1 +
// 0.45 for the window's frame and half width.
constexpr float kDoorClearance = 1.35f;  // door half width, frame and a gap, plus half a window

struct Plan {
    const char* name;
    float width, depth;
    int floors;
    float roofHeight, overhang;
    int windowsLong, windowsShort;
    bool chimney, porch;
};

// Indexed by the numeric value of Kind, so the rows must stay in the order of that enum. The names
// become part of the mesh names.
const std::array<Plan, HouseModel::kindCount> kPlans = {{
    {"Farmhouse", 8.0f, 6.0f, 2, 2.2f, 0.45f, 3, 2, true, false},
    {"Cottage", 6.0f, 5.0f, 1, 1.8f, 0.4f, 2, 1, true, false},
    {"Bungalow", 5.0f, 4.0f, 1, 0.9f, 0.5f, 2, 1, false, true},
}};

// A rectangle lying on a wall, lifted off it along the wall's normal.
void panel(MeshBuilder& b, const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& right,
           glm::vec2 size, float lift) {
    // Only suits upright walls, because the panel's height always runs along world Y.
    glm::vec3 up(0, 1, 0);
    glm::vec3 c = centre + normal * lift;
    glm::vec3 r = right * (size.x * 0.5f), u = up * (size.y * 0.5f);
    b.faceTowards(normal, c - r - u, c - r + u, c + r + u, c + r - u);
}

void window(MeshBuilder& b, const glm::vec3& bottomCentre, const glm::vec3& n, const glm::vec3& r) {
    glm::vec3 centre = bottomCentre + glm::vec3(0, kWindow.y * 0.5f, 0);
    b.submesh(kTrim);
    panel(b, centre, n, r, kWindow + glm::vec2(2 * kFrameMargin), 0.01f);
    b.submesh(kGlass);
    panel(b, centre, n, r, kWindow, 0.02f);
}

// Adds windows to all four walls and a door to the +Z wall. Everything is laid on the surface, so
// no openings are cut in the walls.
void facade(MeshBuilder& b, const Plan& s) {
    const float hw = s.width * 0.5f, hd = s.depth * 0.5f;
    struct Face {
        glm::vec3 normal, right;
        float halfSpan, offset;
        int count;
    };
    // halfSpan is half the wall's length and offset its distance from the centre. The long walls
    // therefore take half the width as span and half the depth as offset, and the short walls the
    // reverse.
    const Face faces[] = {{{0, 0, 1}, {-1, 0, 0}, hw, hd, s.windowsLong},
                          {{0, 0, -1}, {1, 0, 0}, hw, hd, s.windowsLong},
                          {{1, 0, 0}, {0, 0, 1}, hd, hw, s.windowsShort},
                          {{-1, 0, 0}, {0, 0, -1}, hd, hw, s.windowsShort}};
    for (int floor = 0; floor < s.floors; ++floor) {
        const float sill = floor * kStorey + kSill;
        for (const Face& f : faces) {
            const bool front = f.normal.z > 0.5f;
            for (int k = 0; k < f.count; ++k) {
                // Centres of equal bays on a scale from -1 to 1. Three windows give -0.67, 0 and
                // 0.67; on the farmhouse, with a half span of 4, these become x = -2, 0 and 2.
                float along = (k + 0.5f) / f.count * 2.0f - 1.0f;
                float x = along * f.halfSpan * 0.75f;
                // The ground floor's middle bay at the front is the door.
                bool doorBay = front && floor == 0;
                // Only an odd count has a middle bay. Skipping it also means that x is never 0 at
                // the next step, where its sign decides the side.
                if (doorBay && f.count % 2 == 1 && k == f.count / 2) continue;
                // Keep clear of the door frame.
                if (doorBay && std::abs(x) < kDoorClearance) x = std::copysign(kDoorClearance, x);
                window(b, f.normal * f.offset + f.right * x + glm::vec3(0, sill, 0), f.normal,
                       f.right);
            }
        }
    }
    // Front door, in the middle or beside the windows.
    glm::vec3 n(0, 0, 1), r(-1, 0, 0);
    glm::vec3 doorCentre(0.0f, kDoor.y * 0.5f, hd);
    b.submesh(kTrim);
    // The frame is 0.1 wider than the door on each side and 0.1 higher, but the upward shift of
    // 0.05 keeps its lower edge at ground level.
    panel(b, doorCentre + glm::vec3(0, 0.05f, 0), n, r, kDoor + glm::vec2(0.2f, 0.1f), 0.01f);
    b.submesh(kWood);
    panel(b, doorCentre, n, r, kDoor, 0.02f);
}

}  // namespace

std::string HouseModel::paintName(int paint) {
    // The added paintCount keeps the result in range for negative numbers too.
    int p = ((paint % paintCount) + paintCount) % paintCount;
    return "House-Paint-" + std::to_string(p + 1);
}

std::shared_ptr<Mesh> HouseModel::wallsMesh(Kind kind) {
    const Plan& s = kPlans[static_cast<int>(kind)];
    MeshBuilder b(std::string("House-") + s.name + "-Walls");
    const float h = s.floors * kStorey;
    const float hw = s.width * 0.5f, hd = s.depth * 0.5f;
    b.submesh(kWall);
    b.box({0, h * 0.5f, 0}, {s.width, h, s.depth});
    // Gable ends under the roof ridge (the ridge runs along X).
    for (float side : {-1.0f, 1.0f}) {
        // The wall box ends flat at height h, so these triangles close the space between its top
        // and the sloping roof.
        b.faceTowards({side, 0, 0}, {side * hw, h, -hd}, {side * hw, h + s.roofHeight, 0},
                      {side * hw, h, hd});
    }
    facade(b, s);
    b.submesh(kTrim);
    b.box({0, 0.15f, 0}, {s.width + 0.1f, 0.3f, s.depth + 0.1f});  // plinth
    if (s.porch) {
        b.submesh(kWood);
        const float deck = 1.6f;
        b.box({0, 0.15f, hd + deck * 0.5f}, {s.width * 0.8f, 0.3f, deck});
        for (float side : {-1.0f, 1.0f}) {
            // The posts run from the deck's top at 0.3 to 2.4, reaching slightly into the porch
            // roof, whose underside is at 2.39.
            b.box({side * s.width * 0.36f, 1.35f, hd + deck - 0.12f}, {0.14f, 2.1f, 0.14f});
        }
        b.box({0, 2.45f, hd + deck * 0.5f}, {s.width * 0.84f, 0.12f, deck + 0.2f});
    }
    return b.finish();
}

std::shared_ptr<Mesh> HouseModel::roofMesh(Kind kind) {
    const Plan& s = kPlans[static_cast<int>(kind)];
    MeshBuilder b(std::string("House-") + s.name + "-Roof");
    const float h = s.floors * kStorey;
    const float e = s.depth * 0.5f + s.overhang;
    const float slope = s.roofHeight / (s.depth * 0.5f);
    // Carries the roof's slope on past the wall, so the underside meets the wall's top edge
    // exactly. The farmhouse has slope 2.2 / 3 = 0.73, which puts its eaves at 6 - 0.73 * 0.45 =
    // 5.67.
    const float eave = h - slope * s.overhang;
    const float ridge = h + s.roofHeight;
    const float t = kRoofThickness;
    // Cross-section in (z, y), extruded along X.
    const glm::vec2 section[] = {{-e, eave},    {-e, eave + t}, {0, ridge + t},
                                 {e, eave + t}, {e, eave},      {0, ridge}};
    b.submesh(kRoof);
    // Turns the (z, y) section upright across the house, so that its extrusion runs along the
    // ridge.
    b.transform(MeshBuilder::placement({0, 0, 0},
                                       glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0))));
    b.extrude(section, s.width + 2.0f * s.overhang);
    b.resetTransform();
    if (s.chimney) {
        b.submesh(kBrick);
        // The chimney starts inside the roof space and pierces the slope. On the farmhouse it
        // spans 6.35 to 9.45, with the ridge's underside at 8.2.
        b.box({s.width * 0.25f, ridge - 0.3f, s.depth * 0.2f}, {0.6f, s.roofHeight + 0.9f, 0.6f});
    }
    return b.finish();
}

void HouseModel::registerAssets(Resources& resources) {
    for (int p = 0; p < paintCount; ++p) {
        ArtAssets::material(resources, paintName(p), Palette::housePaint[p]);
    }
    auto tiles = ArtAssets::texture(resources, "Tiles", [] { return SurfaceTexture::tiles(); });
    auto planks = ArtAssets::texture(resources, "Planks", [] { return SurfaceTexture::planks(); });
    ArtAssets::material(resources, "House-Glass", Palette::windowGlass);
    ArtAssets::material(resources, "House-Trim", Palette::trim);
    ArtAssets::material(resources, "House-Door", Palette::wood);
    ArtAssets::material(resources, "House-Brick", Palette::brick);
    // Tile and slate share one texture and differ in their base colour.
    auto tile = ArtAssets::material(resources, "House-Roof-Tile", Palette::roofTile,
                                    Material::Shading::Lit, tiles);
    auto slate = ArtAssets::material(resources, "House-Roof-Slate", Palette::roofSlate,
                                     Material::Shading::Lit, tiles);
    tile->setTextureScale({3.0f, 2.0f});
    slate->setTextureScale({3.0f, 2.0f});
    auto timber = ArtAssets::material(resources, "House-Timber", glm::vec4(0.80f, 0.62f, 0.44f, 1),
                                      Material::Shading::Lit, planks);
    timber->setTextureScale({2.0f, 2.0f});
    for (int k = 0; k < kindCount; ++k) {
        // Captured by value, so each maker keeps its own kind whenever it runs.
        Kind kind = static_cast<Kind>(k);
        ArtAssets::mesh(resources, std::string("House-") + kPlans[k].name + "-Walls",
                        [kind] { return wallsMesh(kind); });
        ArtAssets::mesh(resources, std::string("House-") + kPlans[k].name + "-Roof",
                        [kind] { return roofMesh(kind); });
    }
}

GameObject& HouseModel::spawn(World& world, Resources& resources, int variant, GameObject* parent) {
    registerAssets(resources);
    // Brings any variant, negative ones included, into range before it is used as an index.
    const int v = ((variant % variantCount) + variantCount) % variantCount;
    const int k = v % kindCount;
    const Plan& s = kPlans[k];
    const bool timber = static_cast<Kind>(k) == Kind::Bungalow;
    // The bungalow is always timber; the other kinds take a paint chosen by the variant, which
    // paintName wraps.
    auto wall =
        timber ? resources.get<Material>("House-Timber") : resources.get<Material>(paintName(v));
    // The roof changes after each full round of kinds: with three kinds, variants 0 to 2 get tile
    // and 3 to 5 slate.
    auto roof =
        resources.get<Material>((v / kindCount) % 2 == 0 ? "House-Roof-Tile" : "House-Roof-Slate");
    GameObject& house = ArtAssets::empty(world, "House", parent);
    GameObject& walls = ArtAssets::part(
        world, "Walls", &house, resources.get<Mesh>(std::string("House-") + s.name + "-Walls"),
        {wall, resources.get<Material>("House-Glass"), resources.get<Material>("House-Trim"),
         resources.get<Material>("House-Door")},
        {0, 0, 0}, true);
    // The roof is a child of the walls and moves with them. Without a chimney, the brick entry has
    // no geometry to colour.
    ArtAssets::part(world, "Roof", &walls,
                    resources.get<Mesh>(std::string("House-") + s.name + "-Roof"),
                    {roof, resources.get<Material>("House-Brick")}, {0, 0, 0}, true);
    return house;
}

}  // namespace velorun
