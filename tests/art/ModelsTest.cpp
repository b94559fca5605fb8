/*
 * Spawns the game's 3D models into an engine world and checks what other code relies on: object
 * names, child order, shared materials and the geometry of wheels, pedals and joints. The
 * fixture's engine supplies both the world that receives the objects and the resources that hold
 * materials and textures, so a renderer's material can be compared with the one looked up by name.
 * Pose tests first move and turn the root object, then compare world positions with points
 * computed in model space. The last test bends mesh vertices directly and needs no spawned object.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "art/ArrowMarkerModel.h"
#include "art/ArtAssets.h"
#include "art/ArtLibrary.h"
#include "art/BikeModel.h"
#include "art/CarModel.h"
#include "art/FlagModel.h"
#include "art/HouseModel.h"
#include "art/KitTexture.h"
#include "art/MeshChecks.h"
#include "art/RiderModel.h"
#include "art/SplashModel.h"
#include "art/WaterModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PerlinNoise.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {
namespace {

using Kind = ArtLibrary::Kind;
using Part = RiderModel::Part;

// GoogleTest builds a new fixture for each test, so a kit painted in one test does not carry over
// to the next through these members.
class Models : public ::testing::Test {
  protected:
    Engine engine;
    // Must stay declared after engine: members are initialised in declaration order, and this one
    // takes the engine's resources.
    ArtLibrary art{engine.resources()};
    World& world() { return engine.world(); }
    Resources& res() { return engine.resources(); }
};

// Gives null both when no object has the name and when the object has no renderer. Callers that
// dereference the result directly would crash on a missing part instead of reporting it.
MeshRenderer* rendererOf(GameObject& root, std::string_view name) {
    GameObject* o = ArtAssets::findDescendant(root, name);
    return o ? o->getComponent<MeshRenderer>() : nullptr;
}

// Collects one signature per bike in three sets and compares the set sizes at the end: a set drops
// duplicates, so two bikes with the same frame, wheels or paint make it smaller than the number of
// bikes.
TEST_F(Models, EachBikeIsDistinctAndPaintedByItsNamedMaterial) {
    std::set<std::vector<float>> frames;
    std::set<std::vector<float>> wheelSets;
    std::set<std::vector<float>> paints;
    for (int n = 1; n <= BikeModel::bikeCount; ++n) {
        GameObject& bike = BikeModel::spawn(world(), res(), n);
        auto paint = res().get<Material>(BikeModel::materialName(n));
        ASSERT_TRUE(paint);
        // The two paint renderers the rider set-up repaints use the frame paint first.
        for (std::string_view part : {BikeModel::frameName, BikeModel::forkName}) {
            MeshRenderer* r = rendererOf(bike, part);
            ASSERT_TRUE(r) << part;
            // Compares the material objects, not their colours. A copy with the same colour would
            // fail, because repainting the named material would then leave this part unchanged.
            EXPECT_EQ(r->materials().at(0), paint) << "bike " << n << " " << part;
        }
        const auto& frame = rendererOf(bike, BikeModel::frameName)->mesh()->positions;
        // The positions are flattened to plain floats because glm vectors have no less-than
        // operator, which std::set needs to order its keys.
        std::vector<float> flat;
        for (const auto& p : frame) flat.insert(flat.end(), {p.x, p.y, p.z});
        frames.insert(flat);
        std::vector<float> wheels;
        for (std::string_view w : {BikeModel::frontWheelName, BikeModel::rearWheelName}) {
            const Mesh& m = *rendererOf(bike, w)->mesh();
            // The vertex count tells different constructions apart and the top of the bounds tells
            // sizes apart. With both wheels that makes four numbers per bike.
            wheels.push_back(static_cast<float>(m.vertexCount()));
            wheels.push_back(m.boundsMax().y);
        }
        wheelSets.insert(wheels);
        glm::vec4 c = paint->color();
        paints.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(frames.size(), 5u) << "two bikes share a frame shape";
    EXPECT_EQ(paints.size(), 5u) << "two bikes share a paint";
    // Weaker than the two checks above: with five bikes, one pair may share a wheel set, but three
    // alike or two separate pairs would fail.
    EXPECT_GE(wheelSets.size(), 4u) << "wheels hardly vary";
    // Out-of-range numbers give bike 1 rather than nothing.
    EXPECT_EQ(BikeModel::validNumber(0), 1);
    EXPECT_EQ(BikeModel::materialName(9), "Bike-1");
}

TEST_F(Models, BikeWheelsStandOnTheGround) {
    GameObject& bike = BikeModel::spawn(world(), res(), 2);
    for (std::string_view w : {BikeModel::frontWheelName, BikeModel::rearWheelName}) {
        GameObject* wheel = ArtAssets::findDescendant(bike, w);
        ASSERT_TRUE(wheel);
        const Mesh& m = *wheel->getComponent<MeshRenderer>()->mesh();
        // Adding the two heights gives the lowest world point only for a wheel without rotation or
        // scale, so this check depends on the bike standing as it was spawned.
        float lowest = wheel->transform().position().y + m.boundsMin().y;
        EXPECT_NEAR(lowest, 0.0f, 0.005f) << w;
    }
}

TEST_F(Models, CranksTurnWhilePedalsStayLevel) {
    GameObject& bike = BikeModel::spawn(world(), res(), 4);
    // Placing the bike away from the origin and turning it makes a mix-up of bike space and world
    // space show up. At the origin with no turn the two would agree by accident.
    bike.transform().setPosition({3, 0, -2});
    bike.transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    for (float crank : {0.0f, 70.0f, 180.0f, 300.0f}) {
        BikeModel::setCrank(bike, crank);
        for (bool right : {true, false}) {
            GameObject* pedal = ArtAssets::findDescendant(
                bike, right ? BikeModel::pedalRightName : BikeModel::pedalLeftName);
            ASSERT_TRUE(pedal);
            glm::vec3 centre = BikeModel::pedalPosition(crank, right);
            // pedalPosition() gives the middle of the pedal in bike space, while the pedal
            // object's origin is at its axle, pedalOffset nearer the bike. The right side is +X,
            // so the offset is subtracted there and added on the left.
            glm::vec3 axle = centre - glm::vec3((right ? 1 : -1) * BikeModel::pedalOffset, 0, 0);
            EXPECT_LT(
                glm::length(pedal->transform().position() - bike.transform().transformPoint(axle)),
                1e-4f)
                << crank;
            // Removing the bike's rotation leaves the pedal's own tilt. The w of a unit quaternion
            // is the cosine of half the angle, so 0.9999 allows about 1.6 degrees. The absolute
            // value is needed because q and -q are the same rotation.
            glm::quat rel =
                glm::inverse(bike.transform().rotation()) * pedal->transform().rotation();
            EXPECT_GT(std::abs(rel.w), 0.9999f) << "pedal tilted at " << crank;
        }
    }
    // Pedalling forward: a quarter turn from the top brings the right pedal forward.
    EXPECT_GT(BikeModel::pedalPosition(90.0f, true).z, BikeModel::bottomBracket.z + 0.1f);
}

TEST_F(Models, RiderHasEveryNamedPartAndTheKitMaterials) {
    RiderModel::Materials m = art.riderMaterials("Player");
    GameObject& rider = RiderModel::spawn(world(), res(), m);
    RiderModel::Parts parts = RiderModel::findParts(rider);
    ASSERT_TRUE(parts.complete());
    for (std::string_view name : RiderModel::partNames) {
        EXPECT_TRUE(ArtAssets::findDescendant(rider, name)) << name;
    }
    auto kit = m.materialArray();
    ASSERT_EQ(kit.size(), 5u);
    for (const auto& mat : kit) EXPECT_TRUE(mat);
    // Each garment is one sub-mesh in colour 1 with the masked colour 2 as its overlay; skin
    // follows. The helmet wears colour 1 without the pattern.
    MeshRenderer* torso = rendererOf(rider, "Torso");
    ASSERT_TRUE(torso);
    // Materials and overlays share one index per sub-mesh. An overlay is compared as a raw
    // pointer, hence the get() on the kit's material, and null means the sub-mesh has no second
    // layer.
    EXPECT_EQ(torso->materials().at(0), m.jersey1);
    EXPECT_EQ(torso->overlay(0), m.jersey2.get());
    EXPECT_EQ(torso->materials().at(1), m.skin);
    EXPECT_EQ(torso->overlay(1), nullptr);
    EXPECT_EQ(m.jersey2->mainTexture(), res().get<Texture>("Maillot-1"));
    MeshRenderer* thigh = rendererOf(rider, "ThighL");
    EXPECT_EQ(thigh->materials().at(0), m.shorts1);
    EXPECT_EQ(thigh->overlay(0), m.shorts2.get());
    EXPECT_EQ(rendererOf(rider, "Hips")->overlay(0), m.shorts2.get());
    MeshRenderer* head = rendererOf(rider, "Head");
    EXPECT_EQ(head->materials().at(1), m.jersey1);
    for (std::size_t i = 0; i < head->materials().size(); ++i) EXPECT_EQ(head->overlay(i), nullptr);
    for (const auto& mat : torso->materials()) {
        EXPECT_NE(mat->shading(), Material::Shading::Transparent) << mat->name();
    }
}

TEST_F(Models, DressingRepaintsEveryRiderOfTheSetOnly) {
    RiderModel::Materials player = art.riderMaterials("Player");
    RiderModel::Materials team = art.riderMaterials(ArtLibrary::teamKitSet(1));
    // Copied by value before dressing, so the later comparison is with the old colour and not with
    // whatever the material holds by then.
    glm::vec4 teamColour = team.jersey1->color();
    RiderModel::Kit kit;
    kit.jersey1 = {1, 0.5f, 0, 1};
    kit.jersey2 = {0, 0, 1, 1};
    kit.shorts1 = {0.2f, 0.2f, 0.2f, 1};
    kit.shorts2 = {1, 1, 0, 1};
    // The two pattern numbers differ on purpose for the check: jersey 9 must give Maillot-9 and
    // shorts 7 must give Culote-7, so swapping them would fail.
    kit.jerseyPattern = 9;
    kit.shortsPattern = 7;
    // Dressing writes into the existing material objects, which riders of the same set share. That
    // is why no rider has to be spawned here, and why replacing the materials instead of editing
    // them would break the pointer check further down.
    RiderModel::dress(res(), player, kit);
    EXPECT_EQ(player.jersey1->color(), kit.jersey1);
    EXPECT_EQ(player.jersey2->color(), kit.jersey2);
    EXPECT_EQ(player.shorts2->color(), kit.shorts2);
    EXPECT_EQ(player.jersey2->mainTexture(), res().get<Texture>("Maillot-9"));
    EXPECT_EQ(player.shorts2->mainTexture(), res().get<Texture>("Culote-7"));
    EXPECT_EQ(team.jersey1->color(), teamColour);
    // Asking again for the set gives the same, still dressed, materials.
    EXPECT_EQ(art.riderMaterials("Player").jersey1, player.jersey1);
    EXPECT_EQ(art.riderMaterials("Player").jersey1->color(), kit.jersey1);
}

TEST_F(Models, LegsFollowThePedalsAndHandsHoldTheBars) {
    GameObject& cyclist = art.spawnCyclist(world(), "Player", 3);
    cyclist.transform().setPosition({10, 2, 5});
    cyclist.transform().setRotation(glm::angleAxis(glm::radians(-50.0f), glm::vec3(0, 1, 0)));
    GameObject* rider = ArtAssets::findDescendant(cyclist, "Rider");
    ASSERT_TRUE(rider);
    RiderModel::Parts parts = RiderModel::findParts(*rider);
    // Pedal and grip points are defined in bike space but are transformed with the rider's root
    // below. This works only while the rider's root has the same origin and axes as the bike.
    const Transform& root = *parts.root;
    // Covers eight crank angles, 0 to 315 degrees. The same rider is posed again and again, so
    // poseLegs() must not depend on the pose left by the previous step.
    for (float crank = 0.0f; crank < 360.0f; crank += 45.0f) {
        RiderModel::poseLegs(parts, crank);
        for (bool right : {true, false}) {
            Transform* thigh = parts.get(right ? Part::ThighR : Part::ThighL);
            Transform* foot = parts.get(right ? Part::FootR : Part::FootL);
            // The foot's origin is the ankle, so the target is the pedal centre raised by
            // ankleAbovePedal, then taken to world space for comparison with the foot's world
            // position.
            glm::vec3 want = root.transformPoint(BikeModel::pedalPosition(crank, right) +
                                                 RiderModel::ankleAbovePedal);
            EXPECT_LT(glm::length(foot->position() - want), 0.01f) << "crank " << crank;
            // Knees bend forward, ahead of the line from hip to ankle.
            Transform* shin = parts.get(right ? Part::ShinR : Part::ShinL);
            glm::vec3 hip = root.inverseTransformPoint(thigh->position());
            glm::vec3 knee = root.inverseTransformPoint(shin->position());
            glm::vec3 ankle = root.inverseTransformPoint(foot->position());
            // t is how far down the hip-to-ankle line the knee's height lies. With the hip at 0.9,
            // the ankle at 0.3 and the knee at 0.6, t is 0.5, so the knee must be further forward
            // than the midpoint of that line. The ankle must stay below the hip, or the division
            // breaks down.
            float t = (knee.y - hip.y) / (ankle.y - hip.y);
            EXPECT_GT(knee.z, hip.z + t * (ankle.z - hip.z)) << "crank " << crank;
            // Bones keep their lengths.
            EXPECT_NEAR(glm::length(knee - hip), RiderModel::thighLength, 1e-3f);
            EXPECT_NEAR(glm::length(ankle - knee), RiderModel::shinLength, 1e-3f);
        }
    }
    for (bool right : {true, false}) {
        Transform* hand = parts.get(right ? Part::HandR : Part::HandL);
        glm::vec3 grip = BikeModel::handGripRight;
        if (!right) grip.x = -grip.x;
        // The hand's origin is not the palm: the palm lies handReach along the hand's own -Y. The
        // left grip is the right one mirrored in X. Checking after the crank loop also shows that
        // posing the legs left the hands on the bars.
        glm::vec3 palm = hand->transformPoint({0, -RiderModel::handReach, 0});
        EXPECT_LT(glm::length(palm - root.transformPoint(grip)), 0.01f);
    }
}

TEST_F(Models, CarHasTheBodyWhereTheGameLooksForIt) {
    for (int paint = 0; paint < CarModel::paintCount; ++paint) {
        GameObject& car = CarModel::spawn(world(), res(), paint);
        ASSERT_GE(car.transform().childCount(), 1u);
        // The body is reached by index, as first child of the first child, so adding another child
        // ahead of the chassis or the body breaks the lookup even if the names stay right.
        Transform& chassis = car.transform().child(0);
        ASSERT_GE(chassis.childCount(), 1u);
        GameObject& body = chassis.child(0).gameObject();
        EXPECT_EQ(body.tag(), CarModel::bodyTag);
        auto* r = body.getComponent<MeshRenderer>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->materials().at(0), res().get<Material>(CarModel::paintName(paint)));
        // find() looks among direct children only, so the axles, like the two position markers
        // below, must hang directly from the car's root.
        for (std::string_view n : {CarModel::frontAxleName, CarModel::backAxleName}) {
            EXPECT_TRUE(car.transform().find(n)) << n;
        }
        for (std::string_view n : {CarModel::leftPosName, CarModel::rightPosName}) {
            Transform* p = car.transform().find(n);
            ASSERT_TRUE(p) << n;
            // Looking ahead from outside the body, so the ray does not hit the car itself.
            EXPECT_GT(p->localPosition().z, CarModel::bodyCenter.z + CarModel::bodySize.z * 0.5f);
        }
    }
    EXPECT_NE(res().get<Material>("Car-Paint-1")->color(),
              res().get<Material>("Car-Paint-2")->color());
}

TEST_F(Models, HousesKeepTheirPaintOnDirectChildrenOnly) {
    for (int v = 0; v < HouseModel::variantCount; ++v) {
        GameObject& house = HouseModel::spawn(world(), res(), v);
        ASSERT_GE(house.transform().childCount(), 1u);
        for (Transform* child : house.transform().children()) {
            EXPECT_TRUE(child->gameObject().getComponent<MeshRenderer>())
                << "direct child " << child->gameObject().name() << " has no renderer";
        }
        // The pair of checks pins the depth: find() sees direct children only and must miss the
        // roof, while the deep search must find it, so the roof exists but sits lower in the tree.
        EXPECT_FALSE(house.transform().find("Roof")) << "the roof would take the wall paint";
        EXPECT_TRUE(ArtAssets::findDescendant(house, "Roof"));
    }
}

// The child order is part of the contract here: index 0 is the arrow, 1 the upper end and 2 the
// lower end. The height comparison makes sure the end names also match their places.
TEST_F(Models, ArrowMarkerChildrenAreArrowThenEnds) {
    GameObject& marker = ArrowMarkerModel::spawn(world(), res());
    ASSERT_EQ(marker.transform().childCount(), 3u);
    EXPECT_EQ(marker.transform().child(0).gameObject().name(), ArrowMarkerModel::arrowName);
    EXPECT_EQ(marker.transform().child(1).gameObject().name(), ArrowMarkerModel::upName);
    EXPECT_EQ(marker.transform().child(2).gameObject().name(), ArrowMarkerModel::downName);
    EXPECT_GT(marker.transform().child(1).position().y, marker.transform().child(2).position().y);
    // The arrow points down, and spinning it about its own X keeps it pointing down.
    Transform& arrow = marker.transform().child(0);
    EXPECT_NEAR(arrow.transformDirection({1, 0, 0}).y, -1.0f, 1e-5f);
    // The turn has to be applied in the arrow's own axes, where X is the spin axis and stays put.
    // The same 37 degrees about the world's X would leave a Y of only about -0.8 and fail.
    arrow.rotate({37.0f, 0, 0});
    EXPECT_NEAR(arrow.transformDirection({1, 0, 0}).y, -1.0f, 1e-5f);
}

TEST_F(Models, SplashStandsUpWhenTurnedAsTheThrownBikeSpawnsIt) {
    GameObject& splash = SplashModel::spawn(world(), res());
    // The quarter turn about X swaps the splash's Y and Z directions, so the crown has to be
    // modelled lying along Z to stand upright afterwards.
    splash.transform().setRotation(Transform::fromEuler({90, 0, 0}));
    Transform* crown = splash.transform().find(SplashModel::crownName);
    ASSERT_TRUE(crown);
    const Mesh& m = *crown->gameObject().getComponent<MeshRenderer>()->mesh();
    // The start values are beyond any vertex, so the first one replaces both. With an empty mesh,
    // top would stay hugely negative and the height check would fail.
    float top = -1e9f, bottom = 1e9f;
    for (const auto& p : m.positions) {
        float y = crown->transformPoint(p).y;
        top = std::max(top, y);
        bottom = std::min(bottom, y);
    }
    EXPECT_GT(top, SplashModel::height * 0.9f);
    EXPECT_GT(bottom, -0.2f);
}

// Moving vertices the way the ambient wave components do and recomputing normals keeps both
// surfaces sound: the flag's two faces do not cancel out, the water stays face up.
TEST_F(Models, WavingSurfacesKeepSoundNormals) {
    auto cloth = FlagModel::clothMesh();
    // A copy, because the mesh is overwritten below. Each time step displaces the rest shape;
    // working from the already moved positions would let the offsets add up.
    const std::vector<glm::vec3> rest = cloth->positions;
    for (float t : {0.0f, 0.7f, 2.3f}) {
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const glm::vec3& v = rest[i];
            // The phase depends only on time and rest position, so vertices that start at the same
            // point, such as those on two faces, move together and stay together.
            float s = std::sin(t + (v.x + v.y + v.z) * 20.0f);
            cloth->positions[i] = v + glm::vec3(0.01f, 0.01f, 0.02f) * s;
        }
        cloth->recalculateNormals();
        EXPECT_TRUE(test::meshIsConsistent(*cloth));
        EXPECT_TRUE(test::windingMatchesNormals(*cloth, 0.5f));
    }
    auto water = WaterModel::mesh(20.0f, 20.0f, 16, 16);
    const std::vector<glm::vec3> flat = water->positions;
    for (float t : {0.0f, 1.5f}) {
        for (std::size_t i = 0; i < flat.size(); ++i) {
            const glm::vec3& v = flat[i];
            // Only the height changes, so the grid cannot fold over itself seen from above, and
            // the strict upward check on the normals below is fair for waves of any height.
            water->positions[i].y = v.y + std::sin(t + v.x + v.y + v.z) * 0.3f +
                                    PerlinNoise::sample(v.x + 1.0f, v.y + std::sin(0.1f * t));
        }
        water->recalculateNormals();
        EXPECT_TRUE(test::windingMatchesNormals(*water, 0.5f));
        for (const auto& n : water->normals) ASSERT_GT(n.y, 0.0f);
    }
}

}  // namespace
}  // namespace velorun
