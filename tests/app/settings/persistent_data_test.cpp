// PersistentData: opening with recovery and defaults, the typed values, saving.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "app/Storage/PersistentData.h"
#include "tests/app/settings/settings_fixture.h"

namespace settings_test {

// The owner that puts the defaults when asked, as the application root does.
class DefaultsOwner : public XObject {
    JQ_CLASS(DefaultsOwner, XObject)
public:
    DefaultsOwner(XObject* owner, intptr_t arg) : XObject(owner, arg) {}
    // The sender is the PersistentData that raised the slot. The order of the puts matters, since
    // the saved file lists the entries in that order, with false written as 0.
    void LoadDefaults(XObject* sender) {
        ++calls;
        auto* data = JqCast<PersistentData::PersistentData>(sender);
        ASSERT_NE(data, nullptr);
        data->PutString(JqNewStringAnsi("SetupStep"), JqNewStringAnsi("0"));
        data->PutInteger(JqNewStringAnsi("Volume"), 30);
        data->PutBool(JqNewStringAnsi("Captions"), false);
    }
    // Tells a load that fell back to the defaults (1) from one that found its entries in a file or
    // backup (0).
    int calls = 0;
};

JQ_CLASS_TABLE(DefaultsOwner, "Tests::DefaultsOwner")

namespace {

// The step hook is a plain function with no context argument, so its count lives outside the
// fixture.
int g_renames = 0;
// Returning 0 lets the storage step go ahead; hooks in later tests return an errno value to make a
// step fail. One rename is counted for each file put in place, so the count shows how many files a
// call wrote.
int CountRenames(StorageStep step) {
    g_renames += step == StorageStep::Rename;
    return 0;
}

const std::string kMain = WithChecksum("[SetupStep]=<9>\n[Volume]=<12>\n");
// Volume differs from the one in kMain, so a single value shows which file the entries were read
// from.
const std::string kBackup = WithChecksum("[SetupStep]=<9>\n[Volume]=<44>\n[Language]=<1>\n");
// The same lines as kMain, but ending in two fixed bytes instead of the computed checksum.
const std::string kBadChecksum = "[SetupStep]=<9>\n[Volume]=<12>\n\x01\x02";

// Gives each test a fresh PersistentData whose default-data slot is wired to a DefaultsOwner, with
// the file and its backup in the test's temporary folder. Nothing is loaded until a test calls
// Open or Initialize, so files must be written before that.
class PersistentDataTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        PersistentData::SetStorageRoot(""); // the paths below are the test's own
        path_ = dir_.file("APP_NVRAM.dat");
        // Has to match the suffix PersistentData adds to the main name, since the tests read and
        // write the backup at this path.
        backup_ = path_ + ".bakup";
        data_ = JqNew<PersistentData::PersistentData>();
        owner_ = JqNew<DefaultsOwner>();
        // Connected before Initialize, which raises the slot when neither file gives usable
        // entries.
        data_->OnSetOnLoadDefaultData(JqSlot<&DefaultsOwner::LoadDefaults>(owner_));
        g_renames = 0;
    }
    // The hook is in place only during Initialize, so g_renames covers the files written by the
    // load itself. A test that counts later saves must install the hook again.
    int32_t Open(bool recover = true) {
        data_->OnSetRecoverFile(recover);
        StorageSetStepHook(CountRenames);
        int32_t rc = data_->Initialize(S(path_.c_str()));
        StorageSetStepHook(nullptr);
        return rc;
    }
    std::string Get(const char* key) { return A(data_->GetString(S(key))); }

    std::string path_, backup_;
    PersistentData::PersistentData* data_ = nullptr;
    DefaultsOwner* owner_ = nullptr;
};

// Each row pairs a state of the main file with one of the backup and gives the result: 1 when the
// entries came from either file, 0 when they came from the defaults. An empty file counts as
// damaged, just like a wrong checksum.
TEST_F(PersistentDataTest, InitializeMatrix) {
    enum class F { Good, Bad, Empty, Missing };
    struct Case {
        const char* name;
        F main;
        F backup;
        bool recover;
        int32_t rc;
        const char* volume; // where the entries came from: 12 file, 44 backup, 30 defaults
        int defaults;
        std::string mainAfter;
    };
    const std::string defaults = WithChecksum("[SetupStep]=<0>\n[Volume]=<30>\n[Captions]=<0>\n");
    const std::vector<Case> cases = {
        {"main good", F::Good, F::Bad, true, 1, "12", 0, kMain},
        {"main bad, backup good", F::Bad, F::Good, true, 1, "44", 0, kBackup},
        {"main cut to nothing, backup good", F::Empty, F::Good, true, 1, "44", 0, kBackup},
        {"main missing, backup good", F::Missing, F::Good, true, 1, "44", 0, kBackup},
        {"main bad, backup bad", F::Bad, F::Bad, true, 0, "30", 1, defaults},
        {"main bad, backup cut to nothing", F::Bad, F::Empty, true, 0, "30", 1, defaults},
        {"both missing", F::Missing, F::Missing, true, 0, "30", 1, defaults},
        {"main bad, no recovery", F::Bad, F::Good, false, 0, "30", 1, defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(path_.c_str());
        ::unlink(backup_.c_str());
        // Missing matches no branch and writes nothing, so the files of the previous row must be
        // unlinked first.
        auto place = [](const std::string& path, F f, const std::string& good) {
            if (f == F::Good) {
                WriteFile(path, good);
            } else if (f == F::Bad) {
                WriteFile(path, kBadChecksum);
            } else if (f == F::Empty) {
                WriteFile(path, "");
            }
        };
        place(path_, c.main, kMain);
        place(backup_, c.backup, kBackup);
        // The "-" marks an absent file, which would otherwise look the same as an empty one.
        const std::string backupBefore = FileExists(backup_) ? ReadFile(backup_) : "-";

        // A new object for each row, so no entries carry over; its slot must be connected again.
        // The owner is reused, so its count goes back to 0.
        data_ = JqNew<PersistentData::PersistentData>();
        data_->OnSetOnLoadDefaultData(JqSlot<&DefaultsOwner::LoadDefaults>(owner_));
        owner_->calls = 0;
        g_renames = 0;
        EXPECT_EQ(Open(c.recover), c.rc);
        EXPECT_EQ(Get("Volume"), c.volume);
        EXPECT_EQ(owner_->calls, c.defaults);
        EXPECT_EQ(ReadFile(path_), c.mainAfter);
        // The defaults are written once, not once per put, and with recovery on the backup
        // follows them; a recovery copies the backup and leaves it as it was.
        const bool backupFollows = c.defaults && c.recover;
        // With both files missing and recovery on this is 1 * 2 + 0 = 2 renames, without recovery
        // 1 * 1 + 0 = 1, and for a good backup 0 + 1 = 1, the copy over the main file. A good main
        // file gives 0.
        EXPECT_EQ(g_renames, c.defaults * (backupFollows ? 2 : 1) + (c.volume == std::string("44") ? 1 : 0));
        EXPECT_EQ(FileExists(backup_) ? ReadFile(backup_) : "-", backupFollows ? defaults : backupBefore);
        // Holds in every row, also after the defaults were put with a single save, so later
        // changes are saved at once.
        EXPECT_TRUE(data_->OnGetAutoSyncData());
    }
}

TEST_F(PersistentDataTest, RecoveryTracesTheBackupName) {
    WriteFile(path_, kBadChecksum);
    WriteFile(backup_, kBackup);
    EXPECT_EQ(Open(), 1);
    EXPECT_NE(Output().find("APP CRC Checksum error!"), std::string::npos);
    EXPECT_NE(Output().find("\"Try to recover from\", \"" + backup_ + "\""), std::string::npos);
}

// A backup that checks out but cannot be copied over the file still gives its entries.
TEST_F(PersistentDataTest, BackupEntriesSurviveAFailingCopy) {
    WriteFile(path_, kBadChecksum);
    WriteFile(backup_, kBackup);
    data_->OnSetRecoverFile(true);
    // Only the Write step fails, as on a full disk; reading the backup is not affected.
    StorageSetStepHook([](StorageStep step) { return step == StorageStep::Write ? ENOSPC : 0; });
    EXPECT_EQ(data_->Initialize(S(path_.c_str())), 1);
    StorageSetStepHook(nullptr);
    EXPECT_EQ(owner_->calls, 0);
    EXPECT_EQ(Get("Volume"), "44");
    EXPECT_EQ(ReadFile(path_), kBadChecksum);
    // The next save writes them to the file.
    EXPECT_EQ(data_->SyncData(), kStorageOk);
    // The entries in memory are the backup's, in the same order, so the saved bytes equal kBackup.
    EXPECT_EQ(ReadFile(path_), kBackup);
}

TEST_F(PersistentDataTest, TypedValues) {
    WriteFile(path_, WithChecksum("[Word]=<true>\n[One]=<1>\n[Minus]=<-15>\n[List]=<a,b,c>\n"));
    ASSERT_EQ(Open(), 1);
    // The word "true" does not count as true; the stored form is 1, as PutBool writes it below.
    EXPECT_FALSE(data_->GetBool(S("Word")));
    EXPECT_TRUE(data_->GetBool(S("One")));
    EXPECT_FALSE(data_->GetBool(S("Absent")));
    EXPECT_EQ(data_->GetInteger(S("Minus")), -15);
    EXPECT_EQ(data_->GetInteger(S("Absent")), 0);
    EXPECT_TRUE(data_->IsStringExist(S("List")));
    EXPECT_FALSE(data_->IsStringExist(S("Absent")));
    EXPECT_EQ(A(data_->GetStringItem(S("List"), 1)), "b");

    EXPECT_EQ(data_->PutBool(S("Flag"), true), kStorageOk);
    // The lowest value is the edge case, since its magnitude does not fit in an int32_t.
    EXPECT_EQ(data_->PutInteger(S("Int"), INT32_MIN), kStorageOk);
    EXPECT_EQ(Get("Flag"), "1");
    EXPECT_EQ(Get("Int"), "-2147483648");
    EXPECT_EQ(data_->GetInteger(S("Int")), INT32_MIN);
}

// Each character adds its code minus 48 to ten times the value so far, and a leading minus negates
// the result. So "12a" gives 12 * 10 + (97 - 48) = 169 and " 1" gives (32 - 48) * 10 + 1 = -159.
// Too large a number keeps its low 32 bits: 99999999999 - 23 * 4294967296 = 1215752191.
TEST_F(PersistentDataTest, String2IntWrapsAt32Bits) {
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"", 0},
        {"0", 0},
        {"-", 0},
        {"42", 42},
        {"-15", -15},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MIN},
        {"-2147483648", INT32_MIN},
        {"4294967295", -1},
        {"99999999999", 1215752191},
        {"12a", 169},
        {" 1", -159},
        {"1-", 7}, // no validation: code minus 48
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(data_->String2Int(S(text)), value) << text;
    }
}

// Items count from 0 and keep their spaces, and a text without a comma is one item. An index below
// 0 or past the end gives the same empty text as an empty item, so a caller cannot tell "a," at 1
// from "abc" at 1.
TEST_F(PersistentDataTest, ParseStringItem) {
    const std::vector<std::tuple<const char*, int32_t, const char*>> cases = {
        {"a,b,c", 0, "a"}, {"a,b,c", 1, "b"},   {"a,b,c", 2, "c"}, {"a,b,c", 3, ""},
        {"a,b,c", -1, ""}, {"abc", 0, "abc"},   {"abc", 1, ""},    {"a,,c", 1, ""},
        {"a,,c", 2, "c"},  {" a , b", 1, " b"}, {"a,", 1, ""},     {"", 0, ""},
    };
    for (const auto& [text, index, item] : cases) {
        EXPECT_EQ(A(data_->ParseStringItem(S(text), index)), item) << text << " " << index;
    }
}

TEST_F(PersistentDataTest, ChangesSaveAtOnceUnlessAutoSyncIsOff) {
    WriteFile(path_, kMain);
    ASSERT_EQ(Open(), 1);
    // Open took the hook away again, so it is installed anew for the saves below; the base
    // TearDown removes it.
    StorageSetStepHook(CountRenames);
    g_renames = 0;

    EXPECT_EQ(data_->PutString(S("Volume"), nullptr), 0); // an empty value stores nothing
    EXPECT_EQ(Get("Volume"), "12");
    EXPECT_EQ(g_renames, 0);

    // Each save writes the file, then its backup.
    EXPECT_EQ(data_->PutString(S("Volume"), S("13")), kStorageOk);
    EXPECT_EQ(g_renames, 2);
    // The result reports the missing entry, yet the save runs all the same and the count goes up
    // by two.
    EXPECT_EQ(data_->RemoveString(S("Absent")), kStorageList); // still saves
    EXPECT_EQ(g_renames, 4);

    // From here changes stay in memory: four successful calls leave the count at 4 until SyncData
    // writes both files once.
    data_->OnSetAutoSyncData(false);
    EXPECT_EQ(data_->PutString(S("Source0"), S("TV")), kStorageOk);
    EXPECT_EQ(data_->PutString(S("Source1"), S("AV")), kStorageOk);
    // Removes by the start of the name: both Source0 and Source1 are gone from the file read
    // below.
    EXPECT_EQ(data_->RemoveStrings(S("Source")), kStorageOk);
    // A temporary entry is not kept out of the file; the next SyncData writes it with the others.
    EXPECT_EQ(data_->putTempString(S("Temp"), S("x")), kStorageOk);
    EXPECT_EQ(g_renames, 4);
    EXPECT_EQ(data_->SyncData(), kStorageOk);
    EXPECT_EQ(g_renames, 6);
    EXPECT_EQ(ReadFile(path_), WithChecksum("[SetupStep]=<9>\n[Volume]=<13>\n[Temp]=<x>\n"));
    EXPECT_EQ(ReadFile(backup_), ReadFile(path_));

    // Empties the entries in memory only; the file keeps its last saved content.
    data_->Reset();
    EXPECT_EQ(Get("Volume"), "");
    EXPECT_EQ(ReadFile(path_), WithChecksum("[SetupStep]=<9>\n[Volume]=<13>\n[Temp]=<x>\n"));
    data_->Dump();
}

TEST_F(PersistentDataTest, AFailedSaveIsReportedAndTheChangeKept) {
    WriteFile(path_, kMain);
    ASSERT_EQ(Open(), 1);
    // Failing the Sync step makes each save return kStorageFile and leaves the old file whole. The
    // changes remain in memory, so the later SyncData writes both the new volume and the removal.
    StorageSetStepHook([](StorageStep step) { return step == StorageStep::Sync ? EIO : 0; });
    EXPECT_EQ(data_->PutInteger(S("Volume"), 50), kStorageFile);
    EXPECT_EQ(data_->RemoveString(S("SetupStep")), kStorageFile);
    StorageSetStepHook(nullptr);
    EXPECT_EQ(ReadFile(path_), kMain);
    EXPECT_EQ(data_->GetInteger(S("Volume")), 50);
    EXPECT_EQ(data_->SyncData(), kStorageOk);
    EXPECT_EQ(ReadFile(path_), WithChecksum("[Volume]=<50>\n"));
}

TEST_F(PersistentDataTest, Backup) {
    // The object learns its file name from Initialize, so before that there is nothing to copy and
    // no backup file appears.
    EXPECT_EQ(data_->Backup(), 0); // no file name yet
    EXPECT_FALSE(FileExists(backup_));
    WriteFile(path_, kMain);
    ASSERT_EQ(Open(), 1);
    EXPECT_EQ(data_->Backup(), kStorageOk);
    EXPECT_EQ(ReadFile(backup_), kMain);
    EXPECT_NE(Output().find("\"Create backup\", \"" + backup_ + "\""), std::string::npos);
}

// Only data_ is locked and owner_ has no lock of its own, so the mark on owner_ shows that the
// collector follows the slot to its target.
TEST_F(PersistentDataTest, TheDefaultDataSlotKeepsItsOwnerAlive) {
    JqLockObject(data_);
    JqSetMarkAudit(true);
    JqReclaimMemory();
    JqSetMarkAudit(false);
    EXPECT_TRUE(JqIsMarked(owner_));
    // Needed for the cleanup: the collection in TearDown frees only what is no longer locked.
    JqUnlockObject(data_);
}

TEST_F(PersistentDataTest, StorageRootPlacesTheSetsPathsBelowIt) {
    // The trailing slash of the root is not doubled in the joined path, as the next check shows.
    PersistentData::SetStorageRoot(dir_.path() + "/root/");
    EXPECT_EQ(PersistentData::StoragePath(PersistentData::kSettingsFile),
              dir_.path() + "/root/mnt/nvram/APP_NVRAM.dat");
    EXPECT_TRUE(FileExists(dir_.path() + "/root/mnt/nvram"));
    // Nothing there yet: the defaults are written below the root.
    ASSERT_EQ(data_->Initialize(S(PersistentData::kSettingsFile)), kStorageOk);
    // The first 16 characters are exactly the first line, the newline included.
    EXPECT_EQ(ReadFile(dir_.path() + "/root/mnt/nvram/APP_NVRAM.dat").substr(0, 16), "[SetupStep]=<0>\n");
    // The root is not tied to data_ and would outlast the test; with an empty one, paths come back
    // unchanged.
    PersistentData::SetStorageRoot("");
    EXPECT_EQ(PersistentData::StoragePath("/mnt/nvram/x"), "/mnt/nvram/x");
}

} // namespace
} // namespace settings_test
