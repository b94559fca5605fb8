#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

class GameObject;

// The claim panel: stops the race while it shows; "go to the garage" opens the menu on the
// garage, the other two buttons close it.
class LinquPanel : public ComponentOf<LinquPanel> {
  public:
    static constexpr int kState = 13;
    static constexpr std::string_view kMenuScene = "Menu";

    GameObject* chekuBtn = nullptr;  // set on the scene object
    GameObject* jixuBtn = nullptr;
    GameObject* closeBtn = nullptr;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void remap(const CloneMap& map) override;
    bool runOperation(std::string_view op) override;

    void GoToGarage();
    void Hide();

  private:
    void bind(GameObject* button, std::string_view op);
};

}  // namespace velorun
