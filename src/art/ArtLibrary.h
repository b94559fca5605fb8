#pragma once

#include <array>
#include <string>
#include <string_view>

#include "art/RiderModel.h"
#include "art/RoadBuilder.h"
#include "platform/Resources.h"

namespace velorun {

class AssetsAhead;
class GameObject;
class World;

// The game's generated art in one place: registerAll() builds every shared mesh, material and
// texture once and registers it in Resources by name; spawn() assembles a ready object tree
// (GameObjects with MeshRenderers) of any kind into a World.
//
// Names the game looks up: materials "Bike-1" to "Bike-5" (frame paints), "Car-Paint-1" to
// "Car-Paint-4", "House-Paint-1" to "House-Paint-6", "Billboard-1" to "Billboard-6",
// "Road-Asphalt", "Road-Line", "Road-Shoulder", "Terrain-Grass", "Water"; textures
// "Maillot-1" to "Maillot-10" and "Culote-1" to "Culote-7" (kit pattern masks); rider sets
// "Rider-Player-*" and "Rider-Team-1-*" to "Rider-Team-3-*".
class ArtLibrary {
  public:
    enum class Kind {
        Rider,
        Bike,
        Cyclist,
        Car,
        Tree,
        House,
        Billboard,
        Person,
        Tent,
        Flag,
        StartArch,
        FinishArch,
        DistanceMarker,
        Water,
        ArrowMarker,
        Splash,
    };
    static constexpr std::array<Kind, 16> kinds = {
        Kind::Rider,          Kind::Bike,  Kind::Cyclist,     Kind::Car,
        Kind::Tree,           Kind::House, Kind::Billboard,   Kind::Person,
        Kind::Tent,           Kind::Flag,  Kind::StartArch,   Kind::FinishArch,
        Kind::DistanceMarker, Kind::Water, Kind::ArrowMarker, Kind::Splash};

    static constexpr std::string_view playerKitSet = "Player";
    static constexpr int teamCount = 3;

    static std::string_view kindName(Kind kind);
    // How many distinct looks spawn() offers; variants wrap round. Bikes are numbered 1-5
    // (anything else gives bike 1); Rider: 0 the player's kit set, 1-3 the teams; Cyclist:
    // team v % 4 on bike v / 4 % 5 + 1.
    static int variantCount(Kind kind);
    // The first-run kit (black and white, pattern 1) and the three rival teams' kits.
    static RiderModel::Kit playerKit();
    static RiderModel::Kit teamKit(int team);
    static std::string teamKitSet(int team);

    explicit ArtLibrary(Resources& resources) : resources_(&resources) {}
    Resources& resources() const { return *resources_; }

    // Generates and registers everything (cheap when already done).
    void registerAll() const;
    // Asks for the ground textures registerAll makes to be made ahead.
    static void makeSurfacesAhead(const Resources& resources, AssetsAhead& ahead);
    GameObject& spawn(World& world, Kind kind, int variant = 0, GameObject* parent = nullptr) const;
    // A rider of a kit set posed on a bike: root "Cyclist" with children "Rider" and "Bike".
    GameObject& spawnCyclist(World& world, const std::string& kitSet, int bikeNumber,
                             GameObject* parent = nullptr) const;
    // The materials of a kit set ("Player" or a team set), created on first use.
    RiderModel::Materials riderMaterials(const std::string& kitSet) const;
    // Objects drawing a built road: root "Road" with "RoadChunk-n" children (tag "Road") and
    // "TerrainChunk-n" children (tag "Terrain"), all static. Colliders are the scene's job
    // (the same meshes serve as triangle meshes).
    GameObject& spawnRoad(World& world, const RoadBuilder::Meshes& meshes,
                          GameObject* parent = nullptr) const;

  private:
    void registerSurfaces() const;

    Resources* resources_;
};

}  // namespace velorun
