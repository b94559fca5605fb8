#pragma once

#include <string_view>

namespace velorun {

class CyclistController;
class GameObject;

// What the rider's contacts do: water hides him and splashes whatever he is doing; while he
// races, a car, a rival rider or a route hazard throws him or is pushed past, and in the
// open-ended modes some of them lose the race, by the table in `reaction`.
class RiderContacts {
  public:
    static constexpr const char* kWaterTag = "Water";
    static constexpr const char* kCarTag = "Car";
    static constexpr const char* kRivalTag = "Bike";
    static constexpr const char* kSoftHazardTag = "TocaPelotas";
    static constexpr const char* kHardHazardTag = "Ostiator";
    static constexpr float kSplashTilt = 90.0f;     // degrees about x
    static constexpr float kRivalPushSpeed = 0.1f;  // the rival goes on this much faster
    static constexpr float kRivalSwerve = 2.2f;     // new lane within this either side
    static constexpr float kBumpLoss = 0.5f;        // speed the rider loses on a bump...
    static constexpr float kBumpFloor = 3.0f;       // ...while above this,
    static constexpr float kBumpedSpeed = 2.0f;     // else he drops to this
    static constexpr const char* kSurvivalHazardLine = "Survival Tocahuevos";

    enum class Cause { Other, Car, Rival, SoftHazard, HardHazard };

    struct Reaction {
        bool fall = false;
        bool fallSound = true;
        bool pushPast = false;  // the rival is sent on and the rider slowed, nobody falls
        bool loseNow = false;   // race status Lose as the fall starts
    };

    static Cause causeOf(const GameObject& other);
    static Reaction reaction(Cause cause, int gameMode);

    // The rider's collider met `other`.
    static void handle(CyclistController& rider, GameObject& other);

  private:
    static void enterWater(CyclistController& rider);
    static void hitCar(GameObject& body);
    static void pushPast(CyclistController& rider, GameObject& rival);
};

}  // namespace velorun
