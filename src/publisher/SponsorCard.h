#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

class GameObject;
class UiImage;
class UiText;
class World;

// What the desktop host shows while a rewarded video "plays": a sponsor's board over the
// whole screen with the seconds left to the reward, and no way past it. It lives with the
// host, across scenes, above every other canvas.
class SponsorCard : public ComponentOf<SponsorCard> {
  public:
    static constexpr std::string_view kObjectName = "SponsorCard";
    static constexpr int kSortOrder = 200;

    static SponsorCard& build(World& world, GameObject& parent);

    // Shows the next sponsor with `seconds` to go.
    void show(float seconds);
    // The countdown: whole seconds still to wait, and the ring closing with the time.
    void setLeft(float secondsLeft);
    void hide();
    bool showing() const;
    // The number the player sees.
    int secondsShown() const { return shown_; }

    GameObject* card = nullptr;
    UiImage* board = nullptr;
    UiImage* ring = nullptr;
    UiText* count = nullptr;
    UiText* caption = nullptr;

  private:
    int design_ = 0;
    int shown_ = 0;
    float total_ = 0.0f;
};

}  // namespace velorun
