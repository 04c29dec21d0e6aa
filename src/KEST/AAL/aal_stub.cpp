#include "src/KEST/AAL/aal_stub.h"

#include <cstring>

namespace {

KEST_RESULT Ok(AAL_COMPONENT*) { return KEST_SUCCESS; }
KEST_RESULT OkRun(AAL_COMPONENT*, AAL_HANDLE, const char*, void*) { return KEST_SUCCESS; }
KEST_RESULT OkJoin(AAL_COMPONENT*, AAL_HANDLE, AAL_COMPONENT*, AAL_HANDLE, void*) { return KEST_SUCCESS; }
KEST_RESULT OkConfig(AAL_COMPONENT*, AAL_HANDLE, void*) { return KEST_SUCCESS; }
KEST_RESULT OkAction(AAL_COMPONENT*, AAL_ACTION, uintptr_t*) { return KEST_SUCCESS; }
AAL_HANDLE NoName(const char*) { return nullptr; }

bool Answers(const AalStubInstance& instance, const char* name) {
    if (instance.prefix)
        return std::strncmp(name, instance.name, std::strlen(instance.name)) == 0;
    return std::strcmp(name, instance.name) == 0;
}

} // namespace

AAL_HANDLE aal_stub_gethandle(const AalStubInstance* instances, size_t count, const char* name) {
    if (!name)
        return nullptr;
    for (size_t i = 0; i < count; ++i)
        if (Answers(instances[i], name))
            return *instances[i].handle;
    return nullptr;
}

KEST_RESULT aal_stub_open(const AalStubInstance* instances, size_t count) {
    // The handle global's own address: unique, never null, and no driver handle.
    for (size_t i = 0; i < count; ++i)
        *instances[i].handle = instances[i].handle;
    return KEST_SUCCESS;
}

KEST_RESULT aal_stub_close(const AalStubInstance* instances, size_t count) {
    for (size_t i = 0; i < count; ++i)
        *instances[i].handle = nullptr;
    return KEST_SUCCESS;
}

AAL_COMPONENT aal_stub_component(uintptr_t id, AAL_HANDLE (*gethandle)(const char*),
                                 KEST_RESULT (*open)(AAL_COMPONENT*), KEST_RESULT (*close)(AAL_COMPONENT*)) {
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
