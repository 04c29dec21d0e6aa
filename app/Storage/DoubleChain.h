// The settings store's key/value list: entries in the order their keys were first
// inserted, keys unique, keys and values never empty.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct DoubleChainEntry {
    std::string key;
    std::string value;
};

struct DoubleChain {
    DoubleChain() = default;
    DoubleChain(const DoubleChain&) = delete;
    DoubleChain& operator=(const DoubleChain&) = delete;

    std::list<DoubleChainEntry> entries;
    // Each entry by its key (a view of the entry's own key, which never changes while it is
    // listed): a look-up does not walk the list.
    std::unordered_map<std::string_view, std::list<DoubleChainEntry>::iterator> index;
    // DC_Dump's walk. Kept with its list, so a freed list leaves no stale cursor.
    std::list<DoubleChainEntry>::iterator cursor = entries.end();
};

// List result codes.
enum : int32_t {
    kDcOk = 0,
    kDcEnd = 2,      // no further entry
    kDcNotFound = 3, // key not found, or empty prefix
    kDcInvalid = 4,  // empty key or value, no list, or iteration restarted
};

// Keys and texts are 8-bit zero-terminated; null counts as empty.
int32_t DC_Insert(DoubleChain* list, const char* key, const char* value);
// The value stored under the key, or null.
const char* DC_Search(const DoubleChain* list, const char* key);
int32_t DC_Delete(DoubleChain* list, const char* key);
// Removes every entry whose key starts with the prefix.
int32_t DC_AdvanceDelete(DoubleChain* list, const char* prefix);
int32_t DC_Clear(DoubleChain* list);
int32_t DC_GetNum(const DoubleChain* list);
// With null outputs: restart the walk at the first entry (kDcInvalid). With outputs:
// the entry under the cursor (kDcOk, cursor moves on) or kDcEnd.
int32_t DC_Dump(DoubleChain* list, const char** key, const char** value);
