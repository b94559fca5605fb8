/*
 * Models the town house pieces and sets up the objects that HouseBuilder assembles. A storey piece
 * covers only the quarter with positive x and z, and only its two outer walls are drawn: the
 * mirrored copies close the house across the mid-planes at x = 0 and z = 0. The roof spans the
 * whole house and is placed once. Details are layered on the walls at small distances, and their
 * vertex colours tint the paint. Meshes are registered by name first, then templates are made from
 * them, then houses refer to those templates.
 */
#include "scenery/HousePieces.h"

#include <string>

#include "art/ArtAssets.h"
#include "art/HouseModel.h"
#include "art/MeshBuilder.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "scenery/HouseBuilder.h"

namespace velorun {

namespace {

constexpr float hw = HousePieces::kHalfWidth;
constexpr float hd = HousePieces::kHalfDepth;
constexpr float kStorey = HousePieces::kStorey;

// Vertex colours, multiplied by the paint.
constexpr glm::vec4 kWall{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kStone{0.78f, 0.76f, 0.72f, 1.0f};
constexpr glm::vec4 kPlinth{0.58f, 0.56f, 0.54f, 1.0f};
constexpr glm::vec4 kFrame{0.93f, 0.93f, 0.92f, 1.0f};
constexpr glm::vec4 kGlass{0.26f, 0.36f, 0.48f, 1.0f};
constexpr glm::vec4 kShutter{0.34f, 0.56f, 0.42f, 1.0f};
constexpr glm::vec4 kDoor{0.52f, 0.36f, 0.24f, 1.0f};
constexpr glm::vec4 kIron{0.22f, 0.22f, 0.24f, 1.0f};
constexpr glm::vec4 kTiles{0.82f, 0.44f, 0.32f, 1.0f};
constexpr glm::vec4 kEaves{0.62f, 0.5f, 0.42f, 1.0f};
constexpr glm::vec4 kBrick{0.66f, 0.38f, 0.3f, 1.0f};

constexpr float kWindowWidth = 0.9f;
constexpr float kWindowHeight = 1.2f;
constexpr float kSill = 0.95f;
constexpr float kFrameMargin = 0.1f;
constexpr float kShutterWidth = 0.35f;
constexpr float kDoorHalfWidth = 0.8f;  // the two mirrored halves make a double door
constexpr float kDoorHeight = 2.4f;
constexpr float kCorner = 0.35f;
constexpr float kBand = 0.08f;  // how far bands and plinths stand out of the wall
constexpr float kBandInset = 0.02f;

// The two outer walls of the quarter: +Z (x runs 0..hw) and +X (z runs 0..hd).
enum class Wall { Front, Side };

// Turns wall coordinates into the quarter's space: `along` runs from the mid-plane to the corner,
// and `lift` moves outwards from the wall.
glm::vec3 onWall(Wall w, float along, float y, float lift) {
    return w == Wall::Front ? glm::vec3(along, y, hd + lift) : glm::vec3(hw + lift, y, along);
}

glm::vec3 outwardOf(Wall w) {
    return w == Wall::Front ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
}

float spanOf(Wall w) {
    return w == Wall::Front ? hw : hd;
}

void rect(MeshBuilder& b, Wall w, float u0, float u1, float y0, float y1, float lift,
          const glm::vec4& colour) {
    b.color(colour);
    b.faceTowards(outwardOf(w), onWall(w, u0, y0, lift), onWall(w, u0, y1, lift),
                  onWall(w, u1, y1, lift), onWall(w, u1, y0, lift));
}

void window(MeshBuilder& b, Wall w, float centre) {
    const float l = centre - kWindowWidth * 0.5f, r = centre + kWindowWidth * 0.5f;
    const float top = kSill + kWindowHeight;
    rect(b, w, l - kFrameMargin, r + kFrameMargin, kSill - kFrameMargin, top + kFrameMargin, 0.01f,
         kFrame);
    rect(b, w, l, r, kSill, top, 0.02f, kGlass);
    rect(b, w, l - kFrameMargin - kShutterWidth, l - kFrameMargin, kSill, top, 0.015f, kShutter);
    rect(b, w, r + kFrameMargin, r + kFrameMargin + kShutterWidth, kSill, top, 0.015f, kShutter);
}

// A band standing out of both outer walls between two heights.
void band(MeshBuilder& b, float y0, float y1, const glm::vec4& colour) {
    b.color(colour);
    const float h = y1 - y0, y = (y0 + y1) * 0.5f;
    // Sunk a little into the wall so no face of the band lies in the wall's plane.
    const float depth = kBand + kBandInset, out = (kBand - kBandInset) * 0.5f;
    // The depth is 0.1 and the centre lies 0.03 outside the wall, so the band runs from 0.02
    // inside to 0.08 outside. Lengthwise it passes the mid-plane by 0.04 and so meets its mirrored
    // copy without a gap.
    b.box({hw * 0.5f, y, hd + out}, {hw + kBand, h, depth});
    b.box({hw + out, y, hd * 0.5f}, {depth, h, hd + kBand});
}

void walls(MeshBuilder& b) {
    rect(b, Wall::Front, 0.0f, hw, 0.0f, kStorey, 0.0f, kWall);
    rect(b, Wall::Side, 0.0f, hd, 0.0f, kStorey, 0.0f, kWall);
    b.color(kStone);
    // The corner post is centred on the corner and stands out 0.175 from both walls, more than the
    // 0.08 of a band, so it covers the ends where the two bands meet.
    b.box({hw, kStorey * 0.5f, hd}, {kCorner, kStorey, kCorner});
}

}  // namespace

std::shared_ptr<Mesh> HousePieces::groundQuarter() {
    MeshBuilder b("TownHouse-Ground");
    walls(b);
    band(b, 0.0f, 0.6f, kPlinth);
    // The door starts at the mid-plane, so the frame gets its margin only at the outer side and
    // the top; the mirrored copy supplies the other half.
    rect(b, Wall::Front, 0.0f, kDoorHalfWidth + kFrameMargin, 0.0f, kDoorHeight + kFrameMargin,
         0.01f, kFrame);
    rect(b, Wall::Front, 0.0f, kDoorHalfWidth, 0.0f, kDoorHeight, 0.02f, kDoor);
    window(b, Wall::Front, 2.7f);
    // Centred between the mid-plane and the corner, so each side wall of the finished storey shows
    // two evenly placed windows.
    window(b, Wall::Side, spanOf(Wall::Side) * 0.5f);
    return b.finish();
}

std::shared_ptr<Mesh> HousePieces::upperQuarter() {
    MeshBuilder b("TownHouse-Floor");
    walls(b);
    band(b, 0.0f, 0.15f, kStone);
    band(b, kStorey - 0.15f, kStorey, kStone);
    window(b, Wall::Front, 1.1f);
    window(b, Wall::Front, 2.85f);
    window(b, Wall::Side, spanOf(Wall::Side) * 0.5f);
    // A small balcony under the inner front window.
    constexpr float depth = 0.6f, x0 = 0.35f, x1 = 1.85f, rail = 0.9f;
    b.color(kStone);
    // The slab runs from 0.02 inside the wall to 0.6 outside, which keeps its back face out of the
    // wall's plane. Its x range of 0.35 to 1.85 is centred on the window at 1.1, so moving one
    // means moving the other.
    b.box({(x0 + x1) * 0.5f, 0.06f, hd + (depth - kBandInset) * 0.5f},
          {x1 - x0, 0.12f, depth + kBandInset});
    b.color(kIron);
    b.box({(x0 + x1) * 0.5f, rail, hd + depth - 0.02f}, {x1 - x0, 0.05f, 0.05f});
    // The end posts are set in by 0.03, more than half their 0.04 width, so they stay within the
    // ends of the rail.
    for (float x : {x0 + 0.03f, (x0 + x1) * 0.5f, x1 - 0.03f}) {
        b.box({x, rail * 0.5f, hd + depth - 0.02f}, {0.04f, rail, 0.04f});
    }
    return b.finish();
}

std::shared_ptr<Mesh> HousePieces::roof() {
    MeshBuilder b("TownHouse-Roof");
    const float ex = hw + kOverhang, ez = hd + kOverhang;
    // The long slopes run inwards by ez and the end slopes by ex - ridge, which is ez again. With
    // ex 5 and ez 4 the ridge reaches 1 to each side and all the runs are 4. The half width must
    // not be less than the half depth, or the ridge ends would swap sides.
    const float ridge = ex - ez;  // half length: all four slopes equally steep
    const float h = kRoofHeight;
    b.color(kTiles);
    b.faceTowards({0, 1, 1}, {-ex, 0, ez}, {-ridge, h, 0}, {ridge, h, 0}, {ex, 0, ez});
    b.faceTowards({0, 1, -1}, {ex, 0, -ez}, {ridge, h, 0}, {-ridge, h, 0}, {-ex, 0, -ez});
    b.faceTowards({1, 1, 0}, {ex, 0, ez}, {ridge, h, 0}, {ex, 0, -ez});
    b.faceTowards({-1, 1, 0}, {-ex, 0, -ez}, {-ridge, h, 0}, {-ex, 0, ez});
    b.color(kEaves);
    // Closes the roof from below, where the overhang can be seen from the street.
    b.faceTowards({0, -1, 0}, {-ex, 0, -ez}, {-ex, 0, ez}, {ex, 0, ez}, {ex, 0, -ez});
    b.color(kBrick);
    // The chimney spans 0.25 to 1.15 of the roof height, so its foot is above the eaves and its
    // top clears the ridge.
    b.box({hw * 0.45f, h * 0.7f, -hd * 0.35f}, {0.6f, h * 0.9f, 0.6f});
    return b.finish();
}

// The names given here are the ones spawnTemplates() looks up; change them together.
void HousePieces::registerAssets(Resources& resources) {
    HouseModel::registerAssets(resources);
    ArtAssets::mesh(resources, "TownHouse-Ground", [] { return groundQuarter(); });
    ArtAssets::mesh(resources, "TownHouse-Floor", [] { return upperQuarter(); });
    ArtAssets::mesh(resources, "TownHouse-Roof", [] { return roof(); });
}

std::vector<std::shared_ptr<Material>> HousePieces::paints(Resources& resources) {
    HouseModel::registerAssets(resources);
    std::vector<std::shared_ptr<Material>> out;
    for (int p = 0; p < HouseModel::paintCount; ++p) {
        // Paints that can't be found are left out, so the list may be shorter than paintCount but
        // holds no null entries for HouseBuilder to draw.
        if (auto m = resources.get<Material>(HouseModel::paintName(p))) out.push_back(m);
    }
    return out;
}

HousePieces::Templates HousePieces::spawnTemplates(World& world, Resources& resources,
                                                   GameObject& holder) {
    // Has to come before the lookups below, which find the material and meshes by their registered
    // names.
    registerAssets(resources);
    // A starting material for all three templates; HouseBuilder replaces slot 0 on the copies it
    // paints.
    const auto paint = resources.get<Material>(HouseModel::paintName(0));
    auto piece = [&](const char* name, const char* mesh) {
        return &ArtAssets::part(world, name, &holder, resources.get<Mesh>(mesh), {paint},
                                glm::vec3(0.0f), true);
    };
    Templates t;
    t.ground = piece("B1Bajo", "TownHouse-Ground");
    t.upper = piece("B1Planta", "TownHouse-Floor");
    t.roof = piece("B1Tejado", "TownHouse-Roof");
    return t;
}

GameObject& HousePieces::spawnHouse(World& world, Resources& resources, const Templates& pieces,
                                    GameObject& holder, int minFloors, int maxFloors) {
    GameObject& house = world.createObject("TownHouse", &holder);
    // Only configured here: the pieces are built by HouseBuilder::start(), so the fields must be
    // filled before it runs and the templates must still exist then.
    auto& builder = house.addComponent<HouseBuilder>();
    builder.b1Bajo = pieces.ground;
    builder.b1Planta = pieces.upper;
    builder.b1Tejado = pieces.roof;
    builder.minFloors = minFloors;
    builder.maxFloors = maxFloors;
    builder.b1Materials = paints(resources);
    // The house is its own origin, so the copies become its children and move with it.
    builder.parent = &house.transform();
    return house;
}

}  // namespace velorun
