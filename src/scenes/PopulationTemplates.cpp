/*
 * Builds one template each of the obstacles, the flag man, the energy drink and the coin under a
 * holder object, then hands them to the generators that use them. build() makes the pickup effect
 * first, because obstacles and pickups all point at that single object. giveTo() afterwards copies
 * the template pointers and the riders into ShitGenerator and PowPool. Meshes and materials are
 * requested from Resources by name, with a builder function for each mesh.
 */
#include "scenes/PopulationTemplates.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "art/ArtAssets.h"
#include "art/FlagModel.h"
#include "art/MeshBuilder.h"
#include "art/Palette.h"
#include "art/PersonModel.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "population/FlagMan.h"
#include "population/PickupEffect.h"
#include "population/PowPool.h"
#include "population/PowUp.h"
#include "population/RotateShit.h"
#include "population/ShitGenerator.h"

namespace velorun {

namespace {

constexpr const char* kSoftTag = "TocaPelotas";  // a soft fall, no crash sound
constexpr const char* kHardTag = "Ostiator";
constexpr glm::vec3 kHand{0.32f, 1.45f, 0.1f};
constexpr int kFlagManVariant = 5;

struct ObstacleLook {
    const char* name;
    const char* tag;
    glm::vec4 colour;
    glm::vec3 collider;  // tall enough for a rival's look-ahead ray at 1 unit
};
// Must stay the index of the barrel's row in kObstacles.
constexpr int kBarrel = 3;
constexpr float kBarrelTurn = 60.0f;  // degrees a second
// Row order matters: the index is the kind that obstacleMesh() switches on, the one kBarrel names,
// and the slot giveTo() fills. The colliders need not match the meshes: the cone is 0.8 tall but
// its box is 1.2.
const std::array<ObstacleLook, 4> kObstacles = {{
    {"Cone", kSoftTag, {0.98f, 0.45f, 0.1f, 1.0f}, {0.55f, 1.2f, 0.55f}},
    {"Tyre", kSoftTag, Palette::tyre, {0.9f, 1.2f, 0.9f}},
    {"HayBale", kHardTag, {0.86f, 0.74f, 0.38f, 1.0f}, {1.3f, 1.0f, 0.9f}},
    {"Barrel", kHardTag, {0.2f, 0.35f, 0.7f, 1.0f}, {0.75f, 1.1f, 0.75f}},
}};

// The case numbers follow the rows of kObstacles, with the barrel as the default. A new row
// without its own case would be drawn as a barrel.
std::shared_ptr<Mesh> obstacleMesh(int kind) {
    MeshBuilder b(std::string("Obstacle-") + kObstacles[static_cast<std::size_t>(kind)].name);
    switch (kind) {
        case 0:
            b.cone({0, 0, 0}, {0, 0.8f, 0}, 0.25f, 0.03f, 12);
            b.box({0, 0.02f, 0}, {0.5f, 0.04f, 0.5f});
            break;
        case 1:
            b.torus({0, 0.4f, 0}, {0, 0, 1}, 0.3f, 0.12f, 16, 8);
            break;
        case 2:
            // Lies on its side along x; the axis is at 0.4, equal to the radius, so the bale
            // touches the ground.
            b.cylinder({-0.6f, 0.4f, 0}, {0.6f, 0.4f, 0}, 0.4f, 12);
            break;
        default:
            b.cylinder({0, 0, 0}, {0, 0.9f, 0}, 0.32f, 12);
            b.torus({0, 0.3f, 0}, {0, 1, 0}, 0.32f, 0.03f, 12, 4);
            b.torus({0, 0.6f, 0}, {0, 1, 0}, 0.32f, 0.03f, 12, 4);
            break;
    }
    return b.finish();
}

std::shared_ptr<Mesh> bottleMesh() {
    MeshBuilder b("EnergyDrink");
    // The bottle is modelled around the origin, from -0.25 to 0.34, and not from the ground up,
    // because pickup() lifts it to the height of its trigger.
    b.cylinder({0, -0.25f, 0}, {0, 0.15f, 0}, 0.13f, 12);
    b.cone({0, 0.15f, 0}, {0, 0.28f, 0}, 0.13f, 0.05f, 12);
    b.cylinder({0, 0.28f, 0}, {0, 0.34f, 0}, 0.05f, 8);
    return b.finish();
}

std::shared_ptr<Mesh> coinMesh() {
    MeshBuilder b("Coin");
    // The axis runs along x, so the coin stands on edge, 0.08 thick and 0.6 across.
    b.cylinder({-0.04f, 0, 0}, {0.04f, 0, 0}, 0.3f, 20);
    return b.finish();
}

std::shared_ptr<Mesh> burstMesh() {
    MeshBuilder b("PickupBurst");
    b.torus({0, 0, 0}, {0, 1, 0}, 0.45f, 0.05f, 20, 4);
    for (int k = 0; k < 6; ++k) {
        // Six beads 60 degrees apart on the ring's own radius: k = 0 sits at x 0.45, z 0, and k =
        // 1 at about x 0.23, z 0.39.
        const float a = 6.2831853f * static_cast<float>(k) / 6.0f;
        b.sphere({0.45f * std::cos(a), 0.15f, 0.45f * std::sin(a)}, glm::vec3(0.06f), 3, 6);
    }
    return b.finish();
}

}  // namespace

PopulationTemplates PopulationTemplates::build(World& world, Resources& resources,
                                               GameObject& holder) {
    PopulationTemplates t;
    // Has to come before the obstacles and pickups, which take a reference to it.
    t.effect = &burst(world, resources, holder);
    for (int kind = 0; kind < static_cast<int>(kObstacles.size()); ++kind) {
        t.obstacles.push_back(&obstacle(world, resources, holder, kind, *t.effect));
    }
    t.flagman = &flagMan(world, resources, holder);
    t.pow = &pickup(world, resources, holder, false, *t.effect);
    t.coin = &pickup(world, resources, holder, true, *t.effect);
    return t;
}

// Hands over plain pointers, so the templates must stay alive as long as the generators use them.
void PopulationTemplates::giveTo(ShitGenerator& obstacles, PowPool& pickups,
                                 const std::vector<GameObject*>& riders) const {
    const auto rider = [&](std::size_t i) {
        // Wraps round when there are fewer than three riders: two riders fill the slots as 0, 1,
        // 0. The empty check also keeps the modulo from dividing by zero.
        return riders.empty() ? nullptr : riders[i % riders.size()];
    };
    obstacles.cyclist1 = rider(0);
    obstacles.cyclist2 = rider(1);
    obstacles.cyclist3 = rider(2);
    obstacles.flagman = flagman;
    // Slots beyond the templates built are set to null. The parameter obstacles hides the member
    // of that name, hence this-> in the loop.
    GameObject** slots[] = {&obstacles.shit1, &obstacles.shit2, &obstacles.shit3, &obstacles.shit4};
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        *slots[i] = i < this->obstacles.size() ? this->obstacles[i] : nullptr;
    }
    pickups.pow1 = pow;
    pickups.coin = coin;
}

GameObject& PopulationTemplates::burst(World& world, Resources& resources, GameObject& holder) {
    GameObject& fx = ArtAssets::empty(world, "PickupEffect", &holder);
    ArtAssets::part(world, "Burst", &fx, ArtAssets::mesh(resources, "PickupBurst", burstMesh),
                    {ArtAssets::material(resources, "Pickup Burst", {1.0f, 0.92f, 0.35f, 0.9f},
                                         Material::Shading::Transparent)});
    fx.addComponent<PickupEffect>();
    return fx;
}

GameObject& PopulationTemplates::obstacle(World& world, Resources& resources, GameObject& holder,
                                          int kind, GameObject& effect) {
    // The index is not checked, so kind must be from 0 to 3.
    const ObstacleLook& look = kObstacles[static_cast<std::size_t>(kind)];
    GameObject& o = ArtAssets::empty(world, look.name, &holder);
    o.setTag(look.tag);
    // The name is the key for both mesh and material, so each obstacle needs a distinct name in
    // the table or two would ask for the same resource.
    const std::string meshName = std::string("Obstacle-") + look.name;
    // The model is a child of its own, so turning it leaves the collider and body on the root
    // still.
    GameObject& model =
        ArtAssets::part(world, "Model", &o,
                        ArtAssets::mesh(resources, meshName, [kind] { return obstacleMesh(kind); }),
                        {ArtAssets::material(resources, meshName, look.colour)});
    // The hard obstacles do not spin with their pickup; the barrel still turns on its end.
    if (kind == kBarrel) model.addComponent<RotateShit>().rotateSpeed = kBarrelTurn;
    auto& box = o.addComponent<BoxCollider>(look.collider);
    // Half the height as centre puts the bottom of the box at the root's origin: the cone's 1.2
    // box is centred at 0.6.
    box.setCenter({0.0f, look.collider.y * 0.5f, 0.0f});
    o.addComponent<Rigidbody>().setMass(kObstacleMass);
    o.addComponent<PowUp>().effect = &effect;
    return o;
}

GameObject& PopulationTemplates::flagMan(World& world, Resources& resources, GameObject& holder) {
    GameObject& man = ArtAssets::empty(world, "FlagMan", &holder);
    PersonModel::spawn(world, resources, kFlagManVariant, &man);
    GameObject& hand = ArtAssets::empty(world, "Hand", &man, kHand);
    auto& flags = man.addComponent<FlagMan>();
    // The hand is an empty object that only marks where a flag is held, at a fixed offset from the
    // man.
    flags.flagPos = &hand.transform();
    for (int design = 0; design < kFlagChoices; ++design) {
        // Flags are parented to the holder and not to the hand; FlagMan gets the list and the
        // hand's transform separately. The index in the list equals the design number.
        GameObject& flag = FlagModel::spawn(world, resources, design, &holder);
        flag.setName("HandFlag-" + std::to_string(design));
        flag.transform().setLocalScale(glm::vec3(kFlagScale));
        // Held and carried about, so never baked into the scenery.
        std::vector<MeshRenderer*> renderers;
        flag.getComponentsInChildren(renderers, true);
        for (MeshRenderer* r : renderers) r->setStatic(false);
        flags.flags.push_back(&flag);
    }
    return man;
}

// Coin and drink differ only in name, tag, mesh and material; collider, height and effect are
// shared.
GameObject& PopulationTemplates::pickup(World& world, Resources& resources, GameObject& holder,
                                        bool isCoin, GameObject& effect) {
    GameObject& p = ArtAssets::empty(world, isCoin ? "Coin" : "EnergyDrink", &holder);
    p.setTag(isCoin ? PowUp::kCoinTag : PowUp::kPowTag);
    const glm::vec3 raised{0.0f, kPickupHeight, 0.0f};
    if (isCoin) {
        ArtAssets::part(world, "Model", &p, ArtAssets::mesh(resources, "Coin", coinMesh),
                        {ArtAssets::material(resources, "Coin Gold", {1.0f, 0.8f, 0.2f, 1.0f})},
                        raised);
    } else {
        ArtAssets::part(world, "Model", &p, ArtAssets::mesh(resources, "EnergyDrink", bottleMesh),
                        {ArtAssets::material(resources, "Energy Drink", {0.2f, 0.9f, 0.35f, 1.0f})},
                        raised);
    }
    auto& trigger = p.addComponent<SphereCollider>(kPickupRadius);
    // The trigger is centred on the same raised point as the model, while the root stays at ground
    // level. Changing kPickupHeight moves both together.
    trigger.setCenter(raised);
    trigger.setTrigger(true);
    p.addComponent<PowUp>().effect = &effect;
    return p;
}

}  // namespace velorun
