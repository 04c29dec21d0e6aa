/*
 * Expands the class table macro once per header class, pairing each with its text name.
 */
#include "tests/kit/runtime/test_classes.h"

JQ_CLASS_TABLE(runtime_test::Node, "Test::Node")
JQ_CLASS_TABLE(runtime_test::Maker, "Test::Maker")
JQ_CLASS_TABLE(runtime_test::Outer, "Test::Outer")
JQ_CLASS_TABLE(runtime_test::Table, "Test::Table")
JQ_CLASS_TABLE(runtime_test::Forgetful, "Test::Forgetful")
