/*
 * Reads the player's settings from the prefs, applies them to the sound, the renderer and the
 * widgets, and fills the records screen from the same prefs. readProfile() has to run before
 * start(), because start() sets the control toggles from control_ and does not load it. The menu's
 * language lives in the shared MenuContext as an index, while the overlay's language goes to
 * LocalizationManager, and neither changes the other here. Changes to control mode, sound and
 * quality are written to the prefs as they are made.
 */
#include "menu/RecordsSettingsView.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "menu/MenuContext.h"
#include "menu/MenuTexts.h"
#include "menu/MenuUi.h"
#include "platform/AudioBackend.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/RenderBackend.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "publisher/Channel.h"
#include "publisher/DesktopHost.h"
#include "publisher/LocalizationManager.h"
#include "shared/Language.h"
#include "shared/ProfileKeys.h"
#include "shared/TextFormat.h"

namespace velorun {

void RecordsSettingsView::start() {
    Prefs& prefs = menu_.prefs();
    selectControlToggle();
    // The channel decides the language just for a profile with none saved: English overseas,
    // Chinese otherwise.
    const int fallbackLang = MenuContext::channel() == Channel::Overseas ? English : Chinese;
    menu_.lang = prefs.getInt(ProfileKeys::Lang, fallbackLang);
    for (int k = 0; w_.toggleLanguage && k < kStartLanguageToggles; ++k) {
        GameObject* holder = MenuUi::childOf(w_.toggleLanguage, static_cast<std::size_t>(k));
        if (UiToggle* t = MenuUi::componentOf<UiToggle>(holder)) {
            t->setIsOnWithoutNotify(k == menu_.lang);
        }
    }
    sound_ = prefs.getInt(ProfileKeys::Sound, 1);
    applySound();
    // Has to follow the language read above, since the quality's name is looked up by menu_.lang.
    showQuality();
}

void RecordsSettingsView::readProfile() {
    control_ = menu_.prefs().getInt(ProfileKeys::Control);
}

// The toggle sits two levels down: child k of the group is a holder, and the holder's first child
// carries the toggle. Any nonzero control_ selects the second one.
void RecordsSettingsView::selectControlToggle() {
    for (int k = 0; k < 2; ++k) {
        GameObject* holder = MenuUi::childOf(w_.toggleControl, static_cast<std::size_t>(k));
        if (UiToggle* t = MenuUi::componentOf<UiToggle>(MenuUi::childOf(holder, 0))) {
            t->setIsOnWithoutNotify(k == (control_ != 0 ? 1 : 0));
        }
    }
}

void RecordsSettingsView::applySound() {
    // Exactly 1 means on; any other stored number is silent and shows the sound0 widget.
    const bool on = sound_ == 1;
    // The switch has its own gain, so the overlay's music switch cannot override it. The
    // master goes back up: a race leaves it down behind its loading screen.
    Engine& engine = menu_.owner().engine();
    engine.audio().setGain(kSoundGain, on ? 1.0f : 0.0f);
    engine.audio().setMasterVolume(1.0f);
    MenuUi::show(w_.sound0, !on);
    MenuUi::show(w_.sound1, on);
}

// The saved choice; Auto also names the level it came to on this machine.
void RecordsSettingsView::showQuality() {
    using Q = GraphicsQuality;
    const Q::Level saved = Q::fromNumber(menu_.prefs().getInt(ProfileKeys::Quality));
    std::string label = qualityName(saved);
    const RenderBackend* renderer = menu_.owner().engine().renderer();
    // The renderer is asked for the level in use, so Auto reads like "AUTO (HIGH)" where the
    // language has no names of its own. Without a renderer the saved name stands alone.
    if (saved == Q::Level::Auto && renderer) {
        label += " (" + qualityName(renderer->quality()) + ")";
    }
    MenuUi::setText(w_.qualityText, label);
}

// A quality level's name in the menu's language; the English name where a language has none.
std::string RecordsSettingsView::qualityName(GraphicsQuality::Level level) const {
    // Steps from QualityAuto by the level's number, so the four Quality labels must stay adjacent
    // and in the order of GraphicsQuality::Level. Level number 2 lands two entries on, at
    // QualityMedium.
    const auto id = static_cast<MenuTexts::Label>(static_cast<int>(MenuTexts::Label::QualityAuto) +
                                                  static_cast<int>(level));
    if (auto text = MenuTexts::label(id, menu_.lang)) return std::string(*text);
    std::string name = GraphicsQuality::name(level);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

void RecordsSettingsView::ChangeQuality() {
    using Q = GraphicsQuality;
    Prefs& prefs = menu_.prefs();
    // Steps to the next level and wraps after High: if High is 3, a saved 1 becomes 2 and a saved
    // 3 becomes 4 % 4 = 0.
    const int next = (static_cast<int>(Q::fromNumber(prefs.getInt(ProfileKeys::Quality))) + 1) %
                     (static_cast<int>(Q::Level::High) + 1);
    prefs.setInt(ProfileKeys::Quality, next);
    if (RenderBackend* renderer = menu_.owner().engine().renderer()) {
        renderer->setQuality(Q::fromNumber(next));
    }
    // Comes after setQuality(), because for Auto the label reads the level back from the renderer.
    showQuality();
}

// The texts are built from the prefs at the moment of the call, so later changes show after the
// next call.
void RecordsSettingsView::Records() {
    const Prefs& prefs = menu_.prefs();
    const auto meters = [&prefs](std::string_view key) {
        return TextFormat::whole(prefs.getInt(key)) + " m.";
    };
    const auto seconds = [&prefs](std::string_view key) {
        return TextFormat::oneDecimal(prefs.getFloat(key)) + " s.";
    };
    MenuUi::setText(w_.metersText, meters(ProfileKeys::MaxMeters));
    MenuUi::setText(w_.metersAccelText, meters(ProfileKeys::MaxAccelMeters));
    MenuUi::setText(w_.timeText, seconds(ProfileKeys::MaxTime));
    MenuUi::setText(w_.timeAccelText, seconds(ProfileKeys::MaxAccelTime));
    // These two widgets take the Total keys, unlike the four above, which take the Max keys.
    MenuUi::setText(w_.maxMetersText, meters(ProfileKeys::TotalMeters));
    MenuUi::setText(w_.maxTimeText, seconds(ProfileKeys::TotalTime));
}

void RecordsSettingsView::CheckControl() {
    GameObject* holder = MenuUi::childOf(w_.toggleControl, 0);
    UiToggle* buttons = MenuUi::componentOf<UiToggle>(MenuUi::childOf(holder, 0));
    Prefs& prefs = menu_.prefs();
    // The first toggle alone decides: on stores mode 0; off, or not found, stores mode 1.
    prefs.setInt(ProfileKeys::Control, buttons && buttons->isOn() ? 0 : 1);
    control_ = prefs.getInt(ProfileKeys::Control);
}

void RecordsSettingsView::ChangeMute() {
    Prefs& prefs = menu_.prefs();
    // Flips the saved value rather than the field: any nonzero becomes 0, and 0 becomes 1. sound_
    // must be set before applySound(), which takes the new state from it.
    sound_ = prefs.getInt(ProfileKeys::Sound) != 0 ? 0 : 1;
    prefs.setInt(ProfileKeys::Sound, sound_);
    applySound();
}

// The first toggle found on wins, and its child index becomes the language index. With none on,
// the language stays as it was. The prefs are not written here.
void RecordsSettingsView::ChangeLanguage() {
    for (int k = 0; w_.toggleLanguage && k < kLanguageToggles; ++k) {
        GameObject* holder = MenuUi::childOf(w_.toggleLanguage, static_cast<std::size_t>(k));
        UiToggle* t = MenuUi::componentOf<UiToggle>(holder);
        if (t && t->isOn()) {
            menu_.lang = k;
            break;
        }
    }
    // The quality name is the one text of this view that depends on the language, so it is redrawn
    // at once.
    showQuality();
}

void RecordsSettingsView::resetOverlayLanguage() {
    // The desktop player keeps the overlay language of their own language; a phone's
    // start-up goes back to Chinese.
    Component& owner = menu_.owner();
    const DesktopHost* host = owner.world().findObjectOfType<DesktopHost>();
    const auto desktop = host ? host->overlayLanguage() : std::nullopt;
    // Chinese covers both gaps: no DesktopHost in the world, and a host that reports no language.
    LocalizationManager::GetInstance(owner.engine())
        .setLang(desktop.value_or(LocalizationManager::chinese));
}

void RecordsSettingsView::ChangeEnglish() {
    LocalizationManager::GetInstance(menu_.owner().engine()).setLang(LocalizationManager::english);
}

void RecordsSettingsView::ChangeChinese() {
    LocalizationManager::GetInstance(menu_.owner().engine()).setLang(LocalizationManager::chinese);
}

void RecordsSettingsView::ButtonSound() {
    if (w_.audioControl && w_.buttonClip) w_.audioControl->playOneShot(w_.buttonClip);
}

}  // namespace velorun
