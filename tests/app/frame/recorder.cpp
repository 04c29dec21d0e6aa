/*
 * Defines the event recorder's class table in a single translation unit.
 */
#include "tests/app/frame/recorder.h"

JQ_CLASS_TABLE(frame_test::Recorder, "FrameTest::Recorder")
