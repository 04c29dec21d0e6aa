// The host's wrappers of the demultiplexer: library return codes and the wrappers' own texts.
#include <cstdio>
#include <mutex>

#include "src/KEST/kest_dmx.h"

namespace {

// Checks the host's requests, passes them to the DMX_ functions and folds their result codes into
// a few KEST_ERR_ values; the library's own code appears at most in the printed text. The host
// initialises first, then opens filters through the set wrappers, which leave a new filter running
// and write its handle into the request. That handle later serves to change the masks or to close
// the filter. Only the init and terminate wrappers share state here, a reference count under a
// mutex.
constexpr uint32_t kInstance0Handle = 7;
constexpr uint32_t kBanks = 2;

// References of instance 0 that the host took through KEST_DMX_Init.
std::mutex gHostMutex;
// Guarded by gHostMutex. It rises only after a successful initialisation, so a terminate too many
// can be refused before the library is called.
uint32_t gHostReferences = 0;

struct TidForm {
    bool ex;
    // Passed to printf as the format itself, so it must hold exactly one integer conversion, for
    // the result code.
    const char* maskFails;
};

// Serves both exported set forms. With open nonzero it opens, registers, masks and starts a
// filter, in that order; with open zero it only replaces the masks of the filter named in the
// request.
KEST_RESULT SetTidFilter(KEST_DMX_TID_REQUEST* request, const TidForm& form) {
    if (!request || !request->handle) {
        std::printf("[KEST_DMX_SetTidFilter] Invalid kestHandle(0x%x) tidHandle(0x%lx)!!\n",
                    request ? request->handle : 0u, request ? static_cast<unsigned long>(request->filter) : 0ul);
        return KEST_ERR_INVALID_MODE;
    }
    const auto* params = static_cast<const KEST_DMX_TID_PARAMS*>(request->params);
    // The plain parameters are the first member of the Ex structure, so one pointer can be read
    // both ways. This view may be followed only when form.ex is set, since a plain request has no
    // options or maskLength behind it.
    const auto* ex = static_cast<const KEST_DMX_TID_PARAMS_EX*>(request->params);
    if (!params)
        return KEST_ERR_INVALID_MODE;
    // A plain request carries no length, so 7 bytes are used, counted from the byte after the
    // table id.
    const uint32_t length = form.ex ? ex->maskLength : 7;
    if (request->open) {
        // Filters of the host go into bank 0. A successful open puts the new handle into
        // request->filter, which the calls below depend on.
        const KEST_RESULT rc =
            form.ex ? DMX_OpenTidFilterEx(request->handle, 0, params->pid, params->tableId, &ex->options, &request->filter)
                    : DMX_OpenTidFilter(request->handle, 0, params->pid, params->tableId, &request->filter);
        if (rc) {
            std::printf(form.ex ? "[KEST_DMX_SetTidFilter] DMX_OpenTidFilterEx fails to open (%d)\n"
                                : "[KEST_DMX_SetTidFilter] DMX_OpenTidFilter fails to open (%d)\n",
                        rc);
            return KEST_ERR_FAILURE;
        }
        if (!params->callback) {
            std::printf("[KEST_DMX_SetTidFilter] no callback function to register!!!");
            return KEST_ERR_INVALID_MODE;
        }
        if (KEST_RESULT r = DMX_RegisterCallback(request->handle, request->filter, params->callback, params->user)) {
            std::printf("[KEST_DMX_SetTidFilter] DMX_RegisterCallback fails to register callback (%d)\n", r);
            return KEST_ERR_FAILURE;
        }
        // Callback and masks are set while the filter is still stopped. Section delivery skips
        // stopped filters, so no section is matched against masks that are not yet in place.
        if (KEST_RESULT r = DMX_SetTidFilterMaskEx(request->handle, request->filter, params->mask, params->value,
                                                   params->exclusion, length)) {
            std::printf(form.maskFails, r);
            return KEST_ERR_FAILURE;
        }
        if (KEST_RESULT r = DMX_StartTidFilter(request->handle, request->filter)) {
            std::printf("[KEST_DMX_SetTidFilter] DMX_StartPidFilter fails (%d)\n", r);
            return KEST_ERR_FAILURE;
        }
        return KEST_SUCCESS;
    }
    // For an existing filter the pid, tableId, callback, user and options in the parameters are
    // ignored; a different PID needs a close and a new open.
    if (!request->filter) {
        std::printf("[KEST_DMX_SetTidFilter] Invalid tidHandle(0x%lx)!!\n", static_cast<unsigned long>(request->filter));
        return KEST_ERR_INVALID_MODE;
    }
    if (KEST_RESULT r = DMX_SetTidFilterMaskEx(request->handle, request->filter, params->mask, params->value,
                                               params->exclusion, length)) {
        std::printf(form.maskFails, r);
        return KEST_ERR_FAILURE;
    }
    return KEST_SUCCESS;
}

} // namespace

extern "C" {

KEST_RESULT KEST_DMX_Init(uint32_t* handle) {
    if (!handle)
        return KEST_ERR_NULL_POINTER;
    // The host's own reference of instance 0, beside the library's: its terminate gives back
    // this one only, and never the library's.
    std::lock_guard<std::mutex> g(gHostMutex);
    uint32_t h = 0;
    if (DMX_Initialize(0, &h, kBanks, kBanks, kBanks, 1))
        return KEST_ERR_FAILURE;
    // Counted under the same lock as the library call, so another thread cannot terminate between
    // the reference being taken and being counted.
    ++gHostReferences;
    *handle = kInstance0Handle;
    return KEST_SUCCESS;
}

KEST_RESULT KEST_DMX_Terminate(uint32_t handle) {
    if (!handle) {
        std::printf("[KEST_DMX_TerminateTidFilter] Invalid kestHandle(0x%x)\n", handle);
        return KEST_ERR_INVALID_MODE;
    }
    std::lock_guard<std::mutex> g(gHostMutex);
    if (handle == kInstance0Handle) {
        // After two inits, two terminates bring the count from 2 to 0 and a third is refused here,
        // which leaves the library's own reference alone. Handles of other instances are not
        // counted and go straight to DMX_Terminate.
        if (gHostReferences == 0) {
            std::printf("[KEST_DMX_TerminateTidFilter] DMX_Terminate fails (%d)\n", KEST_ERR_NOT_INITIALIZED);
            return KEST_ERR_FAILURE;
        }
        --gHostReferences;
    }
    if (KEST_RESULT rc = DMX_Terminate(handle)) {
        std::printf("[KEST_DMX_TerminateTidFilter] DMX_Terminate fails (%d)\n", rc);
        return KEST_ERR_FAILURE;
    }
    return KEST_SUCCESS;
}

KEST_RESULT KEST_DMX_Configure(const KEST_DMX_CONFIGURE_REQUEST* request) {
    if (!request)
        return KEST_ERR_INVALID_MODE;
    const DMX_CONFIGURATION configuration{request->queueDepth};
    // A refusal by the library becomes KEST_ERR_INVALID_MODE here, not KEST_ERR_FAILURE as in the
    // other wrappers. Only the printed text tells it from a null request.
    if (KEST_RESULT rc = DMX_Configure(request->handle, &configuration)) {
        std::printf("[KEST_DMX_Configure] fails (%d)\n", rc);
        return KEST_ERR_INVALID_MODE;
    }
    return KEST_SUCCESS;
}

KEST_RESULT KEST_DMX_CloseTidFilter(uint32_t handle, DmxTidFilter filter) {
    if (!handle || !filter) {
        std::printf("[KEST_DMX_CloseTidFilter] Invalid kestHandle(0x%x) tidHandle(0x%lx)\n", handle,
                    static_cast<unsigned long>(filter));
        return KEST_ERR_INVALID_MODE;
    }
    // The filter is stopped before it is closed, and any nonzero result of the stop returns
    // without attempting the close.
    if (KEST_RESULT rc = DMX_StopTidFilter(handle, filter)) {
        std::printf("[KEST_DMX_CloseTidFilter] DMX_StopTidFilter fails (%d)\n", rc);
        return KEST_ERR_FAILURE;
    }
    if (KEST_RESULT rc = DMX_CloseTidFilter(handle, filter)) {
        std::printf("[KEST_DMX_CloseTidFilter] DMX_CloseTidFilter fails (%d)\n", rc);
        return KEST_ERR_FAILURE;
    }
    return KEST_SUCCESS;
}

KEST_RESULT KEST_DMX_SetTidFilter(KEST_DMX_TID_REQUEST* request) {
    return SetTidFilter(request, TidForm{false, "[KEST_DMX_SetTidFilter] DMX_SetTidFilterMask fails (%d)\n"});
}

// The request's params must point to a KEST_DMX_TID_PARAMS_EX: the void pointer hides the type,
// and options and maskLength are read through it.
KEST_RESULT KEST_DMX_SetTidFilterEx(KEST_DMX_TID_REQUEST* request) {
    return SetTidFilter(request, TidForm{true, "[KEST_DMX_SetTidFilter] DMX_SetTidFilterMaskEx fails (%d)\n"});
}

} // extern "C"
