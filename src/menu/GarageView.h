#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/MenuLabels.h"

namespace velorun {

class GameObject;
class MenuContext;
class Transform;
class UiText;

// The garage: the card of the bike picked (name, price, three stats with their upgrade
// buttons), buying, equipping and upgrading it, the publisher's video unlock, the arrow over
// the equipped bike and the bike under each of the menu's riders.
class GarageView {
  public:
    static constexpr int kStatSegments = 5;
    static constexpr int kUpgradeButton = 5;  // child of a stat group
    // The marker draws its arrow 2.2 to 3 units over its origin: this sets it just over the saddle.
    static constexpr float kArrowHeight = -1.0f;

    // What the scene builder places for the garage, and the prices it reads.
    struct Widgets {
        GameObject* ability1 = nullptr;  // speed, acceleration, turn: segments, then the button
        GameObject* ability2 = nullptr;
        GameObject* ability3 = nullptr;
        GameObject* buyButton = nullptr;
        GameObject* useButton = nullptr;
        GameObject* buysBtn = nullptr;  // the publisher's video unlock
        UiText* bikeName = nullptr;
        UiText* bikePrice = nullptr;
        UiText* maxSpeedText = nullptr;
        UiText* maxAccelText = nullptr;
        UiText* maxTurnText = nullptr;
        Transform* arrow = nullptr;
        std::vector<Transform*> expoBikeArray;
        std::vector<GameObject*> BliksCollider;
        // Every bike under each of the menu's own riders (main view, garage, kit stage), bike
        // n at n - 1: only the equipped one is switched on.
        std::vector<std::vector<GameObject*>> riderBikes;
        std::vector<int> priceArray;
        glm::vec4 bar1{0.3f, 0.3f, 0.33f, 1.0f};  // an empty stat segment
        glm::vec4 bar2{1.0f, 0.8f, 0.15f, 1.0f};  // a filled one
    };

    GarageView(MenuContext& context, const Widgets& widgets, const MenuLabels::Widgets& labels);

    void start();
    void readProfile();
    // Bike n of a garage object's name ("Bike-n"), when it names one.
    static std::optional<int> bikeNamed(std::string_view objectName);
    // The bike tapped in the garage: its card, and the video unlock while it is not owned.
    void select(int bike, std::string_view objectName);

    void ModifyBikeData(int bike);
    void BuyBike();
    void UseBike();
    void UnlockBikes();
    void showEquippedBike();
    void IncreaseSpeed();
    void IncreaseAccel();
    void IncreaseTurn();
    void BuyBikes();
    void UnlockBuyButton();

  private:
    void showUpgrade(GameObject* group, const std::vector<int>& rates, int bike,
                     std::string_view statName);
    void statLines(int bike);
    void improve(std::string_view statKey);
    void readRates();

    MenuContext& menu_;
    const Widgets& w_;
    const MenuLabels::Widgets& labels_;
    std::string bikes_;
    std::vector<int> speedRates_;
    std::vector<int> accelRates_;
    std::vector<int> turnRates_;
};

}  // namespace velorun
