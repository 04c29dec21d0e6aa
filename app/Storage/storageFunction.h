// The settings store: the key/value list in memory and the settings file behind it.
// GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Storage/DoubleChain.h"
#include "app/Storage/storageEntry.h"
#include "kit/runtime/jqcore.h"
#include "os/nvram.h"

struct StoragePrivate {
    std::string fileName; // empty until the first load
    DoubleChain list;
};

struct StorageContext {
    const char* moduleName = "Storage Module";
    const char* version = "0.1";
    std::unique_ptr<StoragePrivate> priv;
    void (*release)(StorageContext* store) = nullptr;
};

StorageContext* StorageInit();
// Frees the file name, the entries and the private part.
void StorageFreeContext(StorageContext* store);
void StorageDone(StorageContext* store);

// Takes the file name (even when the load then fails) and adds the file's entries to
// the list. 0, 1, 2, 3 or 7; a damaged file leaves the list as it was.
int32_t UDSM_Load(StorageContext* store, const char* fileName);
// Replaces the file by every entry in list order and the checksum. 0; 1; 2 when the new
// file could not be written completely (the old one is then left as it was); 3 when
// entries loaded on top of others no longer fit (the leading ones are written).
int32_t UDSM_Save(StorageContext* store);
// 0; 1; 3 or 4 when the entry could not be written to the file (too large for it, or
// for a line); 6 when the list refuses.
int32_t UDSM_Put(StorageContext* store, XString key, XString value);
// The value as a new string, or null.
XString UDSM_GetString(StorageContext* store, XString key);
int32_t UDSM_Remove(StorageContext* store, XString key);
// Removes every key that begins with the prefix.
int32_t UDSM_AdvanceRemove(StorageContext* store, XString prefix);
int32_t UDSM_Reset(StorageContext* store);
int32_t UDSM_Dump(StorageContext* store);
// Replaces destination by a copy of source. 0, or 2.
int32_t UDSM_CopyFile(const char* destination, const char* source);

// Every file the store writes is replaced whole: a temporary file beside it is written,
// synced and renamed over it, then the folder is synced. Tests hook each step: a hook
// that returns an errno value makes that step fail with it.
using StorageStep = nvram::Step;
using StorageStepHook = nvram::StepHook;
void StorageSetStepHook(StorageStepHook hook);
// The temporary file a replacement of path is written to.
std::string StorageTempName(const std::string& path);
