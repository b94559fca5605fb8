#pragma once

#include "platform/Component.h"

namespace velorun {

class GameController;
class GameObject;

// The finish inside the finish template, with a trigger volume: the first rival through
// loses the race for the player, the player through first wins it. Only the first of them
// counts; anything else passes unnoticed.
class FinishLine : public ComponentOf<FinishLine> {
  public:
    static constexpr const char* kRivalTag = "Bike";
    static constexpr const char* kPlayerTag = "Player";

    GameObject* MainCamera = nullptr;
    GameController* gameControl = nullptr;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    // What a crossing by this object does; true when it was the rider or a rival.
    bool cross(GameObject& other);
};

}  // namespace velorun
