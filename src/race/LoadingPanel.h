#pragma once

#include "platform/Component.h"

namespace velorun {

class GameObject;
class UiBuilder;
class UiText;

// Covers the screen while the next scene loads: it takes every touch so nothing under it can
// be pressed twice, and its dots keep moving in real time, whatever the time scale.
class LoadingPanel : public ComponentOf<LoadingPanel> {
  public:
    static constexpr int kTextSize = 56;
    static constexpr int kMaxDots = 3;
    static constexpr float kDotSeconds = 0.3f;

    // A hidden full-screen panel under `canvas`.
    static GameObject& build(UiBuilder& ui, GameObject& canvas);

    void onEnable() override;
    void update() override;

    // The moving dots, in the child "Text".
    UiText* label() const;

  private:
    void showDots();

    float shownFor_ = 0.0f;
    int dots_ = 0;
};

}  // namespace velorun
