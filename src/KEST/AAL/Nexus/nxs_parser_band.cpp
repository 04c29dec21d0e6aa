// ParserBand: no driver yet; answers its instance names and succeeds in every operation.
#include "src/KEST/AAL/aal_stub.h"

extern "C" {
AAL_HANDLE hParserBand = nullptr, hParserBand1 = nullptr;
}

AAL_STUB_COMPONENT(parser_band, 0x13, {"PB0", &hParserBand, false}, {"PB1", &hParserBand1, false});
