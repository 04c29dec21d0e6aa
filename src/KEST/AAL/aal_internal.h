// Internals of the component framework shared by its files and the components.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "src/KEST/AAL/aal.h"

// "%s FAILED : error = 0x%x, %s line %d\n": one line per level of a failing framework step.
void aal_print_failed(const char* text, KEST_RESULT code, const char* file, int line);
#define AAL_PRINT_FAILED(text, code) aal_print_failed(text, code, __FILE_NAME__, __LINE__)

// A driver result inside a component: 0 success; 5 (time-out) printed and taken as success;
// anything else stored in last_acl_error, printed and turned into 12.
KEST_RESULT aal_driver_result(int result, const char* text, const char* file, int line);
#define AAL_DRIVER_CALL(call) aal_driver_result((call), #call, __FILE_NAME__, __LINE__)

// Dispatch with the 16 words already gathered.
KEST_RESULT aal_action_param(AAL_ACTION action_type, uintptr_t* action_param);

namespace aal {

template <class T> uintptr_t Word(T value) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<uintptr_t>(value);
    else if constexpr (std::is_null_pointer_v<T>)
        return 0;
    else
        return static_cast<uintptr_t>(value);
}

// aal_action with the given words and the rest of the 16 zero, so no missing argument is read.
template <class... Args> KEST_RESULT Action(AAL_ACTION code, Args... args) {
    static_assert(sizeof...(Args) <= AAL_ACTION_PARAM_WORDS, "an action takes at most 16 words");
    std::array<uintptr_t, AAL_ACTION_PARAM_WORDS> words{Word(args)...};
    return aal_action_param(code, words.data());
}

bool IsEnd(const char* name);
bool IsSeparator(const char* name);
bool IsNone(const char* name);

} // namespace aal

namespace aal {

// Joins (or parts) every source-sink pair of the table's chains; the first failure is returned.
KEST_RESULT WalkChains(const char* const* table, void* info, bool connect);
// Forgets the audio connects counted so far: every opening of the components starts the count
// of consecutive speaker-decoder connects afresh.
void ResetConnectCount();

enum class ListOp { Config, Start, Stop };
// Configures and stops in list order, starts in reverse; the first failure is returned.
KEST_RESULT WalkList(const char* const* list, void* info, ListOp op);

} // namespace aal

// Gives back the exclusive source checkouts; the framework's client is about to go.
void aal_release_exclusive();
