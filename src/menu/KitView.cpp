#include "menu/KitView.h"

#include <string>

#include "menu/MenuContext.h"
#include "menu/MenuTexts.h"
#include "menu/MenuUi.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/TextFormat.h"

namespace velorun {

void KitView::readProfile() {
    PlayerProfile profile(menu_.prefs());
    kit_.maillot = menu_.prefs().getInt(ProfileKeys::TipoMaillot, 1);
    kit_.culote = menu_.prefs().getInt(ProfileKeys::TipoCulote, 1);
    kit_.maillot1 = MenuUi::toColor(profile.color(ProfileKeys::M1));
    kit_.maillot2 = MenuUi::toColor(profile.color(ProfileKeys::M2));
    kit_.culote1 = MenuUi::toColor(profile.color(ProfileKeys::C1));
    kit_.culote2 = MenuUi::toColor(profile.color(ProfileKeys::C2));
}

void KitView::applyKit() {
    constexpr std::size_t kKitMaterials = 5;
    const auto& materials = w_.materialArray;
    if (materials.size() < kKitMaterials) return;
    materials[1]->setColor(kit_.maillot1);
    materials[2]->setColor(kit_.maillot2);
    materials[3]->setColor(kit_.culote1);
    materials[4]->setColor(kit_.culote2);
    const auto pattern = [](const std::vector<std::shared_ptr<Texture>>& list, int n) {
        return n >= 1 && n <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n - 1)]
                                                            : nullptr;
    };
    if (auto t = pattern(w_.maillotArray, kit_.maillot)) materials[2]->setMainTexture(t);
    if (auto t = pattern(w_.culoteArray, kit_.culote)) materials[4]->setMainTexture(t);
    const std::pair<UiImage*, const glm::vec4*> swatches[] = {{w_.cm1, &kit_.maillot1},
                                                              {w_.cm2, &kit_.maillot2},
                                                              {w_.cc1, &kit_.culote1},
                                                              {w_.cc2, &kit_.culote2}};
    for (const auto& [swatch, color] : swatches) {
        if (swatch) swatch->setColor(*color);
    }
    showPatternNumbers();
}

void KitView::showPatternNumbers() {
    if (texts_.size() <= kCuloteNumber) return;
    MenuUi::setText(texts_[kMaillotNumber], std::to_string(kit_.maillot) + " / " +
                                                std::to_string(KitDesigner::kMaillotPatterns));
    MenuUi::setText(texts_[kCuloteNumber], std::to_string(kit_.culote) + " / " +
                                               std::to_string(KitDesigner::kCulotePatterns));
}

void KitView::MaillotLeft() {
    kit_.maillot = KitDesigner::previous(kit_.maillot, KitDesigner::kMaillotPatterns);
    applyKit();
}

void KitView::MaillotRight() {
    kit_.maillot = KitDesigner::next(kit_.maillot, KitDesigner::kMaillotPatterns);
    applyKit();
}

void KitView::CuloteLeft() {
    kit_.culote = KitDesigner::previous(kit_.culote, KitDesigner::kCulotePatterns);
    applyKit();
}

void KitView::CuloteRight() {
    kit_.culote = KitDesigner::next(kit_.culote, KitDesigner::kCulotePatterns);
    applyKit();
}

void KitView::CopyCulote() {
    KitDesigner::copyCulote(kit_);
    applyKit();
}

void KitView::CopyMaillot() {
    KitDesigner::copyMaillot(kit_);
    applyKit();
}

void KitView::openPicker(int which) {
    MenuUi::show(w_.picker, true);
    picking_ = true;
    fingerUP_ = false;
    currentPicker_ = which;
}

void KitView::closePicker() {
    picking_ = false;
    currentPicker_ = kNoPicker;
    MenuUi::show(w_.picker, false);
}

void KitView::Maillot1Change() {
    openPicker(kPickMaillot1);
}

void KitView::Maillot2Change() {
    openPicker(kPickMaillot2);
}

void KitView::Culote1Change() {
    openPicker(kPickCulote1);
}

void KitView::Culote2Change() {
    openPicker(kPickCulote2);
}

bool KitView::update() {
    if (!picking_) return true;
    const Touch* primary = nullptr;
    for (const Touch& t : menu_.owner().input().touches()) {
        if (t.fingerId == 0) primary = &t;
    }
    const bool lifted =
        primary && (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled);
    if (!primary || lifted) {
        // Lifting the finger after touching the colours closes; a lift left over from the
        // press that opened the picker does not.
        if (lifted && fingerUP_) closePicker();
        return true;
    }
    EventSystem* events = w_.gr ? w_.gr : EventSystem::find(menu_.owner().world());
    hits_.clear();
    if (events) events->raycastAll(primary->position, hits_);
    bool found = false;
    for (const UiRaycastHit& hit : hits_) {
        if (!hit.gameObject || hit.gameObject->name() != kPickerTouch) continue;
        fingerUP_ = true;
        found = true;
        const UiRect* rect = hit.gameObject->getComponent<UiRect>();
        const UiLayout layout = rect ? rect->layout() : UiLayout{};
        glm::vec2 local{0.0f};
        if (!rect || !layout.toLocal(primary->position, local)) return false;
        if (currentPicker_ < kPickMaillot1 || currentPicker_ > kPickCulote2 || !w_.pickerTexture) {
            continue;
        }
        // Measured from the image's lower-left corner, whatever its pivot.
        const glm::ivec2 cell = KitDesigner::pickerCell(local - layout.rectMin, layout.rectSize);
        // Kits are opaque whatever the image's alpha: only red, green and blue are saved.
        glm::vec4 color = MenuUi::toColor(KitDesigner::pickerPixel(*w_.pickerTexture, cell));
        color.a = 1.0f;
        glm::vec4* kit[] = {&kit_.maillot1, &kit_.maillot2, &kit_.culote1, &kit_.culote2};
        *kit[currentPicker_ - kPickMaillot1] = color;
        const auto m = static_cast<std::size_t>(currentPicker_);
        if (m < w_.materialArray.size() && w_.materialArray[m]) {
            w_.materialArray[m]->setColor(color);
        }
        applyKit();
    }
    if (!found) closePicker();
    return true;
}

void KitView::Save() {
    Prefs& prefs = menu_.prefs();
    menu_.gold = prefs.getInt(ProfileKeys::Gold);
    MenuUi::setText(w_.equipationGoldText, TextFormat::whole(menu_.gold));
    const bool enough = KitDesigner::canPay(prefs);
    UiText* question = w_.unlockColorGoldText;
    GameObject* pay = MenuUi::childOf(question ? &question->gameObject() : nullptr, 0);
    UiText* payText = MenuUi::componentOf<UiText>(MenuUi::childOf(pay, 1));
    const auto words = MenuTexts::kitSaveTexts(menu_.lang);
    if (words) MenuUi::setText(question, enough ? words->question : words->shortage);
    if (UiButton* button = MenuUi::componentOf<UiButton>(pay)) button->setInteractable(enough);
    const glm::vec4& tint = enough ? MenuUi::kWhite : MenuUi::kGrey;
    MenuUi::setColor(MenuUi::childOf(pay, 0), tint);
    if (payText) payText->setColor(tint);
    MenuUi::setText(payText, TextFormat::whole(KitDesigner::kSavePrice));
    if (words) MenuUi::setText(w_.unlockColorAdText, words->videoOffer);
    MenuUi::show(w_.colorAdPanel, true);
}

bool KitView::PayColor() {
    // The balance is read again here: the dialog may have been filled before it changed, and
    // too few tokens saves nothing, whatever state the pay button was left in.
    if (!KitDesigner::payAndSave(menu_.prefs(), kit_)) {
        if (w_.colorAdPanel && w_.colorAdPanel->activeSelf()) Save();  // shows the shortage
        return false;
    }
    menu_.gold = menu_.prefs().getInt(ProfileKeys::Gold);
    MenuUi::show(w_.colorAdPanel, false);
    return true;
}

void KitView::saveAfterVideo() {
    MenuUi::show(w_.colorAdPanel, false);
    // The kit and the reset count are one change.
    Prefs& prefs = menu_.prefs();
    Prefs::Transaction change(prefs);
    KitDesigner::save(prefs, kit_);
    prefs.setInt(ProfileKeys::AdControl, 0);
    change.commit();
}

void KitView::DontPayColor() {
    MenuUi::show(w_.colorAdPanel, false);
}

void KitView::SaveColors() {
    KitDesigner::save(menu_.prefs(), kit_);
}

}  // namespace velorun
