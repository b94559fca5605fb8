#include "menu/KitDesigner.h"

#include <algorithm>

#include "menu/ColorString.h"
#include "menu/ProfileKeys.h"
#include "platform/Prefs.h"

namespace velorun {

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
    prefs.setInt(ProfileKeys::Gold, gold - kSavePrice);
    save(prefs, kit);
    return true;
}

void KitDesigner::save(Prefs& prefs, const Kit& kit) {
    prefs.setString(ProfileKeys::M1, ColorString::format(kit.maillot1));
    prefs.setString(ProfileKeys::M2, ColorString::format(kit.maillot2));
    prefs.setString(ProfileKeys::C1, ColorString::format(kit.culote1));
    prefs.setString(ProfileKeys::C2, ColorString::format(kit.culote2));
    prefs.setInt(ProfileKeys::TipoMaillot, std::clamp(kit.maillot, 1, kMaillotPatterns));
    prefs.setInt(ProfileKeys::TipoCulote, std::clamp(kit.culote, 1, kCulotePatterns));
}

}  // namespace velorun
