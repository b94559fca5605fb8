#pragma once

#include <array>

#include "platform/Component.h"

namespace velorun {

class GameObject;

// Unlocks bikes 2 to 5 for the garage by rewarded video ("BuyBtn" + bike = 1).
class BicyclePanel : public ComponentOf<BicyclePanel> {
  public:
    static constexpr int kFirstBike = 2;

    // The unlock buttons of bikes 2, 3, 4 and 5; set on the scene object.
    GameObject* bikeTwo = nullptr;
    GameObject* bikeThree = nullptr;
    GameObject* bikeFrou = nullptr;
    GameObject* bikeFree = nullptr;

    void start() override;
    void remap(const CloneMap& map) override;

  private:
    std::array<GameObject*, 4> buttons() const { return {bikeTwo, bikeThree, bikeFrou, bikeFree}; }
};

}  // namespace velorun
