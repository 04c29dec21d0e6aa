// The application's persistent settings: typed values under text keys over the settings
// store, saved after every change, recovered from the backup copy, defaults on request.
#pragma once

#include <cstdint>
#include <string>

#include "app/Storage/storageFunction.h"
#include "kit/runtime/jq.h"

namespace PersistentData {

// The set's settings file.
inline constexpr const char* kSettingsFile = "/mnt/nvram/APP_NVRAM.dat";
// Appended to the settings file's name for its backup copy.
inline constexpr const char* kBackupSuffix = ".bakup";

// The simulated set and tests keep the set's storage paths below a folder of their own:
// the folder given here, else the one in the environment variable TV_NVRAM_ROOT. An empty
// folder (the default) leaves the paths as they are.
void SetStorageRoot(const std::string& folder);
// The path where a file of the set's storage lives: below the storage root when one is
// set (its folders are then made when missing), else the path itself.
std::string StoragePath(const std::string& path);

class PersistentData : public XObject {
    JQ_CLASS(PersistentData, XObject)
public:
    PersistentData(XObject* owner, intptr_t arg);
    ~PersistentData() override;
    void Mark() override;

    XSlot OnGetOnLoadDefaultData() const { return onLoadDefaultData_; }
    void OnSetOnLoadDefaultData(XSlot slot) { onLoadDefaultData_ = slot; }
    bool OnGetAutoSyncData() const { return autoSyncData_; }
    void OnSetAutoSyncData(bool on) { autoSyncData_ = on; }
    bool OnGetRecoverFile() const { return recoverFile_; }
    void OnSetRecoverFile(bool on) { recoverFile_ = on; }

    // 1 when the file or its backup was loaded; otherwise the defaults were put and
    // written, and the save's result is answered (0 written, else the store's code).
    int32_t Initialize(XString fileName);

    XString GetString(XString key);
    bool GetBool(XString key); // only the text "1" is true
    int32_t GetInteger(XString key);
    // Decimal text with an optional leading "-", digits not checked; wraps at 32 bits.
    int32_t String2Int(XString text);
    bool IsStringExist(XString key);
    // Item index (from 0) of a comma-separated text; the empty string past the last one.
    XString ParseStringItem(XString text, int32_t index);
    XString GetStringItem(XString key, int32_t index);

    // Puts without saving; an empty value stores nothing and answers 0.
    int32_t putTempString(XString key, XString value);
    // Put or remove, then save when AutoSyncData is on. The put's or remove's result;
    // when that was 0 and the save failed, the save's result.
    int32_t PutString(XString key, XString value);
    int32_t PutBool(XString key, bool value);
    int32_t PutInteger(XString key, int32_t value);
    int32_t RemoveString(XString key);
    int32_t RemoveStrings(XString prefix);

    int32_t SyncData();
    int32_t saveData();
    int32_t loadFile(XString fileName); // 1 when loaded
    void Reset();                       // drops every entry from memory
    int32_t Backup();                   // copies the file to its backup copy
    void Dump();

private:
    XString BackupName() const;
    // Saves after a change when AutoSyncData is on; result as PutString's.
    int32_t AfterChange(int32_t result);
    // Loads the backup copy in place of the file; true when its entries are in the store.
    bool Recover();

    bool recoverFile_ = false;
    bool autoSyncData_ = true;
    StorageContext* storage_ = nullptr;
    XStringField fileName_{};
    XSlot onLoadDefaultData_{};
};

} // namespace PersistentData
