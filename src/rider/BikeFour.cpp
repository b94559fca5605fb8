#include "rider/BikeFour.h"

// Nothing to run: the component only marks its object.
