#include "rider/BikeOne.h"

// Nothing to run: the component only marks its object.
