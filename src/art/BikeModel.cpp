/*
 * Turns a bike number into named assets and an object tree, and poses that tree afterwards. Mesh
 * names and makers come from one list, eachMesh, which serves both registration and making ahead,
 * so the two cannot drift apart. spawn() registers the assets, fetches them by name and hangs each
 * part at its pivot. The pose methods then find the parts by name and overwrite their local
 * rotations, so angles are absolute and do not add up from call to call.
 */
#include "art/BikeModel.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "art/ArtAssets.h"
#include "art/AssetsAhead.h"
#include "art/BikeMeshes.h"
#include "art/BikeStyle.h"
#include "art/Palette.h"
#include "platform/GameObject.h"

namespace velorun {

int BikeModel::validNumber(int number) {
    return number >= 1 && number <= bikeCount ? number : 1;
}

std::string BikeModel::materialName(int number) {
    return "Bike-" + std::to_string(validNumber(number));
}

std::string_view BikeModel::displayName(int number) {
    return BikeStyle::of(number).name;
}

// The left pedal is the right one half a turn on and mirrored in x. At 90 degrees the right pedal
// is at (0.125, 0.27, 0.08) and the left at (-0.125, 0.27, -0.26). The result must agree with what
// setCrank does to the spawned parts.
glm::vec3 BikeModel::pedalPosition(float crankDegrees, bool right) {
    float a = glm::radians(crankDegrees + (right ? 0.0f : 180.0f));
    float x = (crankSpread + pedalOffset) * (right ? 1.0f : -1.0f);
    return bottomBracket + glm::vec3(x, crankLength * std::cos(a), crankLength * std::sin(a));
}

// At 72 degrees this is about (0, 0.951, -0.309): the axis leans back as it rises.
glm::vec3 BikeModel::steeringAxis() {
    float a = glm::radians(headAngleDegrees);
    return {0.0f, std::sin(a), -std::cos(a)};
}

std::shared_ptr<Mesh> BikeModel::frameMesh(int number) {
    return BikeMeshes::frame(number);
}

std::shared_ptr<Mesh> BikeModel::forkMesh(int number) {
    return BikeMeshes::fork(number);
}

std::shared_ptr<Mesh> BikeModel::wheelMesh(int number, bool front) {
    return BikeMeshes::wheel(number, front);
}

std::shared_ptr<Mesh> BikeModel::cranksMesh() {
    return BikeMeshes::cranks();
}

std::shared_ptr<Mesh> BikeModel::pedalMesh(bool right) {
    return BikeMeshes::pedal(right);
}

namespace {

// Every mesh registerAssets makes: fn(name, make).
template <class Fn>
void eachMesh(Fn&& fn) {
    // Cranks and pedals are shared by all the bikes, while the loop gives each bike its own frame,
    // fork and two wheels: 3 + 5 * 4 = 23 meshes.
    fn("Bike-Cranks", [] { return BikeModel::cranksMesh(); });
    fn("Bike-PedalR", [] { return BikeModel::pedalMesh(true); });
    fn("Bike-PedalL", [] { return BikeModel::pedalMesh(false); });
    for (int n = 1; n <= BikeModel::bikeCount; ++n) {
        const std::string name = BikeModel::materialName(n);
        // n is captured by value because makeAhead stores these functions and they run after the
        // loop has ended. The suffixes must match the names that spawn() looks up.
        fn(name + "-Frame", [n] { return BikeModel::frameMesh(n); });
        fn(name + "-Fork", [n] { return BikeModel::forkMesh(n); });
        fn(name + "-WheelFront", [n] { return BikeModel::wheelMesh(n, true); });
        fn(name + "-WheelRear", [n] { return BikeModel::wheelMesh(n, false); });
    }
}

}  // namespace

void BikeModel::registerAssets(Resources& resources) {
    ArtAssets::material(resources, "Bike-Dark", Palette::dark);
    ArtAssets::material(resources, "Bike-Metal", Palette::metal);
    ArtAssets::material(resources, "Bike-Tyre", Palette::tyre);
    ArtAssets::material(resources, "Bike-TanWall", Palette::tanWall);
    ArtAssets::material(resources, "Bike-Saddle-Brown", Palette::saddleBrown);
    for (int n = 1; n <= bikeCount; ++n) {
        const std::string name = materialName(n);
        // Bike numbers start at 1 and the palette arrays at 0, so both arrays need an entry for
        // each of the bikeCount bikes.
        ArtAssets::material(resources, name, Palette::bikePaint[n - 1]);
        ArtAssets::material(resources, name + "-Accent", Palette::bikeAccent[n - 1]);
    }
    eachMesh([&resources](const std::string& name, auto make) {
        ArtAssets::mesh(resources, name, make);
    });
}

void BikeModel::makeAhead(const Resources& resources, AssetsAhead& ahead) {
    // The name is taken by value so that it can be moved into the job.
    eachMesh([&](std::string name, auto make) { ahead.mesh(resources, std::move(name), make); });
}

GameObject& BikeModel::spawn(World& world, Resources& resources, int number, GameObject* parent) {
    number = validNumber(number);
    // Must come before the lookups below, which expect every material and mesh to be registered.
    registerAssets(resources);
    const BikeStyle& s = BikeStyle::of(number);
    const std::string name = materialName(number);
    auto paint = resources.get<Material>(name);
    auto accent = resources.get<Material>(name + "-Accent");
    auto dark = resources.get<Material>("Bike-Dark");
    auto metal = resources.get<Material>("Bike-Metal");
    // The exact comparison works because the style table copies the same palette constant. A
    // saddle in another colour comes out dark until it gets a material and a case here.
    auto saddleMaterial =
        s.saddle == Palette::saddleBrown ? resources.get<Material>("Bike-Saddle-Brown") : dark;
    auto rim = s.rim == BikeStyle::RimLook::Metal    ? metal
               : s.rim == BikeStyle::RimLook::Accent ? accent
                                                     : dark;
    // The order is that of the wheel sub-meshes in BikeMeshes, and the list serves both wheels.
    ArtAssets::MaterialList wheel = {resources.get<Material>("Bike-Tyre"), rim, metal, accent,
                                     resources.get<Material>("Bike-TanWall")};

    GameObject& bike = ArtAssets::empty(world, "Bike", parent);
    ArtAssets::part(world, std::string(frameName), &bike, resources.get<Mesh>(name + "-Frame"),
                    {paint, accent, dark, metal, saddleMaterial});
    GameObject& fork =
        ArtAssets::part(world, std::string(forkName), &bike, resources.get<Mesh>(name + "-Fork"),
                        {paint, dark, metal}, steeringPivot);
    // The front wheel hangs from the fork so that steering carries it along. Its position is
    // therefore relative to the pivot: (0, -0.4807, 0.2035).
    ArtAssets::part(world, std::string(frontWheelName), &fork,
                    resources.get<Mesh>(name + "-WheelFront"), wheel, frontAxle - steeringPivot);
    ArtAssets::part(world, std::string(rearWheelName), &bike,
                    resources.get<Mesh>(name + "-WheelRear"), wheel, rearAxle);
    GameObject& cranks =
        ArtAssets::part(world, std::string(cranksName), &bike, resources.get<Mesh>("Bike-Cranks"),
                        {metal, dark}, bottomBracket);
    // The pedals sit at the arm ends as they are at angle 0; turning the cranks carries them
    // round.
    ArtAssets::part(world, std::string(pedalRightName), &cranks, resources.get<Mesh>("Bike-PedalR"),
                    {dark}, {crankSpread, crankLength, 0});
    ArtAssets::part(world, std::string(pedalLeftName), &cranks, resources.get<Mesh>("Bike-PedalL"),
                    {dark}, {-crankSpread, -crankLength, 0});
    return bike;
}

void BikeModel::setCrank(GameObject& bike, float crankDegrees) {
    Transform* cranks = bike.transform().find(cranksName);
    if (!cranks) return;
    // A positive turn about X takes up towards forward, the same sense as in pedalPosition.
    const glm::quat turn = glm::angleAxis(glm::radians(crankDegrees), glm::vec3(1, 0, 0));
    cranks->setLocalRotation(turn);
    // The cranks' turn followed by its inverse cancels out, so the pedals stay level at any angle.
    for (std::string_view pedal : {pedalRightName, pedalLeftName}) {
        if (Transform* p = cranks->find(pedal)) p->setLocalRotation(glm::inverse(turn));
    }
}

void BikeModel::setWheelSpin(GameObject& bike, float degrees) {
    const glm::quat spin = glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
    if (Transform* rear = bike.transform().find(rearWheelName)) rear->setLocalRotation(spin);
    // The front wheel is looked up through the fork, its parent; a part that is not found is left
    // out of the pose.
    if (Transform* fork = bike.transform().find(forkName)) {
        if (Transform* front = fork->find(frontWheelName)) front->setLocalRotation(spin);
    }
}

void BikeModel::setSteer(GameObject& bike, float degrees) {
    if (Transform* fork = bike.transform().find(forkName)) {
        // Seen from the rider, positive degrees turn the front wheel to the right, towards +X.
        fork->setLocalRotation(glm::angleAxis(glm::radians(degrees), steeringAxis()));
    }
}

}  // namespace velorun
