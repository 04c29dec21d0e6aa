#include "kit/GE/GenDisplay.h"

void GenInitDisplay() {}

extern "C" void GenDoneDisplay(void) {}

extern "C" void GenConvertDisplay(GenBitmap* destination, GenBitmap* source) {
    if (!destination || !source) {
        GEN_REPORT(GEN_ERR_INVALID_PARAMETER);
        return;
    }
    if (destination->Width != source->Width || destination->Height != source->Height) {
        GEN_REPORT(GEN_ERR_INCOMPATIBLE_BITMAP_FORMAT);
        return;
    }
    if (source->ColorFormat != GEN_FORMAT_ARGB8888) {
        GEN_REPORT(GEN_ERR_UNSUPPORTED_COLOR_FORMAT);
        return;
    }
    // The display module is never initialised in this system.
    GEN_REPORT(GEN_ERR_NOT_INITIALIZED);
}

// Referenced from GenBase.cpp, so that a program linking the engine's archive always carries
// these names for the outside libraries to find.
extern "C" const void* const GenDisplayExportTable[] __attribute__((visibility("default"))) = {
    reinterpret_cast<const void*>(&GenDoneDisplay),
    reinterpret_cast<const void*>(&GenConvertDisplay),
};
