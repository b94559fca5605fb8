#pragma once

#include <string>

#include "platform/Component.h"

namespace velorun {

class GameObject;
class UiText;

// Shows the desktop share service's notice on screen for a few seconds: a title in the
// player's language and, below it, where the certificate went. It listens only while
// enabled, so a released scene is never called.
class ShareToast : public ComponentOf<ShareToast> {
  public:
    static constexpr float kShowSeconds = 5.0f;

    // Set on the scene object. Without a card the label alone is shown and hidden; without
    // texts the label carries the service's own message.
    GameObject* card = nullptr;
    UiText* title = nullptr;
    UiText* label = nullptr;
    std::string savedText;    // "CERTIFICATE SAVED" in the player's language
    std::string nothingText;  // "NOTHING TO SHARE YET" in the player's language

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void show(const std::string& message);
    // A notice with its file; an empty file means nothing was saved to attach.
    void showNotice(const std::string& message, const std::string& file);

  private:
    GameObject* shown() const;
    float remaining_ = 0.0f;
};

}  // namespace velorun
