/*
 * Single entry point to the generated art: it maps a kind and a variant number to the model class
 * that builds it. Kit sets tie riders to teams by name: teamKitSet makes the name and
 * riderMaterials turns it back into colours, so both must number the teams alike. spawn passes
 * most kinds straight on, but decodes the variant itself for riders and cyclists. Roads take
 * ready-made meshes and get only objects, tags and materials here. The library holds a plain
 * pointer to Resources, which has to outlive it.
 */
#include "art/ArtLibrary.h"

#include "art/ArchModel.h"
#include "art/ArrowMarkerModel.h"
#include "art/ArtAssets.h"
#include "art/AssetsAhead.h"
#include "art/BikeModel.h"
#include "art/BillboardModel.h"
#include "art/CarModel.h"
#include "art/DistanceMarkerModel.h"
#include "art/FlagModel.h"
#include "art/HouseModel.h"
#include "art/Palette.h"
#include "art/PersonModel.h"
#include "art/SplashModel.h"
#include "art/SurfaceTexture.h"
#include "art/TentModel.h"
#include "art/TreeModel.h"
#include "art/WaterModel.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

namespace {

// Texture keys shared by registerSurfaces and makeSurfacesAhead, so what is made ahead carries the
// name that is looked up later.
constexpr const char* kAsphalt = "Asphalt";
constexpr const char* kGrass = "Grass";
constexpr const char* kGravel = "Gravel";

// Remainder that is never negative for a positive count. In C++ -1 % 4 is -1; adding 4 and taking
// the remainder again gives 3. A count of zero is not allowed.
int wrap(int v, int count) {
    return ((v % count) + count) % count;
}

}  // namespace

std::string_view ArtLibrary::kindName(Kind kind) {
    switch (kind) {
        case Kind::Rider:
            return "Rider";
        case Kind::Bike:
            return "Bike";
        case Kind::Cyclist:
            return "Cyclist";
        case Kind::Car:
            return "Car";
        case Kind::Tree:
            return "Tree";
        case Kind::House:
            return "House";
        case Kind::Billboard:
            return "Billboard";
        case Kind::Person:
            return "Person";
        case Kind::Tent:
            return "Tent";
        case Kind::Flag:
            return "Flag";
        case Kind::StartArch:
            return "StartArch";
        case Kind::FinishArch:
            return "FinishArch";
        case Kind::DistanceMarker:
            return "DistanceMarker";
        case Kind::Water:
            return "Water";
        case Kind::ArrowMarker:
            return "ArrowMarker";
        case Kind::Splash:
            return "Splash";
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new kind is left out above.
    return "Unknown";
}

int ArtLibrary::variantCount(Kind kind) {
    switch (kind) {
        case Kind::Rider:
            // The extra one is the player's kit, which takes variant 0 ahead of the teams.
            return teamCount + 1;
        case Kind::Bike:
            return BikeModel::bikeCount;
        case Kind::Cyclist:
            // Every kit on every bike: 4 kits times the number of bikes. spawn decodes the variant
            // with the same two factors, so change both together.
            return (teamCount + 1) * BikeModel::bikeCount;
        case Kind::Car:
            return CarModel::paintCount;
        case Kind::Tree:
            return TreeModel::variantCount;
        case Kind::House:
            return HouseModel::variantCount;
        case Kind::Billboard:
            return BillboardModel::designCount;
        case Kind::Person:
            return PersonModel::variantCount;
        case Kind::Tent:
            return TentModel::variantCount;
        case Kind::Flag:
            return FlagModel::designCount;
        default:
            return 1;
    }
}

RiderModel::Kit ArtLibrary::playerKit() {
    // The player's look is whatever defaults RiderModel::Kit gives its members, so changing those
    // changes this kit and the fallback in riderMaterials.
    return RiderModel::Kit{};
}

RiderModel::Kit ArtLibrary::teamKit(int team) {
    RiderModel::Kit k;
    // Teams count from 1 and wrap: 4 gives team 1 again, and 0 gives wrap(-1, 3) = 2, the third
    // team.
    switch (wrap(team - 1, teamCount)) {
        case 0:
            k.jersey1 = {0.86f, 0.16f, 0.16f, 1};
            k.jersey2 = {0.98f, 0.98f, 0.98f, 1};
            k.jerseyPattern = 3;
            k.shorts1 = {0.08f, 0.08f, 0.10f, 1};
            k.shorts2 = {0.86f, 0.16f, 0.16f, 1};
            k.shortsPattern = 2;
            k.skinTone = 1;
            break;
        case 1:
            k.jersey1 = {0.14f, 0.38f, 0.86f, 1};
            k.jersey2 = {0.99f, 0.82f, 0.12f, 1};
            k.jerseyPattern = 4;
            k.shorts1 = {0.08f, 0.12f, 0.28f, 1};
            k.shorts2 = {0.99f, 0.82f, 0.12f, 1};
            k.shortsPattern = 1;
            k.skinTone = 2;
            break;
        // Team 3, since wrap leaves only 0, 1 and 2. Raising teamCount without a new case would
        // give the added teams this same kit.
        default:
            k.jersey1 = {0.18f, 0.66f, 0.38f, 1};
            k.jersey2 = {0.98f, 0.98f, 0.96f, 1};
            k.jerseyPattern = 7;
            k.shorts1 = {0.08f, 0.08f, 0.10f, 1};
            k.shorts2 = {0.18f, 0.66f, 0.38f, 1};
            k.shortsPattern = 5;
            k.skinTone = 0;
            break;
    }
    return k;
}

std::string ArtLibrary::teamKitSet(int team) {
    // Wraps exactly as teamKit does, so name and colours stay paired: 4 gives "Team-1" and 0 gives
    // "Team-3".
    return "Team-" + std::to_string(wrap(team - 1, teamCount) + 1);
}

void ArtLibrary::registerSurfaces() const {
    Resources& r = *resources_;
    // Textures before materials: a material is given its texture only at creation, and one already
    // registered is returned as it is.
    auto asphalt = ArtAssets::texture(r, kAsphalt, &SurfaceTexture::asphalt);
    auto grass = ArtAssets::texture(r, kGrass, &SurfaceTexture::grass);
    auto gravel = ArtAssets::texture(r, kGravel, &SurfaceTexture::gravel);
    ArtAssets::material(r, "Road-Asphalt", Palette::asphalt, Material::Shading::Lit, asphalt);
    ArtAssets::material(r, "Road-Line", Palette::roadLine);
    ArtAssets::material(r, "Road-Shoulder", Palette::shoulder, Material::Shading::Lit, gravel);
    ArtAssets::material(r, "Terrain-Grass", Palette::grass, Material::Shading::Lit, grass);
}

// Covers the three textures alone; the materials, which just hold a colour and a texture, are left
// to registerSurfaces.
void ArtLibrary::makeSurfacesAhead(const Resources& resources, AssetsAhead& ahead) {
    ahead.texture(resources, kAsphalt, &SurfaceTexture::asphalt);
    ahead.texture(resources, kGrass, &SurfaceTexture::grass);
    ahead.texture(resources, kGravel, &SurfaceTexture::gravel);
}

void ArtLibrary::registerAll() const {
    Resources& r = *resources_;
    registerSurfaces();
    RiderModel::registerAssets(r);
    // Prepares the player's set and each team's, so no kit is left to be made when its first rider
    // appears.
    riderMaterials(std::string(playerKitSet));
    for (int t = 1; t <= teamCount; ++t) riderMaterials(teamKitSet(t));
    BikeModel::registerAssets(r);
    CarModel::registerAssets(r);
    TreeModel::registerAssets(r);
    HouseModel::registerAssets(r);
    BillboardModel::registerAssets(r);
    PersonModel::registerAssets(r);
    TentModel::registerAssets(r);
    FlagModel::registerAssets(r);
    ArchModel::registerAssets(r);
    DistanceMarkerModel::registerAssets(r);
    WaterModel::registerAssets(r);
    ArrowMarkerModel::registerAssets(r);
    SplashModel::registerAssets(r);
}

RiderModel::Materials ArtLibrary::riderMaterials(const std::string& kitSet) const {
    // Starts from the player's kit and replaces it when the name matches a team. A name that
    // matches none is not an error: it is passed on with the player's colours.
    RiderModel::Kit kit = playerKit();
    for (int t = 1; t <= teamCount; ++t) {
        if (kitSet == teamKitSet(t)) kit = teamKit(t);
    }
    return RiderModel::materials(*resources_, kitSet, kit);
}

GameObject& ArtLibrary::spawnCyclist(World& world, const std::string& kitSet, int bikeNumber,
                                     GameObject* parent) const {
    // The root stays at its parent's origin and carries no mesh; moving it moves rider and bike
    // together. The rider is added first, so it comes before the bike among the children.
    GameObject& cyclist = ArtAssets::empty(world, "Cyclist", parent);
    RiderModel::spawn(world, *resources_, riderMaterials(kitSet), &cyclist);
    BikeModel::spawn(world, *resources_, bikeNumber, &cyclist);
    return cyclist;
}

GameObject& ArtLibrary::spawn(World& world, Kind kind, int variant, GameObject* parent) const {
    Resources& r = *resources_;
    switch (kind) {
        case Kind::Rider: {
            // Variant 0 is the player and 1 to 3 are the teams. Wrapping first lets any number in:
            // 5 gives team 1 and -1 gives team 3.
            int v = wrap(variant, teamCount + 1);
            std::string set = v == 0 ? std::string(playerKitSet) : teamKitSet(v);
            return RiderModel::spawn(world, r, riderMaterials(set), parent);
        }
        case Kind::Bike:
            // The variant is used as the bike number, which starts at 1, unlike the rider and
            // cyclist variants that start at 0.
            return BikeModel::spawn(world, r, variant, parent);
        case Kind::Cyclist: {
            int v = wrap(variant, variantCount(kind));
            // The kit changes fastest and the bike every fourth variant. Variant 7 is team 7 % 4 =
            // 3 on bike 7 / 4 % 5 + 1 = 2; variant 19, the last, is team 3 on bike 5.
            int team = v % (teamCount + 1);
            std::string set = team == 0 ? std::string(playerKitSet) : teamKitSet(team);
            return spawnCyclist(world, set, v / (teamCount + 1) % BikeModel::bikeCount + 1, parent);
        }
        case Kind::Car:
            return CarModel::spawn(world, r, variant, parent);
        case Kind::Tree:
            return TreeModel::spawn(world, r, variant, parent);
        case Kind::House:
            return HouseModel::spawn(world, r, variant, parent);
        case Kind::Billboard:
            return BillboardModel::spawn(world, r, variant, parent);
        case Kind::Person:
            return PersonModel::spawn(world, r, variant, parent);
        case Kind::Tent:
            return TentModel::spawn(world, r, variant, parent);
        case Kind::Flag:
            return FlagModel::spawn(world, r, variant, parent);
        case Kind::StartArch:
            return ArchModel::spawn(world, r, ArchModel::Kind::Start, parent);
        case Kind::FinishArch:
            return ArchModel::spawn(world, r, ArchModel::Kind::Finish, parent);
        case Kind::DistanceMarker:
            // The variant is ignored here, as for the arches, water, arrow and splash, which have
            // a single look; the marker gets its default text.
            return DistanceMarkerModel::spawn(world, r, DistanceMarkerModel::defaultText, parent);
        case Kind::Water:
            return WaterModel::spawn(world, r, parent);
        case Kind::ArrowMarker:
            return ArrowMarkerModel::spawn(world, r, parent);
        case Kind::Splash:
            return SplashModel::spawn(world, r, parent);
    }
    // A value outside the enum still yields an object, an empty one, because the function returns
    // a reference and has no null to give.
    return ArtAssets::empty(world, "Unknown", parent);
}

GameObject& ArtLibrary::spawnRoad(World& world, const RoadBuilder::Meshes& meshes,
                                  GameObject* parent) const {
    // Makes sure the four ground materials exist before they are fetched below, so a road can be
    // spawned without registerAll.
    registerSurfaces();
    Resources& r = *resources_;
    GameObject& root = ArtAssets::empty(world, "Road", parent);
    for (std::size_t i = 0; i < meshes.road.size(); ++i) {
        // Material order has to match the sub-meshes of the road mesh: asphalt, then line, then
        // shoulder. Chunks are numbered from 0, and an empty list simply adds no children.
        GameObject& chunk =
            ArtAssets::part(world, "RoadChunk-" + std::to_string(i), &root, meshes.road[i],
                            {r.get<Material>("Road-Asphalt"), r.get<Material>("Road-Line"),
                             r.get<Material>("Road-Shoulder")},
                            {0, 0, 0}, true);
        // The tag goes on each chunk, not on the root, so code that reaches a chunk can tell road
        // from terrain without walking up to its parent.
        chunk.setTag("Road");
        // No null check is needed, because part adds a renderer to every object it creates. The
        // ground stays out of shadow casting.
        chunk.getComponent<MeshRenderer>()->setCastShadows(false);
    }
    for (std::size_t i = 0; i < meshes.terrain.size(); ++i) {
        // Terrain has one material, so its meshes are expected to draw from sub-mesh 0. Road and
        // terrain chunks share the root, with the road chunks first.
        GameObject& chunk =
            ArtAssets::part(world, "TerrainChunk-" + std::to_string(i), &root, meshes.terrain[i],
                            {r.get<Material>("Terrain-Grass")}, {0, 0, 0}, true);
        chunk.setTag("Terrain");
        chunk.getComponent<MeshRenderer>()->setCastShadows(false);
    }
    return root;
}

}  // namespace velorun
