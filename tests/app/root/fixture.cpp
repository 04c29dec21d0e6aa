/*
 * Supplies the class table for the ProbeForm declared in the fixture header.
 */
#include "tests/app/root/root_fixture.h"

JQ_CLASS_TABLE(root_test::ProbeForm, "root_test::ProbeForm")
