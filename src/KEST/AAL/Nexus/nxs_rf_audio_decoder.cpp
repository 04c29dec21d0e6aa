// RfAudioDecoder: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hRfAdc = nullptr;
}

AAL_STUB_COMPONENT(rf_adc, 0x08, {"RF_ADC", &hRfAdc, false});
