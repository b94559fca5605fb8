/*
 * Checks that assets prepared ahead of time end up in Resources just as if they had been made in
 * place. Requests are queued with a name and a maker function, start sets the work going, and
 * finish moves the results into the store. One test pins down what happens to names that are
 * already taken; the other compares the bikes' and riders' queued assets with those from
 * registerAssets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/AssetsAhead.h"
#include "art/BikeModel.h"
#include "art/KitTexture.h"
#include "art/RiderModel.h"
#include "platform/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace velorun {
namespace {

// The width serves as a mark: each texture in the test gets a different one, so the width of what
// is stored tells which maker it came from.
std::shared_ptr<Texture> plain(int width) {
    return std::make_shared<Texture>(width, 1);
}

// Asked for: "Kept" (there already), "Made" (missing), "Meanwhile" (missing when asked for,
// added by someone else before finish). Only "Made" comes from the worker, under its name.
TEST(AssetsAhead, AddsOnlyWhatIsStillMissingWhenItFinishes) {
    // The second round never calls start, and finish must still deliver the same assets by itself.
    for (const bool started : {true, false}) {
        Resources resources;
        const auto kept = plain(1);
        resources.add<Texture>("Kept", kept);
        AssetsAhead ahead;
        ahead.texture(resources, "Kept", [] { return plain(2); });
        ahead.texture(resources, "Made", [] { return plain(3); });
        ahead.texture(resources, "Meanwhile", [] { return plain(4); });
        ahead.mesh(resources, "Mesh", [] { return std::make_shared<Mesh>(); });
        if (started) ahead.start();
        const auto meanwhile = plain(5);
        // Added after start, so the worker may already have built its own texture of width 4.
        // Finish has to look at the store again and drop that one, since others may hold the
        // pointer to this one.
        resources.add<Texture>("Meanwhile", meanwhile);
        ahead.finish(resources);
        EXPECT_EQ(resources.get<Texture>("Kept"), kept) << started;
        EXPECT_EQ(resources.get<Texture>("Meanwhile"), meanwhile) << started;
        ASSERT_TRUE(resources.get<Texture>("Made")) << started;
        EXPECT_EQ(resources.get<Texture>("Made")->width(), 3) << started;
        // The maker returns a texture without a name, so the name can only come from the request.
        EXPECT_EQ(resources.get<Texture>("Made")->name(), "Made") << started;
        ASSERT_TRUE(resources.get<Mesh>("Mesh")) << started;
        EXPECT_EQ(resources.get<Mesh>("Mesh")->name(), "Mesh") << started;
    }
}

// What the bikes and riders ask for ahead is what registerAssets makes, under the same names.
TEST(AssetsAhead, TheBikesAndRidersAskForAllTheirMeshesAndMasks) {
    Resources ahead;
    {
        AssetsAhead made;
        BikeModel::makeAhead(ahead, made);
        RiderModel::makeAhead(ahead, made);
        made.start();
        made.finish(ahead);
    }
    Resources inPlace;
    BikeModel::registerAssets(inPlace);
    RiderModel::registerAssets(inPlace);
    // Bikes and patterns are sampled at their highest number, so a loop that stops one short would
    // leave these names missing.
    const std::string bike = BikeModel::materialName(BikeModel::bikeCount);
    for (const std::string& name :
         {std::string("Bike-Cranks"), bike + "-Frame", bike + "-WheelRear",
          std::string("Rider-Head"), std::string("Rider-FootR")}) {
        const auto mesh = ahead.get<Mesh>(name);
        ASSERT_TRUE(mesh) << name;
        const auto expected = inPlace.get<Mesh>(name);
        ASSERT_TRUE(expected) << name;
        // The two stores hold separate objects, so contents are compared instead of pointers.
        EXPECT_EQ(mesh->positions, expected->positions) << name;
        EXPECT_EQ(mesh->submeshes, expected->submeshes) << name;
    }
    using Garment = KitTexture::Garment;
    for (Garment g : {Garment::Jersey, Garment::Shorts}) {
        const std::string name = KitTexture::textureName(g, KitTexture::patternCount(g));
        const auto mask = ahead.get<Texture>(name);
        ASSERT_TRUE(mask) << name;
        EXPECT_EQ(mask->pixels(), inPlace.get<Texture>(name)->pixels()) << name;
    }
}

}  // namespace
}  // namespace velorun
