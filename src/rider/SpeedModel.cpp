/*
 * Computes the rider's next speed from the current one, with no state of its own. inputMode()
 * names the way a level drives the rider; the other methods each apply one kind of gain or loss
 * over dt. The caller keeps the returned speed and passes it in next frame.
 */
#include "rider/SpeedModel.h"

#include "shared/GameMode.h"

namespace velorun {

SpeedModel::InputMode SpeedModel::inputMode(int gameMode, bool autoAccel) {
    switch (gameMode) {
        case EndlessMode:
            return autoAccel ? InputMode::AutoAccel : InputMode::Endless;
        case SpecsMode:
        case EnergyMode:
            return autoAccel ? InputMode::AutoAccel : InputMode::Pedalling;
        default:
            // Modes not listed above ignore autoAccel.
            return InputMode::Pedalling;
    }
}

float SpeedModel::brake(float speed, float accelRate, float minSpeed, float dt) {
    speed -= (accelRate + kBrakeExtra) * dt;
    // A speed already under minSpeed is raised to it, even while braking.
    return speed < minSpeed ? minSpeed : speed;
}

float SpeedModel::pedal(float speed, float accelRate, float minSpeed, float maxSpeed, bool upKey,
                        bool pressed, float dt) {
    float push = (accelRate + kPedalExtra) * dt;
    float coast = kCoastLoss * dt;
    // The two inputs count separately: both held gain 2 * (accelRate + 1) per second, one held
    // nets accelRate, none loses 2.
    speed += upKey ? push : -coast;
    speed += pressed ? push : -coast;
    if (speed < minSpeed) return minSpeed;
    if (speed > maxSpeed) return maxSpeed;
    return speed;
}

SpeedModel::Limits SpeedModel::endless(float speed, float accelRate, float dt) {
    speed += accelRate * dt;
    float maxSpeed = speed;
    if (speed > kEndlessCap) speed = kEndlessCap;
    return {speed, maxSpeed};
}

float SpeedModel::autoAccelerate(float speed, float accelRate, float maxSpeed, float dt) {
    speed += accelRate * dt;
    return speed > maxSpeed ? maxSpeed : speed;
}

float SpeedModel::finishCoast(float speed, bool autoAccel, float dt) {
    speed -= kFinishLoss * dt;
    if (autoAccel) speed -= kFinishAutoLoss * dt;
    return speed < 0.0f ? 0.0f : speed;
}

float SpeedModel::fallSlide(float speed, bool autoAccel, float dt) {
    speed -= kFallLoss * dt;
    if (autoAccel) speed -= kFallAutoLoss * dt;
    return speed;
}

float SpeedModel::offRoad(float speed, float dt) {
    // The loss shrinks with the speed: at 20 it is 2 per second.
    return speed + (speed / -kOffRoadShare) * dt;
}

}  // namespace velorun
