/*
 * Turns typed reads and writes into text entries of one storage context and moves that context to
 * and from a file. Initialize fixes the file's path, then tries the file, the backup if recovery
 * is on, and last the owner's defaults. Later changes pass through AfterChange, which saves when
 * automatic saving is on; putTempString skips it, so SyncData or a later saved change must write
 * those entries out. Results differ in sense: loadFile answers 1 for success, while saves answer
 * the store's code, 0 when written.
 */
#include "app/Storage/PersistentData.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace PersistentData {

namespace {

std::string g_storageRoot;
// Tells an empty folder that was set explicitly from none set: after SetStorageRoot, even with an
// empty text, the environment is not asked.
bool g_storageRootSet = false;

XString Ansi(const char* text) {
    return JqNewStringAnsi(text);
}

bool IsText(XString s, char16_t c) {
    return JqGetStringLength(s) == 1 && JqGetStringChar(s, 0) == c;
}

// mkdir -p of the folder part of path.
void MakeFolders(const std::string& path) {
    // The search starts behind a leading slash and stops at the last one, so the file itself is
    // not made: /r/mnt/a.dat makes /r and then /r/mnt.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            return; // the open that follows reports it
        }
    }
}

} // namespace

void SetStorageRoot(const std::string& folder) {
    g_storageRoot = folder;
    g_storageRootSet = true;
}

std::string StoragePath(const std::string& path) {
    std::string root = g_storageRoot;
    if (!g_storageRootSet) {
        const char* env = std::getenv("TV_NVRAM_ROOT");
        root = env ? env : "";
    }
    // With the root /tmp/tv/ the path /mnt/a.dat becomes /tmp/tv/mnt/a.dat; a root of slashes
    // alone becomes empty and leaves the path unchanged.
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    if (root.empty() || path.empty()) {
        return path;
    }
    std::string placed = root + (path.front() == '/' ? "" : "/") + path;
    MakeFolders(placed);
    return placed;
}

PersistentData::PersistentData(XObject* owner, intptr_t arg) : XObject(owner, arg) {
    autoSyncData_ = true;
    storage_ = StorageInit();
}

PersistentData::~PersistentData() {
    StorageDone(storage_);
}

void PersistentData::Mark() {
    JqMarkSlot(onLoadDefaultData_);
    XObject::Mark();
}

XString PersistentData::BackupName() const {
    return JqConcatString(fileName_, Ansi(kBackupSuffix));
}

int32_t PersistentData::Initialize(XString fileName) {
    fileName_ = Ansi(StoragePath(ConvertXStringToAnsi(fileName)).c_str());
    if (loadFile(fileName_)) {
        return 1;
    }
    if (recoverFile_ && Recover()) {
        return 1;
    }
    // Defaults: the owner puts them all, and the file is written once.
    bool autoSync = autoSyncData_;
    // Off while the handler puts the defaults, or each PutString in it would write the file.
    autoSyncData_ = false;
    JqSignal(onLoadDefaultData_, this);
    int32_t result = saveData();
    autoSyncData_ = autoSync;
    JqTrace("%s%s%i", Ansi("Defaults written to"), fileName_.Get(), result);
    return result;
}

bool PersistentData::Recover() {
    XString backup = BackupName();
    // Drops whatever the failed load may have left, so that such entries do not mix with the
    // backup's.
    Reset();
    JqTrace("%s%s", Ansi("Try to recover from"), backup);
    // The backup is checked before it replaces the file: a bad backup must not destroy
    // the file, and a copy that fails must not lose the backup's entries.
    std::string backupPath = ConvertXStringToAnsi(backup);
    StorageContext* checked = StorageInit();
    bool good = UDSM_Load(checked, backupPath.c_str()) == kStorageOk;
    if (good) {
        std::string path = ConvertXStringToAnsi(fileName_);
        if (UDSM_CopyFile(path.c_str(), backupPath.c_str()) != kStorageOk || !loadFile(fileName_)) {
            // The file keeps its name in the store, so the next save repairs it.
            for (const auto& e : checked->priv->list.entries) {
                DC_Insert(&storage_->priv->list, e.key.c_str(), e.value.c_str());
            }
        }
        JqTrace("%s%s%i", Ansi("Recovered the settings from"), backup,
                int32_t(checked->priv->list.entries.size()));
    } else {
        JqTrace("%s%s", Ansi("Backup unusable"), backup);
    }
    // Freed only here, because the loop and the trace above still read its entries.
    StorageDone(checked);
    return good;
}

XString PersistentData::GetString(XString key) {
    return UDSM_GetString(storage_, key);
}

bool PersistentData::GetBool(XString key) {
    return IsText(GetString(key), u'1');
}

int32_t PersistentData::GetInteger(XString key) {
    return String2Int(GetString(key));
}

int32_t PersistentData::String2Int(XString text) {
    int32_t length = JqGetStringLength(text);
    if (length == 0) {
        return 0;
    }
    bool negative = JqGetStringChar(text, 0) == u'-';
    // Unsigned arithmetic: any text wraps at 32 bits instead of overflowing.
    uint32_t value = 0;
    for (int32_t i = negative ? 1 : 0; i < length; ++i) {
        // For "-12" the value runs 1, 12 and is then negated to -12. The lowest integer works too:
        // 2147483648 fits the unsigned value, and its negation is the same bit pattern.
        value = value * 10u + (uint32_t(JqGetStringChar(text, i)) - 48u);
    }
    return static_cast<int32_t>(negative ? 0u - value : value);
}

bool PersistentData::IsStringExist(XString key) {
    return JqGetStringLength(GetString(key)) > 0;
}

XString PersistentData::ParseStringItem(XString text, int32_t index) {
    if (index < 0) {
        return nullptr;
    }
    int32_t start = 0;
    // Each round steps over one comma. In "a,,c" item 1 starts at 2 and ends at the comma there,
    // so it is empty; item 3 finds no third comma and answers null.
    for (int32_t i = 0; i < index; ++i) {
        int32_t comma = JqStringFindChar(text, u',', start);
        if (comma < 0) {
            return nullptr;
        }
        start = comma + 1;
    }
    int32_t end = JqStringFindChar(text, u',', start);
    if (end < 0) {
        end = JqGetStringLength(text);
    }
    return JqStringMiddle(text, start, end - start);
}

XString PersistentData::GetStringItem(XString key, int32_t index) {
    return ParseStringItem(GetString(key), index);
}

int32_t PersistentData::putTempString(XString key, XString value) {
    if (JqGetStringLength(value) == 0) {
        return 0;
    }
    return UDSM_Put(storage_, key, value);
}

int32_t PersistentData::AfterChange(int32_t result) {
    if (!autoSyncData_) {
        return result;
    }
    // The save runs even when the change failed, but the change's own code then wins over the
    // save's.
    int32_t saved = saveData();
    return result == kStorageOk ? saved : result;
}

int32_t PersistentData::PutString(XString key, XString value) {
    if (JqGetStringLength(value) == 0) {
        return 0; // nothing stored, nothing to save
    }
    return AfterChange(putTempString(key, value));
}

int32_t PersistentData::PutBool(XString key, bool value) {
    return PutString(key, Ansi(value ? "1" : "0"));
}

int32_t PersistentData::PutInteger(XString key, int32_t value) {
    return PutString(key, JqNewStringInt(value, 0));
}

int32_t PersistentData::RemoveString(XString key) {
    return AfterChange(UDSM_Remove(storage_, key));
}

int32_t PersistentData::RemoveStrings(XString prefix) {
    return AfterChange(UDSM_AdvanceRemove(storage_, prefix));
}

int32_t PersistentData::SyncData() {
    return saveData();
}

// With recovery on, the backup follows each good save: a file damaged later falls back to
// its last good content, not to the one of an old backup.
int32_t PersistentData::saveData() {
    // The outcome of the backup copy is not reported: the result is that of the save alone.
    // UDSM_CopyFile takes the target first, then the source.
    const int32_t result = UDSM_Save(storage_);
    if (result == kStorageOk && recoverFile_ && JqGetStringLength(fileName_) > 0)
        UDSM_CopyFile(ConvertXStringToAnsi(BackupName()).c_str(), ConvertXStringToAnsi(fileName_).c_str());
    return result;
}

int32_t PersistentData::loadFile(XString fileName) {
    return UDSM_Load(storage_, ConvertXStringToAnsi(fileName).c_str()) == kStorageOk ? 1 : 0;
}

void PersistentData::Reset() {
    UDSM_Reset(storage_);
}

int32_t PersistentData::Backup() {
    if (JqGetStringLength(fileName_) == 0) {
        return 0;
    }
    // Copies what is on disk, so entries put but not yet saved are not in the backup.
    XString backup = BackupName();
    JqTrace("%s%s", Ansi("Create backup"), backup);
    return UDSM_CopyFile(ConvertXStringToAnsi(backup).c_str(), ConvertXStringToAnsi(fileName_).c_str());
}

void PersistentData::Dump() {
    UDSM_Dump(storage_);
}

// Inside the namespace: there the class, not the namespace, is PersistentData.
JQ_CLASS_TABLE(PersistentData, "PersistentData::PersistentData")

} // namespace PersistentData
