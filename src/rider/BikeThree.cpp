#include "rider/BikeThree.h"

// Nothing to run: the component only marks its object.
