#pragma once

namespace velorun {

class CyclistController;
class GameObject;

// Wires the race scene's on-screen controls to the rider's handlers. Each object gets a
// HoldControl (or keeps the one it has) whose press and release call the handlers by name.
class RiderControls {
  public:
    static void bindAccelerate(GameObject& zone, const CyclistController& rider);
    static void bindLeft(GameObject& button, const CyclistController& rider);
    static void bindRight(GameObject& button, const CyclistController& rider);
    static void bindBrake(GameObject& button, const CyclistController& rider);

  private:
    static void bind(GameObject& control, const CyclistController& rider, const char* press,
                     const char* release);
};

}  // namespace velorun
