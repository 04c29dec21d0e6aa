// Small helpers the driver components share.
#pragma once

#include "platform/nexus/b_nrm.h"
#include "src/KEST/kest.h"

namespace nxs {

// Plain words shared with driver threads: read and written whole, without tearing.
template <class T> T LoadWord(const T& word) {
    return __atomic_load_n(&word, __ATOMIC_ACQUIRE);
}
template <class T> void StoreWord(T& word, T value) {
    __atomic_store_n(&word, value, __ATOMIC_RELEASE);
}

// The library's resource-manager client, null while the library is down.
inline B_NRM_ClientHandle NrmClient() {
    KEST_CONTEXT* block = __atomic_load_n(&gpKEST, __ATOMIC_ACQUIRE);
    return block ? static_cast<B_NRM_ClientHandle>(block->nrmClient) : nullptr;
}

} // namespace nxs
