#pragma once

namespace velorun {

// The rider's speed per frame: brake, the three ways a level turns input into
// speed, the roll-out after the finish, the slide of a fall and the drag of
// riding off the road. Speeds in world units per second.
class SpeedModel {
  public:
    enum class InputMode {
        Pedalling,  // the player holds accelerate
        Endless,    // the speed creeps up on its own toward the cap
        AutoAccel,  // the level pedals; the player only brakes
    };
    struct Limits {
        float speed;
        float maxSpeed;
    };

    static constexpr float kBrakeExtra = 1.5f;
    static constexpr float kPedalExtra = 1.0f;
    static constexpr float kCoastLoss = 1.0f;
    static constexpr float kEndlessCap = 20.0f;
    static constexpr float kFinishLoss = 12.0f;
    static constexpr float kFinishAutoLoss = 15.0f;
    static constexpr float kFallLoss = 5.0f;
    static constexpr float kFallAutoLoss = 5.0f;
    static constexpr float kOffRoadShare = 10.0f;

    static InputMode inputMode(int gameMode, bool autoAccel);

    static float brake(float speed, float accelRate, float minSpeed, float dt);
    // Each of the Up key and the accelerate zone adds accelRate + 1 per second
    // while held and takes 1 away while not, then the speed is kept in bounds.
    static float pedal(float speed, float accelRate, float minSpeed, float maxSpeed, bool upKey,
                       bool pressed, float dt);
    // The limit follows the speed until the cap.
    static Limits endless(float speed, float accelRate, float dt);
    // maxSpeed is the limit already eased for the slope this frame.
    static float autoAccelerate(float speed, float accelRate, float maxSpeed, float dt);
    static float finishCoast(float speed, bool autoAccel, float dt);
    static float fallSlide(float speed, bool autoAccel, float dt);
    // Off the road the rider loses a tenth of his speed per second.
    static float offRoad(float speed, float dt);
};

}  // namespace velorun
