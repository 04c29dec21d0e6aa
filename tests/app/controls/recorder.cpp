/*
 * Defines the class table the runtime uses for the tests' Recorder.
 */
#include "tests/app/controls/controls_fixture.h"

JQ_CLASS_TABLE(controls_test::Recorder, "controls_test::Recorder")
