/*
 * Draws one square badge for each rating in kRatings, pixel by pixel, and adds it to Resources
 * under the path ButtonMgr::picturePath gives. ButtonMgr looks pictures up by that same path, so
 * registerAll must run before a button that shows one wakes.
 */
#include "publisher/AgeRatingPictures.h"

#include <algorithm>
#include <memory>
#include <string>

#include "art/PixelFont.h"
#include "platform/Resources.h"
#include "platform/render/Texture.h"
#include "publisher/ButtonMgr.h"

namespace velorun {

namespace {

constexpr int kBorder = 8;
constexpr glm::u8vec4 kWhite{255, 255, 255, 255};
constexpr glm::u8vec4 kClear{0, 0, 0, 0};

glm::u8vec4 colourOf(int rating) {
    if (rating < 12) return {46, 160, 67, 255};
    if (rating < 16) return {33, 118, 204, 255};
    return {232, 132, 28, 255};
}

// A rounded square in the rating's colour with a white rim and "N+" in the middle.
std::shared_ptr<Texture> badge(int rating) {
    auto t = std::make_shared<Texture>(AgeRatingPictures::kSize, AgeRatingPictures::kSize, kClear);
    const int n = AgeRatingPictures::kSize;
    const int radius = n / 6;
    const glm::u8vec4 fill = colourOf(rating);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // dx and dy measure how far a pixel lies inside a corner zone and are 0 elsewhere, so
            // only corners are rounded. With n = 128 the radius is 21: pixel (0, 0) gives 441 +
            // 441 = 882, above 441, and stays clear.
            const int dx = std::max({radius - x, x - (n - 1 - radius), 0});
            const int dy = std::max({radius - y, y - (n - 1 - radius), 0});
            const int d2 = dx * dx + dy * dy;
            if (d2 > radius * radius) continue;
            // Squaring would hide a negative inner radius, hence the inner > 0 test; here it is 21
            // - 8 = 13.
            const int inner = radius - kBorder;
            const bool rim = x < kBorder || y < kBorder || x >= n - kBorder || y >= n - kBorder ||
                             (inner > 0 && d2 > inner * inner);
            t->setPixel(x, y, rim ? kWhite : fill);
        }
    }
    const std::string label = std::to_string(rating) + "+";
    const int scale = PixelFont::fitScale(label, n - 4 * kBorder, n - 4 * kBorder);
    PixelFont::draw(*t, label, {n / 2, n / 2}, scale, kWhite);
    t->setName(ButtonMgr::picturePath(rating));
    t->setFilter(Texture::Filter::Linear);
    t->setWrap(Texture::Wrap::Clamp);
    return t;
}

}  // namespace

void AgeRatingPictures::registerAll(Resources& resources) {
    for (int rating : kRatings)
        resources.add<Texture>(ButtonMgr::picturePath(rating), badge(rating));
}

}  // namespace velorun
