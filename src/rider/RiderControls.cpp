/*
 * Connects on-screen controls to the rider's press and release handlers, with one public method
 * per control and the shared work in `bind`.
 */
#include "rider/RiderControls.h"

#include "platform/GameObject.h"
#include "rider/CyclistController.h"
#include "rider/HoldControl.h"

namespace velorun {

void RiderControls::bind(GameObject& control, const CyclistController& rider, const char* press,
                         const char* release) {
    HoldControl* button = control.getComponent<HoldControl>();
    if (!button) button = &control.addComponent<HoldControl>();
    // The handlers are named by strings that the compiler does not check, so renaming one on the
    // rider means changing it here too. The bindings are added, not swapped in, so bind each
    // control once.
    button->onPress().addBinding(rider, press);
    button->onRelease().addBinding(rider, release);
}

void RiderControls::bindAccelerate(GameObject& zone, const CyclistController& rider) {
    bind(zone, rider, "Pressed", "Release");
}

void RiderControls::bindLeft(GameObject& button, const CyclistController& rider) {
    bind(button, rider, "LeftPressed", "LeftReleased");
}

void RiderControls::bindRight(GameObject& button, const CyclistController& rider) {
    bind(button, rider, "RightPressed", "RightReleased");
}

void RiderControls::bindBrake(GameObject& button, const CyclistController& rider) {
    bind(button, rider, "pressBrake", "releaseBrake");
}

}  // namespace velorun
