#include <cstdio>
#include <cstring>

#include "src/KEST/AAL/aal_internal.h"

extern "C" {

KEST_RESULT aal_internal_result = KEST_SUCCESS;
KEST_RESULT last_acl_error = KEST_SUCCESS;
void* pNexusPlatform = nullptr;

AAL_INPUTTYPE_CONFIG inputtype_config_table[9] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                                  {6, 0}, {7, 0}, {8, 0}, {12, 0}};

KEST_RESULT get_acl_handle_by_name(const char* name, AAL_HANDLE* handle, AAL_COMPONENT** record) {
    AAL_HANDLE found = nullptr;
    if (name) {
        for (int i = 0; component_table[i]; ++i) {
            AAL_COMPONENT* c = component_table[i];
            found = c->gethandle ? c->gethandle(name) : nullptr;
            if (handle)
                *handle = found;
            if (found) {
                if (record)
                    *record = c;
                return KEST_SUCCESS;
            }
        }
    }
    if (handle)
        *handle = nullptr;
    std::printf("%s: %s cannot be found\n", "get_acl_handle_by_name", name ? name : "(null)");
    return KEST_ERR_FAILURE;
}

KEST_RESULT aal_getlasterror(void) { return last_acl_error; }

KEST_RESULT aal_getinternalinputinfo(const KEST_PATH_INFO* info, int32_t* value) {
    if (!info || !value)
        return KEST_ERR_NULL_POINTER;
    for (const AAL_INPUTTYPE_CONFIG& pair : inputtype_config_table) {
        if (pair.inputType == info->inputType) {
            *value = pair.value;
            return KEST_SUCCESS;
        }
    }
    return KEST_ERR_FAILURE;
}

AAL_HANDLE get_avdc_handle(int32_t) { return hAvdc; }

int32_t RUQ2ACL_videoFormat(int32_t) { return 0; }
int32_t RUQ2ACL_aspectRatio(int32_t) { return 0; }
int32_t ACL2KEST_aspectRatio(int32_t) { return 3; }
int32_t VideoCaptureColorConvScale(void*) { return 0; }

} // extern "C"

void aal_print_failed(const char* text, KEST_RESULT code, const char* file, int line) {
    aal_internal_result = code;
    std::printf("%s FAILED : error = 0x%x, %s line %d\n", text, static_cast<unsigned>(code), file, line);
}

KEST_RESULT aal_driver_result(int result, const char* text, const char* file, int line) {
    if (result == 0)
        return KEST_SUCCESS;
    if (result == 5) {
        std::printf("%s TIMEOUT, %s line %d trying again\n", text, file, line);
        return KEST_SUCCESS;
    }
    last_acl_error = result;
    std::printf("%s FAILED : error = 0x%x, %s line %d\n", text, static_cast<unsigned>(result), file, line);
    return KEST_ERR_UNSUPPORTED;
}

namespace aal {
bool IsEnd(const char* name) { return !name || std::strcmp(name, "end") == 0; }
bool IsSeparator(const char* name) { return name && std::strcmp(name, ":") == 0; }
bool IsNone(const char* name) { return name && std::strcmp(name, "none") == 0; }
} // namespace aal
