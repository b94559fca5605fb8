/*
 * Builds a flat, centred grid of triangles for water and places it with a transparent ripple
 * material. spawn() registers the material, derives the cell counts from the size in metres and
 * hands a newly built mesh to the scene object. makeAhead() requests the ripple texture under the
 * same name and with the same maker as registerAssets(), so the two must stay in step.
 */
#include "art/WaterModel.h"

#include <algorithm>
#include <cmath>

#include "art/ArtAssets.h"
#include "art/AssetsAhead.h"
#include "art/Palette.h"
#include "art/SurfaceTexture.h"
#include "platform/GameObject.h"

namespace velorun {

namespace {

constexpr float kMetresPerCell = 1.25f;
constexpr float kUvMetres = 6.0f;  // one texture repeat
constexpr int kMaxCells = 128;
constexpr const char* kRipples = "Ripples";

}  // namespace

std::shared_ptr<Mesh> WaterModel::mesh(float sizeX, float sizeZ, int cellsX, int cellsZ) {
    sizeX = std::max(sizeX, 0.1f);
    sizeZ = std::max(sizeZ, 0.1f);
    cellsX = std::clamp(cellsX, 1, kMaxCells);
    cellsZ = std::clamp(cellsZ, 1, kMaxCells);
    auto m = std::make_shared<Mesh>();
    m->setName("Water");
    for (int j = 0; j <= cellsZ; ++j) {
        for (int i = 0; i <= cellsX; ++i) {
            float x = (static_cast<float>(i) / cellsX - 0.5f) * sizeX;
            float z = (static_cast<float>(j) / cellsZ - 0.5f) * sizeZ;
            // Texture coordinates come from metres, not from the grid, so ripples keep their scale
            // on a surface of another size: 40 m spans about 6.7 repeats.
            m->addVertex({x, 0, z}, {0, 1, 0}, {x / kUvMetres, z / kUvMetres});
        }
    }
    for (int j = 0; j < cellsZ; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            // Seen from above (+Y, looking down with +Z up the screen): a bottom-left, c
            // top-left, d top-right, b bottom-right.
            std::uint32_t a = j * (cellsX + 1) + i, b = a + 1, c = a + (cellsX + 1), d = c + 1;
            // Both triangles wind so that their face normal points to +Y, like the vertex normals;
            // swapping two corners would turn a face downwards.
            m->addTriangle(a, c, d);
            m->addTriangle(a, d, b);
        }
    }
    m->markChanged();
    return m;
}

void WaterModel::registerAssets(Resources& resources) {
    auto ripples = ArtAssets::texture(resources, kRipples, &SurfaceTexture::ripples);
    ArtAssets::material(resources, "Water", Palette::water, Material::Shading::Transparent,
                        ripples);
}

void WaterModel::makeAhead(const Resources& resources, AssetsAhead& ahead) {
    ahead.texture(resources, kRipples, &SurfaceTexture::ripples);
}

GameObject& WaterModel::spawn(World& world, Resources& resources, GameObject* parent, float sizeX,
                              float sizeZ) {
    registerAssets(resources);
    // Rounding up keeps cells at 1.25 m or less: 40 m gives 32. Past 160 m the limit of 128 in
    // mesh() applies and cells grow instead.
    int cellsX = static_cast<int>(std::ceil(sizeX / kMetresPerCell));
    int cellsZ = static_cast<int>(std::ceil(sizeZ / kMetresPerCell));
    GameObject& water = ArtAssets::part(world, "Water", parent, mesh(sizeX, sizeZ, cellsX, cellsZ),
                                        {resources.get<Material>("Water")});
    return water;
}

}  // namespace velorun
