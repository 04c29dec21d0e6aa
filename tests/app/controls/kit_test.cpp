// The kit fixture's probe classes.
#include "tests/kit/units_core/kit_test.h"

#include "tests/kit/units_core/kit_test_classes.inc"
