// What the GUI application exports to the other libraries of the process: its words and the
// initialisers of the event classes they may build.
#include "app/Common/Events.h"
#include "app/Frame/FrameState.h"

#include <cstring>

extern "C" {

XObject* rootObject = nullptr;
OS_SemId g_zelk_mutex = nullptr;
IDirectFB* g_dfb = nullptr;
int32_t update_time = 0;
char buildversion[64] = {};

void jq_WakeUp(void) { qmv::WakeGuiLoop(); }

XObject* EventsStatusEvent__Initialize(XObject* event, uint16_t code, int32_t sub0, int32_t sub1, int32_t sub2,
                                       int32_t sub3) {
    auto* e = JqCast<Events::StatusEvent>(event);
    if (!e)
        return event;
    e->Code = code;
    e->SubCode0 = sub0;
    e->SubCode1 = sub1;
    e->SubCode2 = sub2;
    e->SubCode3 = sub3;
    return e;
}

XObject* EventsDMRStatusEvent__Initialize(XObject* event, uint16_t code1, uint16_t code2, XString uri,
                                          const char* title) {
    auto* e = JqCast<Events::DMRStatusEvent>(event);
    if (!e)
        return event;
    e->Code1 = code1;
    e->Code2 = code2;
    e->Uri = uri;
    e->Title = JqNewStringUtf8(title);
    return e;
}

XObject* MainAppExtKeyEvent__Initialize3(XObject* event, uint16_t code, uint8_t down, int32_t a, int32_t b,
                                         int32_t c) {
    auto* e = JqCast<MainApp::ExtKeyEvent>(event);
    return e ? e->Initialize3(code, down != 0, a, b, c) : event;
}

} // extern "C"
