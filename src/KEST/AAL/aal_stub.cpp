/*
 * Builds a component record by value from entries that ignore their arguments and report success,
 * so a driver component overrides only what it needs.
 */
#include "src/KEST/AAL/aal_stub.h"

namespace {

KEST_RESULT Ok(AAL_COMPONENT*) { return KEST_SUCCESS; }
KEST_RESULT OkRun(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) { return KEST_SUCCESS; }
KEST_RESULT OkJoin(AAL_COMPONENT*, AAL_HANDLE, AAL_COMPONENT*, AAL_HANDLE, void*) { return KEST_SUCCESS; }
KEST_RESULT OkConfig(AAL_COMPONENT*, AAL_HANDLE, void*) { return KEST_SUCCESS; }
KEST_RESULT OkAction(AAL_COMPONENT*, AAL_ACTION, uintptr_t*) { return KEST_SUCCESS; }
// Answers null for every name, so a component without its own lookup has no named instances.
AAL_HANDLE NoName(const char*) { return nullptr; }

} // namespace

AAL_COMPONENT aal_stub_component(uintptr_t id, AAL_HANDLE (*gethandle)(const char*),
                                 KEST_RESULT (*open)(AAL_COMPONENT*), KEST_RESULT (*close)(AAL_COMPONENT*)) {
    // Value-initialised, so a field not assigned below is zero rather than indeterminate.
    AAL_COMPONENT c{};
    c.reserved = 0;
    c.id = id;
    c.gethandle = gethandle ? gethandle : NoName;
    c.init = Ok;
    c.terminate = Ok;
    c.open = open ? open : Ok;
    c.close = close ? close : Ok;
    c.start = OkRun;
    c.stop = OkRun;
    c.connect = OkJoin;
    c.disconnect = OkJoin;
    c.config = OkConfig;
    c.action = OkAction;
    return c;
}
