// The fixture's definitions: the probe classes.
#include "tests/kit/units_core/kit_test.h"

#include "tests/kit/units_core/kit_test_classes.inc"
