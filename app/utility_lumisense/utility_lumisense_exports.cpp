// The adjustment's entry points, exported under the middleware prefix to the other libraries
// of the process.
#include "app/utility_lumisense/lumisense.h"

extern "C" {

// Thin forwarders with C linkage, so the exported names stay unmangled; no state is kept here and
// arguments pass on unchecked.
int HGL_Utility_Lumisense_Init(void) {
    return lumisense::Init();
}
int HGL_Utility_Lumisense_Start(void) {
    return lumisense::Start();
}
int HGL_Utility_Lumisense_Stop(void) {
    return lumisense::Stop();
}
int HGL_Utility_Lumisense_Terminate(void) {
    return lumisense::Terminate();
}
int HGL_Utility_Lumisense_ForceApply(void) {
    // No outcome is passed on: the 0 returned below is fixed and doesn't tell the caller that
    // anything was applied.
    lumisense::ForceApply();
    return 0;
}
int HGL_Utility_PrintLumisenseData(void) {
    return lumisense::PrintData();
}
int HGL_GetLumisenseControl(HGL_LUMISENSE_CONTROL* control) {
    return lumisense::GetControl(control);
}
int HGL_GetLumisenseData(const HGL_LUMISENSE_CONTROL* control, HGL_LUMISENSE_DATA* output) {
    return lumisense::GetData(control, output);
}
int HGL_ApplyLumisenseData(const HGL_LUMISENSE_DATA* output) {
    return lumisense::ApplyData(output);
}
// table arrives as a pointer to rows of three uint16_t, so the compiler doesn't enforce the 1024.
int HGL_Utility_CreateGamma(int32_t step, uint16_t table[1024][3]) {
    return lumisense::CreateGamma(step, table);
}

} // extern "C"
