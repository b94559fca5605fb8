#include "sharing/GeneralSharingiOSBridge.h"

// Intentionally empty: the bridge has no behaviour.
