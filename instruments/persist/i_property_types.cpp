// The gadgets' meta-objects are generated from the header and compiled with this file.
#include "instruments/persist/i_property_types.h"
