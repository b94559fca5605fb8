#pragma once

namespace velorun {

// The race controller's state (GameController::status), read each frame by the
// rider, rivals, cars and spawners.
enum class RaceStatus : int { Start = 0, Race = 1, Win = 2, Lose = 3, CountDown = 4 };

// The player rider's state (CyclistController::status).
enum class RiderStatus : int { Prev = 0, Racing = 1, Falling = 2, Respawning = 3, Over = 4 };

}  // namespace velorun
