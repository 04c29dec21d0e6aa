// The settings store against real files: the golden file, damaged files, the size
// limits, failing and interrupted saves, and the file copy.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/Storage/storageFunction.h"
#include "tests/app/settings/settings_fixture.h"

namespace settings_test {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The two lines are 15 and 19 bytes long with their line feeds, so the line feed of the first sits
// at index 14, which the damaged file test relies on.
const std::string kGoldenLines = "[Language]=<0>\n[CBListMask]=<111>\n";
// The two checksum bytes follow the text low byte first, so 62 F2 stands for 0xF262 and the whole
// file is 36 bytes. kGoldenLines must stay defined above, because both strings are built in order
// at program start.
const std::string kGolden = kGoldenLines + "\x62\xF2";

// Copies the list in its own order, which is also the order of the lines in a saved file. It needs
// a store that still has its private part, and it leaves the list's cursor at the end.
Entries EntriesOf(StorageContext* store) {
    Entries out;
    DoubleChain* list = &store->priv->list;
    const char *k = nullptr, *v = nullptr;
    // Null output pointers rewind the cursor. Without this a second call would go on from where
    // the last walk stopped and return nothing.
    DC_Dump(list, nullptr, nullptr);
    while (DC_Dump(list, &k, &v) == kDcOk) {
        out.emplace_back(k, v);
    }
    return out;
}

// Each test gets its own store and a path in the fixture's folder at which nothing exists yet.
// Tests that need a second store make it with StorageInit and must release it themselves.
class StorageFileTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        store_ = StorageInit();
        path_ = dir_.file("APP_NVRAM.dat");
    }
    void TearDown() override {
        StorageDone(store_);
        RuntimeTest::TearDown();
    }
    // A store bound to path_ (the first load names the file; there is none yet).
    StorageContext* Bound() {
        // Call this before the test writes path_: a file that is already there would load, and the
        // expected result would not come. UDSM_Save takes no path, so it depends on the name this
        // load leaves behind.
        EXPECT_EQ(UDSM_Load(store_, path_.c_str()), kStorageFile);
        return store_;
    }
    int32_t Put(const std::string& k, const std::string& v) {
        return UDSM_Put(store_, S(k.c_str()), S(v.c_str()));
    }
    // Loads path into a new store: its result and entries.
    std::pair<int32_t, Entries> LoadFresh(const std::string& path) {
        // A new store shows what the file alone holds. Loading into store_ would merge the file
        // with the entries already in memory.
        StorageContext* s = StorageInit();
        int32_t rc = UDSM_Load(s, path.c_str());
        Entries e = EntriesOf(s);
        StorageDone(s);
        return {rc, e};
    }

    StorageContext* store_ = nullptr;
    std::string path_;
};

// Comparing raw bytes as well as entries catches a format change that writer and reader make
// together, which a plain save and load would not notice.
TEST_F(StorageFileTest, GoldenFileIsWrittenByteForByteAndReadBack) {
    Bound();
    EXPECT_EQ(Put("Language", "0"), kStorageOk);
    EXPECT_EQ(Put("CBListMask", "111"), kStorageOk);
    ASSERT_EQ(UDSM_Save(store_), kStorageOk);
    EXPECT_EQ(ReadFile(path_), kGolden);
    EXPECT_FALSE(FileExists(StorageTempName(path_)));

    auto [rc, entries] = LoadFresh(path_);
    EXPECT_EQ(rc, kStorageOk);
    EXPECT_EQ(entries, (Entries{{"Language", "0"}, {"CBListMask", "111"}}));
}

TEST_F(StorageFileTest, EmptyStoreSavesItsChecksumAndLoadsBackEmpty) {
    Bound();
    ASSERT_EQ(UDSM_Save(store_), kStorageOk);
    // The length has to be given, because a string built from the bare literal would end at the
    // first zero byte and be empty.
    EXPECT_EQ(ReadFile(path_), std::string("\0\0", 2));
    auto [rc, entries] = LoadFresh(path_);
    EXPECT_EQ(rc, kStorageOk);
    EXPECT_TRUE(entries.empty());
}

// The list holds Volume=20, Language=2 before the load. The file's Language=0 replaces the value
// in second place, CBListMask is appended, and Volume, which the file doesn't mention, stays.
TEST_F(StorageFileTest, LoadAddsToTheListAndReplacesEqualKeys) {
    WriteFile(path_, kGolden);
    Put("Volume", "20");
    Put("Language", "2");
    ASSERT_EQ(UDSM_Load(store_, path_.c_str()), kStorageOk);
    EXPECT_EQ(EntriesOf(store_), (Entries{{"Volume", "20"}, {"Language", "0"}, {"CBListMask", "111"}}));
}

// Every damaged copy of the golden file is refused whole: the list keeps what it held.
TEST_F(StorageFileTest, DamagedFilesAreRefusedAndLeaveTheListAsItWas) {
    struct Case {
        std::string name;
        std::string bytes;
        int32_t rc;
    };
    std::vector<Case> cases;
    // The lengths run from 0 to 35 and leave out the intact 36. Even the empty file is refused,
    // since an empty store saves as two checksum bytes. Length 35 keeps one of those two bytes.
    for (size_t n = 0; n < kGolden.size(); ++n) {
        cases.push_back({"truncated to " + std::to_string(n), kGolden.substr(0, n), kStorageChecksum});
    }
    // Flips the lowest bit of each byte in turn, the checksum bytes included. At index 12 the "0"
    // becomes "1", which gives the well-formed line "[Language]=<1>" that only the checksum can
    // refuse.
    for (size_t i = 0; i < kGolden.size(); ++i) {
        std::string b = kGolden;
        b[i] = char(b[i] ^ 0x01);
        cases.push_back({"bit flipped at " + std::to_string(i), b, kStorageChecksum});
    }
    cases.push_back({"bad checksum", kGoldenLines + "\x00\x00", kStorageChecksum});
    cases.push_back({"checksum bytes swapped", kGoldenLines + "\xF2\x62", kStorageChecksum});
    // The line feed is erased after the checksum was computed, so the two no longer agree. With a
    // matching checksum the joined line would load, as the crafted lines test shows.
    cases.push_back({"line end missing", WithChecksum(kGoldenLines).erase(14, 1), kStorageChecksum});
    cases.push_back({"one byte too large", std::string(kStorageFileLimit + 1, 'x'), kStorageSize});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StorageContext* s = StorageInit();
        // Going straight to the list avoids UDSM_Put and its limits. The key is not in the golden
        // file, so a load that took over even one line before refusing would show as an extra
        // entry.
        DC_Insert(&s->priv->list, "Kept", "1");
        WriteFile(path_, c.bytes);
        Output().clear();
        EXPECT_EQ(UDSM_Load(s, path_.c_str()), c.rc);
        EXPECT_EQ(EntriesOf(s), (Entries{{"Kept", "1"}}));
        // Output is compared whole, which is why it is cleared for each case. The size refusal
        // prints nothing, and the checksum message has no line feed, unlike the "APP Library"
        // messages.
        EXPECT_EQ(Output(), c.rc == kStorageChecksum ? "APP CRC Checksum error!" : "");
        StorageDone(s);
    }
}

// Files with a good checksum that were not written by the store load as the line rules say.
TEST_F(StorageFileTest, CraftedLinesLoadByTheLineRules) {
    struct Case {
        std::string name;
        std::string lines;
        Entries entries;
    };
    // 600 bytes are more than the longest allowed line of 520, so the line this key is put in
    // cannot be held whole.
    const std::string longKey(600, 'k');
    // A line gives at most one entry, its value ending at the first ">": "[A]=<1>[B]=<2>" yields
    // A=1 and the rest is ignored. An over-long line must be skipped up to its line feed, or its
    // tail "[X]=<injected>" would be read as a line of its own. The zero byte case passes its
    // length of 17 (9 + 8 bytes) so that the string reaches past the zero.
    const std::vector<Case> cases = {
        {"bytes around the entry", "xx[A]=<1>yy\n", {{"A", "1"}}},
        {"empty value, empty key, no =<", "[A]=<>\n[]=<1>\n[B]<1>\n[C]=<3>\n", {{"C", "3"}}},
        {"value with >", "[A]=<x>y>\n", {{"A", "x"}}},
        {"duplicate key keeps the first place", "[A]=<1>\n[B]=<2>\n[A]=<3>\n", {{"A", "3"}, {"B", "2"}}},
        {"missing line end joins two lines", "[A]=<1>[B]=<2>\n[C]=<3>\n", {{"A", "1"}, {"C", "3"}}},
        {"over-long key is skipped", "[A]=<1>\n[" + longKey + "]=<v>\n[C]=<3>\n", {{"A", "1"}, {"C", "3"}}},
        {"over-long line is skipped whole",
         "[A]=<1>\n[Big]=<" + std::string(600, 'z') + "[X]=<injected>\n[C]=<3>\n",
         {{"A", "1"}, {"C", "3"}}},
        {"over-long last line without line end", "[A]=<1>\n" + std::string(600, 'z') + "[X]=<injected>",
         {{"A", "1"}}},
        {"last line without line end", "[A]=<1>\n[B]=<2>", {{"A", "1"}, {"B", "2"}}},
        {"zero byte ends a line", std::string("[A]=<1\0>\n[B]=<2>\n", 17), {{"B", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path_, WithChecksum(c.lines));
        auto [rc, entries] = LoadFresh(path_);
        // Lines that yield no entry are dropped quietly. Once the checksum holds, they don't turn
        // the load into a failure.
        EXPECT_EQ(rc, kStorageOk);
        EXPECT_EQ(entries, c.entries);
    }
}

TEST_F(StorageFileTest, MissingUnnamedAndUnreadableFiles) {
    EXPECT_EQ(UDSM_Load(store_, dir_.file("missing").c_str()), kStorageFile);
    EXPECT_EQ(UDSM_Load(store_, ""), kStorageFile);
    EXPECT_EQ(UDSM_Save(store_), kStorageFile); // the empty name was kept
    // A folder can be found under its name but is no settings file. It is refused with the size
    // result, not with the one for a missing file.
    EXPECT_EQ(UDSM_Load(store_, dir_.path().c_str()), kStorageSize);
    EXPECT_EQ(UDSM_Load(nullptr, path_.c_str()), kStorageNoStore);
    EXPECT_EQ(UDSM_Save(nullptr), kStorageNoStore);
    EXPECT_EQ(UDSM_Put(nullptr, S("A"), S("1")), kStorageNoStore);
    EXPECT_EQ(UDSM_GetString(nullptr, S("A")), nullptr);
    // This has to come last, as it strips store_ for good. The context itself stays, and TearDown
    // still hands it to StorageDone.
    StorageFreeContext(store_); // no private part left
    EXPECT_EQ(UDSM_Reset(store_), kStorageNoStore);
    EXPECT_EQ(UDSM_Dump(store_), kStorageNoStore);
}

TEST_F(StorageFileTest, PutGetRemoveThroughStrings) {
    EXPECT_EQ(Put("Key", "A"), kStorageOk);
    EXPECT_EQ(Put("Key", "B"), kStorageOk);
    EXPECT_EQ(A(UDSM_GetString(store_, S("Key"))), "B");
    EXPECT_EQ(UDSM_GetString(store_, S("None")), nullptr);

    Output().clear();
    // ComposeKeyValue refuses an empty key too, but here the caller gets the list's result. The
    // "DC" message carries a number: 4 for this invalid entry, 3 below for a key that is not
    // found.
    EXPECT_EQ(Put("", "1"), kStorageList);
    EXPECT_EQ(Output(), "APP Library: UDSM API CALL DC FAILED 4\n");
    Output().clear();
    EXPECT_EQ(UDSM_Remove(store_, S("None")), kStorageList);
    EXPECT_EQ(Output(), "APP Library: UDSM API CALL DC FAILED 3\n");
    Output().clear();
    // A null prefix counts as not found and must not match everything: "Key" is still in the list
    // further down.
    EXPECT_EQ(UDSM_AdvanceRemove(store_, nullptr), kStorageList);
    EXPECT_EQ(Output(), "APP Library: UDSM API CALL DC FAILED 3\n");

    Put("Src0", "a");
    Put("Other", "b");
    Put("Src1", "c");
    EXPECT_EQ(UDSM_AdvanceRemove(store_, S("Src")), kStorageOk);
    EXPECT_EQ(EntriesOf(store_), (Entries{{"Key", "B"}, {"Other", "b"}}));
    EXPECT_EQ(UDSM_Remove(store_, S("Key")), kStorageOk);
    EXPECT_EQ(UDSM_Dump(store_), kStorageOk);
    EXPECT_EQ(UDSM_Reset(store_), kStorageOk);
    EXPECT_TRUE(EntriesOf(store_).empty());
}

// Entries the file could not hold are refused when put, not dropped at the next save.
TEST_F(StorageFileTest, EntriesBeyondTheFileLimitsAreRefused) {
    Bound();
    Output().clear();
    // Brackets, "=", angle brackets and line feed add 6 bytes to key and value. 300 + 300 + 6 is
    // 606, over the 520 a line may have, while 300 + 214 + 6 below is exactly 520.
    EXPECT_EQ(Put(std::string(300, 'k'), std::string(300, 'v')), kStorageCompose);
    EXPECT_EQ(Output(), "APP Library: UDSM API CALL FAILED 4\n");
    EXPECT_EQ(Put(std::string(300, 'k'), std::string(214, 'v')), kStorageOk); // the longest line

    // Fill up to the limit with lines of 499 bytes.
    int i = 0;
    // Counting from 1000 keeps each key at 7 bytes, so each line is 7 + 486 + 6 = 499 bytes. The
    // loop ends with the first refusal, which leaves i as the number of lines accepted here.
    while (Put("Key" + std::to_string(1000 + i), std::string(486, 'v')) == kStorageOk) {
        ++i;
    }
    // The extra one is the 520 byte line from before the loop. The refused put must not have left
    // an entry behind.
    EXPECT_EQ(DC_GetNum(&store_->priv->list), i + 1);
    Output().clear();
    EXPECT_EQ(Put("Key" + std::to_string(1000 + i), std::string(486, 'v')), kStorageSize);
    EXPECT_EQ(Output(), "APP Library: UDSM API CALL FAILED 3\n");
    // A replaced value is measured against the line it replaces: this one grows by 21
    // bytes, which still fit, where a whole new line would not.
    EXPECT_EQ(Put("Key1000", std::string(507, 'w')), kStorageOk);
    // 7 + 508 + 6 is 521, one byte over the longest line, so this fails on the line's length and
    // not on the size of the file.
    EXPECT_EQ(Put("Key1001", std::string(508, 'w')), kStorageCompose);

    ASSERT_EQ(UDSM_Save(store_), kStorageOk);
    EXPECT_LE(ReadFile(path_).size(), kStorageFileLimit);
    auto [rc, entries] = LoadFresh(path_);
    EXPECT_EQ(rc, kStorageOk);
    EXPECT_EQ(entries, EntriesOf(store_));
}

TEST_F(StorageFileTest, EntriesThatWouldNotReadBackAreRefused) {
    Bound();
    // Each would come back cut or not at all after the next save and load.
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"Source3]Label", "HDMI"}, {"Key\nNext", "1"}, {"Label", "A>B"}, {"Label", "two\nlines"}}) {
        Output().clear();
        // A value of "A>B" would be written as "[Label]=<A>B>" and come back as "A". "two\nlines"
        // would become two lines, the first without a ">" and the second without a "[", and both
        // would be skipped.
        EXPECT_EQ(Put(k, v), kStorageCompose) << k << "=" << v;
        EXPECT_EQ(Output(), "APP Library: UDSM API CALL FAILED 4\n");
    }
    EXPECT_EQ(DC_GetNum(&store_->priv->list), 0);
    EXPECT_EQ(Put("Label", "[A]=<B\r"), kStorageOk); // brackets, "<" and CR read back as they are
    ASSERT_EQ(UDSM_Save(store_), kStorageOk);
    auto [rc, entries] = LoadFresh(path_);
    EXPECT_EQ(rc, kStorageOk);
    EXPECT_EQ(entries, EntriesOf(store_));
}

TEST_F(StorageFileTest, FilesLoadedOnTopOfEachOtherSaveTheLeadingEntriesThatFit) {
    std::string a, b;
    // Each line is 504 bytes, so one file of 70 lines takes 35280 and its checksum, which fits.
    // Both together take 70560, which doesn't. The A and B keys differ, so the second load
    // replaces nothing.
    for (int i = 0; i < 70; ++i) {
        a += "[A" + std::to_string(100 + i) + "]=<" + std::string(494, 'a') + ">\n";
        b += "[B" + std::to_string(100 + i) + "]=<" + std::string(494, 'b') + ">\n";
    }
    WriteFile(path_, WithChecksum(a));
    ASSERT_EQ(UDSM_Load(store_, path_.c_str()), kStorageOk);
    std::string other = dir_.file("other");
    WriteFile(other, WithChecksum(b));
    ASSERT_EQ(UDSM_Load(store_, other.c_str()), kStorageOk); // now names "other"
    // Loading doesn't hold the list to the file limit the way UDSM_Put does, so the list can
    // outgrow what one file may contain.
    EXPECT_EQ(DC_GetNum(&store_->priv->list), 140);

    Output().clear();
    // The result reports that entries were left out, yet a complete file with a valid checksum is
    // written.
    EXPECT_EQ(UDSM_Save(store_), kStorageSize);
    EXPECT_EQ(Output(), "APP Library: UDSM API CALL FAILED 3\n");
    auto [rc, entries] = LoadFresh(other);
    EXPECT_EQ(rc, kStorageOk);
    // 126 lines are all 70 of the A entries and the first 56 of the B entries, B100 to B155. The
    // cut falls between lines, never inside one.
    ASSERT_EQ(entries.size(), 126u); // 126 lines of 504 bytes and the checksum
    EXPECT_EQ(entries.front().first, "A100");
    EXPECT_EQ(entries.back().first, "B155");
}

// A failing step of a save leaves the old file and no temporary file, and is reported.
TEST_F(StorageFileTest, FailingSaveStepsKeepTheOldFile) {
    // The hook lambda captures nothing, so it can reach the chosen step only through a static.
    static StorageStep failing;
    const StorageStep steps[] = {StorageStep::CreateTemp, StorageStep::Write,  StorageStep::Sync,
                                 StorageStep::Close,      StorageStep::Rename, StorageStep::SyncFolder};
    for (StorageStep step : steps) {
        SCOPED_TRACE(int(step));
        WriteFile(path_, kGolden);
        StorageContext* s = StorageInit();
        ASSERT_EQ(UDSM_Load(s, path_.c_str()), kStorageOk);
        // Replaces Language=0 in place, so the old and the new file differ in one value and the
        // order of the entries stays the same.
        DC_Insert(&s->priv->list, "Language", "1");
        failing = step;
        // The hook answers 0 to let a step go ahead, or an errno value to make it fail.
        StorageSetStepHook([](StorageStep at) { return at == failing ? ENOSPC : 0; });
        EXPECT_EQ(UDSM_Save(s), kStorageFile);
        // The hook is set for the whole process and not for one store, so it has to be taken out
        // again or later saves would fail as well.
        StorageSetStepHook(nullptr);
        if (step == StorageStep::SyncFolder) {
            // Renamed already: the new file is complete, but its folder may not be on disk.
            EXPECT_EQ(LoadFresh(path_).second, (Entries{{"Language", "1"}, {"CBListMask", "111"}}));
        } else {
            EXPECT_EQ(ReadFile(path_), kGolden);
        }
        EXPECT_FALSE(FileExists(StorageTempName(path_)));
        EXPECT_EQ(DC_GetNum(&s->priv->list), 2); // the entries stay in memory
        StorageDone(s);
    }
}

// A crash at any step of a save (the process ends there) leaves the old or the new file.
TEST_F(StorageFileTest, CrashDuringSaveLeavesOldOrNewNeverAMix) {
    static StorageStep crashAt;
    const std::string newFile = WithChecksum("[Language]=<1>\n[CBListMask]=<111>\n");
    const StorageStep steps[] = {StorageStep::CreateTemp, StorageStep::Write,  StorageStep::Sync,
                                 StorageStep::Close,      StorageStep::Rename, StorageStep::SyncFolder};
    for (StorageStep step : steps) {
        SCOPED_TRACE(int(step));
        WriteFile(path_, kGolden);
        crashAt = step;
        // The save runs in a child process, so ending it midway leaves the test running. The child
        // inherits crashAt, which is why that is set before the fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            StorageContext* s = StorageInit();
            UDSM_Load(s, path_.c_str());
            DC_Insert(&s->priv->list, "Language", "1");
            StorageSetStepHook([](StorageStep at) {
                if (at == crashAt) {
                    // _exit runs no destructors or exit handlers, so nothing can tidy up after the
                    // interrupted save. Status 0 tells the parent that the chosen step was
                    // reached.
                    _exit(0);
                }
                return 0;
            });
            UDSM_Save(s);
            _exit(1); // the save should not have got this far
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::string now = ReadFile(path_);
        EXPECT_TRUE(now == kGolden || now == newFile) << "mixed file of " << now.size() << " bytes";
        // The hook is asked before its step is carried out. Stopping at Rename therefore still
        // leaves the old file, and only a stop at SyncFolder finds the new one in place.
        EXPECT_EQ(now == newFile, step == StorageStep::SyncFolder);
        EXPECT_EQ(LoadFresh(path_).first, kStorageOk);
        ::unlink(StorageTempName(path_).c_str());
    }
}

TEST_F(StorageFileTest, CopyFileReplacesTheDestinationWhole) {
    std::string backup = path_ + ".bakup";
    WriteFile(path_, kGolden);
    // The destination comes first, then the source.
    EXPECT_EQ(UDSM_CopyFile(backup.c_str(), path_.c_str()), kStorageOk);
    EXPECT_EQ(ReadFile(backup), kGolden);

    WriteFile(backup, "old");
    EXPECT_EQ(UDSM_CopyFile(backup.c_str(), dir_.file("missing").c_str()), kStorageFile);
    EXPECT_EQ(UDSM_CopyFile(backup.c_str(), ""), kStorageFile);
    EXPECT_EQ(UDSM_CopyFile("", path_.c_str()), kStorageFile);
    EXPECT_EQ(UDSM_CopyFile(dir_.file("no/such/folder").c_str(), path_.c_str()), kStorageFile);
    // A copy passes through the same hooked steps as a save, so a failing sync must leave the
    // destination alone here too.
    StorageSetStepHook([](StorageStep at) { return at == StorageStep::Sync ? EIO : 0; });
    EXPECT_EQ(UDSM_CopyFile(backup.c_str(), path_.c_str()), kStorageFile);
    StorageSetStepHook(nullptr);
    // Three of the failed copies named this file as their destination: a missing source, an empty
    // source name and the failed sync.
    EXPECT_EQ(ReadFile(backup), "old");
    EXPECT_FALSE(FileExists(StorageTempName(backup)));
}

// Whatever lies at the temporary name, a save writes only the settings file.
TEST_F(StorageFileTest, SaveNeverWritesThroughWhatLiesAtTheTemporaryName) {
    const std::string victim = dir_.file("victim");
    const std::string temp = StorageTempName(path_);
    for (bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link to another file" : "a file left by an interrupted save");
        WriteFile(victim, "precious");
        ::unlink(temp.c_str());
        if (link) {
            // Opening the temporary name for writing would follow this link and overwrite the
            // victim file.
            ASSERT_EQ(::symlink(victim.c_str(), temp.c_str()), 0);
        } else {
            WriteFile(temp, "half a save");
        }
        WriteFile(path_, kGolden);
        // In the second round store_ still holds Language=1 from the first. The load sets it back
        // to 0 before the insert changes it again.
        ASSERT_EQ(UDSM_Load(store_, path_.c_str()), kStorageOk);
        DC_Insert(&store_->priv->list, "Language", "1");
        ASSERT_EQ(UDSM_Save(store_), kStorageOk);
        EXPECT_EQ(ReadFile(victim), "precious");
        EXPECT_EQ(LoadFresh(path_).second, (Entries{{"Language", "1"}, {"CBListMask", "111"}}));
        struct stat st;
        // lstat looks at the name itself. With stat, a link moved into place would pass for the
        // regular file it points to.
        EXPECT_EQ(::lstat(path_.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_NE(::lstat(temp.c_str(), &st), 0);
    }
}

TEST_F(StorageFileTest, SaveKeepsTheFilePermissions) {
    WriteFile(path_, kGolden);
    // A save puts a newly created file in place of the old one, so the mode has to be carried over
    // or it would fall back to that of a new file.
    ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
    ASSERT_EQ(UDSM_Load(store_, path_.c_str()), kStorageOk);
    ASSERT_EQ(UDSM_Save(store_), kStorageOk);
    struct stat st;
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

} // namespace
} // namespace settings_test
