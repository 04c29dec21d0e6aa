// AudioDecoder: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hAdcSPK = nullptr, hAdcSPDIF = nullptr;
}

AAL_STUB_COMPONENT(adc, 0x04, {"ADC_SPK", &hAdcSPK, false}, {"ADC_SPDIF", &hAdcSPDIF, false});
