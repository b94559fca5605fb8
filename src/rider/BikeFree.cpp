#include "rider/BikeFree.h"

// Nothing to run: the component only marks its object.
