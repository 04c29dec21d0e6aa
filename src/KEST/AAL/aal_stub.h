// A component that has no driver yet: it answers its instance names once open and
// succeeds in every operation, so chains through it can be walked.
#pragma once

#include <cstddef>

#include "src/KEST/AAL/aal.h"

struct AalStubInstance {
    const char* name;
    AAL_HANDLE* handle; // the exported handle global of the instance
    bool prefix;        // answers every name that begins with `name`
};

AAL_HANDLE aal_stub_gethandle(const AalStubInstance* instances, size_t count, const char* name);
// Opening gives each handle global a placeholder; closing clears it.
KEST_RESULT aal_stub_open(const AalStubInstance* instances, size_t count);
KEST_RESULT aal_stub_close(const AalStubInstance* instances, size_t count);
AAL_COMPONENT aal_stub_component(uintptr_t id, AAL_HANDLE (*gethandle)(const char*),
                                 KEST_RESULT (*open)(AAL_COMPONENT*), KEST_RESULT (*close)(AAL_COMPONENT*));

// Defines the record `component_<name>` with the instances given.
#define AAL_STUB_COMPONENT(name, id, ...)                                                                \
    namespace {                                                                                          \
    const AalStubInstance name##_instances[] = {__VA_ARGS__};                                            \
    constexpr size_t name##_count = sizeof(name##_instances) / sizeof(name##_instances[0]);             \
    AAL_HANDLE name##_gethandle(const char* n) { return aal_stub_gethandle(name##_instances, name##_count, n); } \
    KEST_RESULT name##_open(AAL_COMPONENT*) { return aal_stub_open(name##_instances, name##_count); }    \
    KEST_RESULT name##_close(AAL_COMPONENT*) { return aal_stub_close(name##_instances, name##_count); }  \
    }                                                                                                    \
    AAL_COMPONENT component_##name =                                                          \
        aal_stub_component(id, name##_gethandle, name##_open, name##_close)

// A component reached by actions only.
#define AAL_STUB_COMPONENT_NO_INSTANCES(name, id)                                                       \
    AAL_COMPONENT component_##name = aal_stub_component(id, nullptr, nullptr, nullptr)
