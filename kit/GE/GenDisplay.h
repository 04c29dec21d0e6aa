// Display entry points. The screen window is made by GenCreateBitmapExternal; the display
// module itself is never initialised, so these do nothing (GenConvertDisplay only checks).
#pragma once

#include "kit/GE/GenBitmap.h"

void GenInitDisplay();

// Exported to the other libraries of the process.
extern "C" void GenDoneDisplay(void);
extern "C" void GenConvertDisplay(GenBitmap* destination, GenBitmap* source);
