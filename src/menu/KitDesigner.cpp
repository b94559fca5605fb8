/*
 * Holds the kit editor's rules without any view state: stepping through patterns, copying colours,
 * paying and saving, and reading a colour from an image. Callers own the Kit and pass it in;
 * save() writes it to the preferences, and payAndSave() adds the price around that. For a colour
 * pick, pickerCell() turns a point into a grid cell, which may lie outside the grid, and
 * pickerPixel() brings it back into the image.
 */
#include "menu/KitDesigner.h"

#include <algorithm>
#include <cmath>

#include "platform/Prefs.h"
#include "platform/render/Texture.h"
#include "shared/ColorString.h"
#include "shared/ProfileKeys.h"

namespace velorun {

// With 10 patterns, 1 steps back to 10, and a stray 14 is first clamped to 10 and gives 9. The
// count must be at least 1, as std::clamp needs ordered bounds.
int KitDesigner::previous(int pattern, int count) {
    pattern = std::clamp(pattern, 1, count);
    return pattern - 1 < 1 ? count : pattern - 1;
}

int KitDesigner::next(int pattern, int count) {
    pattern = std::clamp(pattern, 1, count);
    return pattern + 1 > count ? 1 : pattern + 1;
}

void KitDesigner::copyCulote(Kit& kit) {
    kit.maillot1 = kit.culote1;
    kit.maillot2 = kit.culote2;
}

void KitDesigner::copyMaillot(Kit& kit) {
    kit.culote1 = kit.maillot1;
    kit.culote2 = kit.maillot2;
}

bool KitDesigner::canPay(const Prefs& prefs) {
    return prefs.getInt(ProfileKeys::Gold) >= kSavePrice;
}

bool KitDesigner::payAndSave(Prefs& prefs, const Kit& kit) {
    // The balance is read again here: it may have changed since the dialog was filled.
    const int gold = prefs.getInt(ProfileKeys::Gold);
    if (gold < kSavePrice) return false;
    Prefs::Transaction change(prefs);
    prefs.setInt(ProfileKeys::Gold, gold - kSavePrice);
    // save() opens its own transaction inside this one; the result returned is that of the outer
    // commit, which covers price and kit.
    save(prefs, kit);
    return change.commit();
}

void KitDesigner::save(Prefs& prefs, const Kit& kit) {
    Prefs::Transaction change(prefs);
    prefs.setString(ProfileKeys::M1, ColorString::format(kit.maillot1));
    prefs.setString(ProfileKeys::M2, ColorString::format(kit.maillot2));
    prefs.setString(ProfileKeys::C1, ColorString::format(kit.culote1));
    prefs.setString(ProfileKeys::C2, ColorString::format(kit.culote2));
    prefs.setInt(ProfileKeys::TipoMaillot, std::clamp(kit.maillot, 1, kMaillotPatterns));
    prefs.setInt(ProfileKeys::TipoCulote, std::clamp(kit.culote, 1, kCulotePatterns));
    change.commit();
}

glm::ivec2 KitDesigner::pickerCell(glm::vec2 local, glm::vec2 size) {
    // Written as negated comparisons so that a NaN size is caught as well as zero and negative
    // ones.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return {0, 0};
    const auto cell = [](float at, float length) {
        // Floor, not a plain cast, keeps points left of the image apart from cell 0: on a width of
        // 256, x = 100 gives 200, x = -0.1 gives -1 and the right edge gives 512.
        return static_cast<int>(std::floor(at * static_cast<float>(kPickerGrid) / length));
    };
    return {cell(local.x, size.x), cell(local.y, size.y)};
}

glm::u8vec4 KitDesigner::pickerPixel(const Texture& image, glm::ivec2 cell) {
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0) return {0, 0, 0, 255};
    const auto address = [&image](int v, int size) {
        if (image.wrap() == Texture::Wrap::Clamp) return std::clamp(v, 0, size - 1);
        // The remainder of a negative cell is negative, so one size is added: on 512 pixels, -1
        // reads 511 and 512 reads 0, whereas clamping gives 0 and 511.
        const int m = v % size;
        return m < 0 ? m + size : m;
    };
    return image.pixel(address(cell.x, w), address(cell.y, h));
}

}  // namespace velorun
