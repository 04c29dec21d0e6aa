// The fixture's definitions: the runtime fixture and the probe classes.
#include "tests/kit/runtime/runtime_fixture.cpp"
#include "tests/kit/units_core/kit_test.h"

#include "tests/kit/units_core/kit_test_classes.inc"
