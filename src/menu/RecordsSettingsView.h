#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/GraphicsQuality.h"

namespace velorun {

class AudioClip;
class AudioSource;
class GameObject;
class MenuContext;
class Transform;
class UiText;

// The settings (control mode, sound, the menu's language and the overlay's, graphics
// quality) and the records of the two open-ended modes, with the click every button plays.
class RecordsSettingsView {
  public:
    static constexpr int kStartLanguageToggles = 8;
    static constexpr int kLanguageToggles = 9;
    // The menu's sound switch as heard: its own gain, next to the overlay's music switch.
    static constexpr std::string_view kSoundGain = "sound";

    // What the scene builder places for the settings and records.
    struct Widgets {
        Transform* toggleControl = nullptr;  // child k holds control mode k's toggle
        Transform* toggleLanguage = nullptr;
        GameObject* sound0 = nullptr;  // shown while the sound is off
        GameObject* sound1 = nullptr;
        UiText* qualityText = nullptr;
        UiText* metersText = nullptr;
        UiText* timeText = nullptr;
        UiText* metersAccelText = nullptr;
        UiText* timeAccelText = nullptr;
        UiText* maxMetersText = nullptr;
        UiText* maxTimeText = nullptr;
        AudioSource* audioControl = nullptr;
        std::shared_ptr<const AudioClip> buttonClip;
    };

    RecordsSettingsView(MenuContext& context, const Widgets& widgets)
        : menu_(context), w_(widgets) {}

    void start();
    void readProfile();
    // The overlay's language at start-up: the desktop's, else Chinese.
    void resetOverlayLanguage();

    void Records();
    void CheckControl();
    void ChangeMute();
    // The menu's language from its toggles; the labels follow.
    void ChangeLanguage();
    void ChangeEnglish();
    void ChangeChinese();
    // Auto, low, medium, high in turn; kept in the profile and used from the next frame.
    void ChangeQuality();
    void ButtonSound();

    int control() const { return control_; }
    int sound() const { return sound_; }

  private:
    void selectControlToggle();
    void applySound();
    void showQuality();
    std::string qualityName(GraphicsQuality::Level level) const;

    MenuContext& menu_;
    const Widgets& w_;
    int control_ = 0;
    int sound_ = 1;
};

}  // namespace velorun
