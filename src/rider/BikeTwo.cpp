#include "rider/BikeTwo.h"

// Nothing to run: the component only marks its object.
