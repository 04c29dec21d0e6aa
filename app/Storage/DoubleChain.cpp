/*
 * Keeps text entries in a linked list for their order and in a hash index for look-up, and the two
 * must change together. Insert, search and delete reach an entry through Find. Both kinds of
 * deletion unlink through Erase, which also moves the walk's cursor off a dying entry, so entries
 * may be deleted between two DC_Dump calls.
 */
#include "app/Storage/DoubleChain.h"

#include <iterator>
#include <string_view>

namespace {

std::string_view Text(const char* s) {
    return s ? std::string_view(s) : std::string_view();
}

std::list<DoubleChainEntry>::iterator Find(DoubleChain* list, std::string_view key) {
    auto at = list->index.find(key);
    return at == list->index.end() ? list->entries.end() : at->second;
}

// Unlinks one entry; a walk standing on it goes on with the next one.
std::list<DoubleChainEntry>::iterator Erase(DoubleChain* list, std::list<DoubleChainEntry>::iterator it) {
    bool underCursor = list->cursor == it;
    // The index key is a view into the entry's own string, so it goes before the entry is freed;
    // the other order would read released memory.
    list->index.erase(it->key);
    auto next = list->entries.erase(it);
    if (underCursor) {
        list->cursor = next;
    }
    return next;
}

} // namespace

int32_t DC_Insert(DoubleChain* list, const char* key, const char* value) {
    std::string_view k = Text(key), v = Text(value);
    if (!list || k.empty() || v.empty()) {
        return kDcInvalid;
    }
    auto it = Find(list, k);
    if (it == list->entries.end()) {
        list->entries.push_back({std::string(k), std::string(v)});
        // The view must be taken from the stored entry, since k points into the caller's buffer,
        // which may be gone after the call.
        list->index.emplace(list->entries.back().key, std::prev(list->entries.end()));
    } else if (it->value != v) {
        it->value.assign(v);
    }
    return kDcOk;
}

const char* DC_Search(const DoubleChain* list, const char* key) {
    std::string_view k = Text(key);
    if (!list || k.empty()) {
        return nullptr;
    }
    auto it = Find(const_cast<DoubleChain*>(list), k);
    return it == list->entries.end() ? nullptr : it->value.c_str();
}

int32_t DC_Delete(DoubleChain* list, const char* key) {
    std::string_view k = Text(key);
    if (!list || k.empty()) {
        return kDcInvalid;
    }
    auto it = Find(list, k);
    if (it == list->entries.end()) {
        return kDcNotFound;
    }
    Erase(list, it);
    return kDcOk;
}

int32_t DC_AdvanceDelete(DoubleChain* list, const char* prefix) {
    std::string_view p = Text(prefix);
    if (!list) {
        return kDcInvalid;
    }
    // Every key starts with the empty text, so without this test an empty prefix would remove the
    // whole list.
    if (p.empty()) {
        return kDcNotFound;
    }
    for (auto it = list->entries.begin(); it != list->entries.end();) {
        it = it->key.starts_with(p) ? Erase(list, it) : std::next(it);
    }
    return kDcOk;
}

int32_t DC_Clear(DoubleChain* list) {
    if (!list) {
        return kDcInvalid;
    }
    list->index.clear();
    list->entries.clear();
    list->cursor = list->entries.end();
    return kDcOk;
}

int32_t DC_GetNum(const DoubleChain* list) {
    return list ? static_cast<int32_t>(list->entries.size()) : 0;
}

int32_t DC_Dump(DoubleChain* list, const char** key, const char** value) {
    if (!list) {
        return kDcInvalid;
    }
    if (!key || !value) {
        list->cursor = list->entries.begin();
        return kDcInvalid;
    }
    // After the last entry the cursor rests at the end, and stays there even when entries are
    // appended, until a call with null outputs restarts it.
    if (list->cursor == list->entries.end()) {
        return kDcEnd;
    }
    *key = list->cursor->key.c_str();
    *value = list->cursor->value.c_str();
    ++list->cursor;
    return kDcOk;
}
