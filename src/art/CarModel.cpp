/*
 * Generates a low-poly hatchback and places it in a world as a small object tree. The body and the
 * wheel pair are each built as one mesh, divided into sub-meshes by material. Spawning registers
 * the materials and meshes first and then fetches them by name, so the name strings used in both
 * steps have to agree. The chassis and the two axles are separate children of the car, which lets
 * the body move or the wheels spin without disturbing the rest.
 */
#include "art/CarModel.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "art/ArtAssets.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

// Sub-mesh slots of the body. spawn lists the body's materials in this same order, so a change
// here needs the same change there.
constexpr std::size_t kPaint = 0;
constexpr std::size_t kGlass = 1;
constexpr std::size_t kTrim = 2;
constexpr std::size_t kHeadlight = 3;
constexpr std::size_t kTaillight = 4;

constexpr float kHalfLength = 1.95f;
constexpr float kHalfWidth = 0.85f;
constexpr float kCabinHalfWidth = 0.74f;
constexpr float kBeltLine = 0.9f;
constexpr float kArchRadius = 0.4f;
// Distance from the car's middle to the centre of a wheel. With kWheelWidth, a tyre reaches from
// 0.62 to 0.82, just inside the body's half width of 0.85.
constexpr float kTrack = 0.72f;
constexpr float kWheelWidth = 0.2f;
// Keeps the glass off the painted panels; two surfaces in the same plane would flicker.
constexpr float kGlassLift = 0.006f;
constexpr int kArchSteps = 6;

// Side silhouettes are drawn in (z, y) and extruded across the car.
glm::mat4 sideProfilePlacement() {
    // The turn sends a profile's x to the car's z and the extrusion depth to the car's x.
    return MeshBuilder::placement({0, 0, 0},
                                  glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
}

// Returns the outline of the lower body as one closed loop: up the tail, forward along the belt
// line, down the nose, then back along the underside.
std::vector<glm::vec2> lowerBodyProfile() {
    std::vector<glm::vec2> p = {{-kHalfLength, 0.32f}, {-kHalfLength, 0.74f}, {-1.82f, kBeltLine},
                                {1.50f, kBeltLine},    {kHalfLength, 0.72f},  {kHalfLength, 0.34f}};
    // Bottom edge from the front back, with an arch over each wheel.
    for (float centre : {CarModel::axleOffset, -CarModel::axleOffset}) {
        // The angle runs from 0 to pi, so z falls from centre + 0.4 to centre - 0.4. Taking the
        // front axle first and going backwards keeps the outline from crossing itself.
        for (int k = 0; k <= kArchSteps; ++k) {
            float a = 3.14159265f * static_cast<float>(k) / kArchSteps;
            float z = centre + kArchRadius * std::cos(a);
            // The arch is slightly flattened: its top is 0.31 + 0.4 * 0.85 = 0.65, which clears
            // the 0.62 top of the tyre. The lower limit keeps the arch ends level with the sill,
            // where the formula alone would give 0.31.
            float y = std::max(0.32f, CarModel::wheelRadius + kArchRadius * std::sin(a) * 0.85f);
            p.push_back({z, y});
        }
    }
    return p;
}

}  // namespace

std::string CarModel::paintName(int paint) {
    // The second modulo handles negative numbers: -1 gives (-1 + 4) % 4 = 3, hence "Car-Paint-4".
    int p = ((paint % paintCount) + paintCount) % paintCount;
    return "Car-Paint-" + std::to_string(p + 1);
}

std::shared_ptr<Mesh> CarModel::bodyMesh() {
    MeshBuilder b("Car-Body");
    b.submesh(kPaint);
    b.transform(sideProfilePlacement());
    std::vector<glm::vec2> lower = lowerBodyProfile();
    b.extrude(lower, 2.0f * kHalfWidth);
    // The cabin starts 0.02 below the belt line so that it sinks into the lower body and leaves no
    // seam.
    const glm::vec2 cabin[] = {
        {-1.74f, kBeltLine - 0.02f}, {-1.5f, 1.42f}, {0.3f, 1.44f}, {0.98f, kBeltLine - 0.02f}};
    b.extrude(cabin, 2.0f * kCabinHalfWidth);
    b.resetTransform();

    // Glass: side windows with a pillar, windscreen and rear window, just off the panels.
    b.submesh(kGlass);
    for (float side : {-1.0f, 1.0f}) {
        float x = side * (kCabinHalfWidth + kGlassLift);
        glm::vec3 a(x, 0.96f, 0.84f), c(x, 1.36f, 0.26f), d(x, 1.36f, -1.42f), e(x, 0.96f, -1.62f);
        b.faceTowards({side, 0, 0}, a, c, d, e);
    }
    // Lays a pane on a sloping cabin edge given by its lower and upper ends in (z, y). The inset
    // shortens the pane at both ends.
    auto slanted = [&](glm::vec2 low, glm::vec2 high, float inset) {
        glm::vec2 along = glm::normalize(high - low);
        glm::vec2 out(along.y, -along.x);
        float facing = low.x > 0.0f ? 1.0f : -1.0f;
        // Of the two perpendiculars, picks the one pointing away from the cabin: forwards for the
        // windscreen, backwards for the rear window. The rear edge's first candidate points
        // forwards and gets flipped.
        if (out.x * facing < 0.0f) out = -out;
        glm::vec2 l = low + along * inset + out * kGlassLift;
        glm::vec2 h = high - along * inset + out * kGlassLift;
        // Leaves a painted strip of 0.07 on both sides of the pane.
        float w = kCabinHalfWidth - 0.07f;
        b.faceTowards({0, out.y, out.x}, {-w, l.y, l.x}, {-w, h.y, h.x}, {w, h.y, h.x},
                      {w, l.y, l.x});
    };
    slanted({0.98f, kBeltLine - 0.02f}, {0.3f, 1.44f}, 0.06f);
    slanted({-1.74f, kBeltLine - 0.02f}, {-1.5f, 1.42f}, 0.05f);
    b.submesh(kPaint);
    // The pillar is painted, so it goes back to the paint slot. Its box is 0.02 thick and centred
    // on the glass plane, so it stands 0.01 proud of the window.
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * (kCabinHalfWidth + kGlassLift), 1.16f, -0.55f}, {0.02f, 0.44f, 0.12f});
    }

    // Bumpers, grille, lights and mirrors.
    b.submesh(kTrim);
    b.box({0, 0.4f, kHalfLength + 0.03f}, {1.72f, 0.16f, 0.1f});
    b.box({0, 0.4f, -kHalfLength - 0.03f}, {1.72f, 0.16f, 0.1f});
    b.box({0, 0.6f, kHalfLength + 0.005f}, {0.7f, 0.14f, 0.02f});
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * (kHalfWidth + 0.06f), 1.0f, 0.85f}, {0.12f, 0.08f, 0.14f});
    }
    b.submesh(kHeadlight);
    for (float side : {-1.0f, 1.0f}) {
        // Sunk into the nose with only 0.02 showing, so no gap opens behind the lamp.
        b.box({side * 0.58f, 0.66f, kHalfLength - 0.01f}, {0.34f, 0.12f, 0.06f});
    }
    b.submesh(kTaillight);
    for (float side : {-1.0f, 1.0f}) {
        b.box({side * 0.66f, 0.78f, -kHalfLength + 0.01f}, {0.26f, 0.14f, 0.06f});
    }
    return b.finish();
}

// Both wheels are centred on the local X axis, so turning the object about X spins them in place.
std::shared_ptr<Mesh> CarModel::axleMesh() {
    MeshBuilder b("Car-Axle");
    for (float side : {-1.0f, 1.0f}) {
        float inner = side * (kTrack - kWheelWidth * 0.5f);
        float outer = side * (kTrack + kWheelWidth * 0.5f);
        b.submesh(0);
        b.cylinder({inner, 0, 0}, {outer, 0, 0}, wheelRadius, 14);
        b.submesh(1);
        // A thin hub disc on the outer side only; multiplying by side pushes it outwards on either
        // wheel.
        b.cylinder({outer, 0, 0}, {outer + side * 0.012f, 0, 0}, wheelRadius * 0.58f, 10);
    }
    return b.finish();
}

void CarModel::registerAssets(Resources& resources) {
    for (int p = 0; p < paintCount; ++p) {
        ArtAssets::material(resources, paintName(p), Palette::carPaint[p]);
    }
    ArtAssets::material(resources, "Car-Glass", Palette::glass);
    ArtAssets::material(resources, "Car-Trim", Palette::dark);
    ArtAssets::material(resources, "Car-Headlight", Palette::headlight, Material::Shading::Unlit);
    ArtAssets::material(resources, "Car-Taillight", Palette::taillight, Material::Shading::Unlit);
    ArtAssets::material(resources, "Car-Tyre", Palette::tyre);
    ArtAssets::material(resources, "Car-Hub", Palette::metal);
    ArtAssets::mesh(resources, "Car-Body", [] { return bodyMesh(); });
    ArtAssets::mesh(resources, "Car-Axle", [] { return axleMesh(); });
}

GameObject& CarModel::spawn(World& world, Resources& resources, int paint, GameObject* parent) {
    // Has to come before the lookups below, which fetch these assets by name.
    registerAssets(resources);
    GameObject& car = ArtAssets::empty(world, "Car", parent);
    GameObject& chassis = ArtAssets::empty(world, std::string(chassisName), &car);
    GameObject& body = ArtAssets::part(
        world, std::string(bodyName), &chassis, resources.get<Mesh>("Car-Body"),
        {resources.get<Material>(paintName(paint)), resources.get<Material>("Car-Glass"),
         resources.get<Material>("Car-Trim"), resources.get<Material>("Car-Headlight"),
         resources.get<Material>("Car-Taillight")});
    body.setTag(std::string(bodyTag));
    ArtAssets::MaterialList wheels = {resources.get<Material>("Car-Tyre"),
                                      resources.get<Material>("Car-Hub")};
    // Raising the axles by the wheel radius rests the tyres on the ground. Both share one mesh and
    // one material list.
    ArtAssets::part(world, std::string(frontAxleName), &car, resources.get<Mesh>("Car-Axle"),
                    wheels, {0, wheelRadius, axleOffset});
    ArtAssets::part(world, std::string(backAxleName), &car, resources.get<Mesh>("Car-Axle"), wheels,
                    {0, wheelRadius, -axleOffset});
    // At z = 2.1 the points lie 0.07 ahead of the bumper's front face at 2.03.
    ArtAssets::empty(world, std::string(leftPosName), &car, {-0.7f, 0.6f, kHalfLength + 0.15f});
    ArtAssets::empty(world, std::string(rightPosName), &car, {0.7f, 0.6f, kHalfLength + 0.15f});
    return car;
}

}  // namespace velorun
